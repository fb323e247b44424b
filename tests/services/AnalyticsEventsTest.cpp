// The game's event catalogue: every event's name and parameters, in order and with their types,
// and the milestone events.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "services/analytics/AnalyticsEvents.h"

namespace {

using Linkwell::Analytics::AnalyticsEvents;
using LinkwellTest::AnalyticsTest;

// Sends catalogue events through the AnalyticsEvents functions and compares what reaches a
// recording provider with literal names and JSON. Each test first registers a provider named
// device, which appends to the fixture's received list as events are dispatched; the test then
// reads that list by index. The fixture resets the dispatcher before and after a test, and the
// loops empty the list themselves, so an index counts from the last clear.
struct CatalogueCase {
    // Holds the call together with its arguments, so one loop can run events of different
    // signatures; those without parameters are stored as the function itself.
    std::function<void()> send;
    const char* name;
    const char* params;  // as the providers receive them
};

using AnalyticsCatalogue = AnalyticsTest;

TEST_F(AnalyticsCatalogue, EveryEventHasItsNameAndItsParametersInOrder) {
    Register("device");
    using E = AnalyticsEvents;
    // The argument values make a mix-up show: LevelStarted gets counter 3 and id 2, and a swap
    // would give level_counter 2. SettingsApplied appears twice with opposite flags, so music and
    // sounds can't trade places unnoticed.
    const std::vector<CatalogueCase> cases = {
        {[] { E::LevelStarted("Classic", 3, 2); }, "level_started",
         R"({"pack":"Classic","level_counter":3,"level_id":2})"},
        {[] { E::LevelAchieved("Classic", 7); }, "level_achieved",
         R"({"pack":"Classic","level_id":7})"},
        {[] { E::HintUsed("Mania", 1); }, "hint_used", R"({"pack":"Mania","level_id":1})"},
        {[] { E::SolutionShown("Mania", 4); }, "solution_shown",
         R"({"pack":"Mania","level_id":4})"},
        {[] { E::RewardedUnlockPack("pack_mania"); }, "rewarded_pack_unlock",
         R"({"pack":"pack_mania"})"},
        {[] { E::SettingsApplied(true, false); }, "settings_applied", R"({"music":1,"sounds":0})"},
        {[] { E::SettingsApplied(false, true); }, "settings_applied", R"({"music":0,"sounds":1})"},
        {E::LevelClosedIncomplete, "level_closed_incomplete", "{}"},
        {E::RewardedHint, "rewarded_hint", "{}"},
        {E::LaunchScreenDisappear, "launch_screen_disappear", "{}"},
        {E::NoInternetShown, "no_internet_shown", "{}"},
        {E::SettingsOpened, "settings_opened", "{}"},
        {E::MoreGamesOpened, "more_games_opened", "{}"},
        {E::GameAppFocused, "game_app_focused", "{}"},
        {E::GameAppMinimized, "game_app_minimized", "{}"},
        {E::AdsBannerLoadingStarted, "ads_banner_loading_started", "{}"},
        {E::AdsBannerLoaded, "ads_banner_loaded", "{}"},
        {E::AdsBannerLoadingFailed, "ads_banner_loading_failed", "{}"},
        {E::AdsBannerShowed, "ads_banner_showed", "{}"},
        {E::AdsBannerExpended, "ads_banner_expended", "{}"},
        {E::AdsInterstitialLoadingStarted, "ads_interstitial_loading_started", "{}"},
        {E::AdsInterstitialLoadingLoaded, "ads_interstitial_loading_loaded", "{}"},
        {E::AdsInterstitialLoadingFailed, "ads_interstitial_loading_failed", "{}"},
        {E::AdsInterstitialShowed, "ads_interstitial_showed", "{}"},
        {E::AdsInterstitialClosed, "ads_interstitial_closed", "{}"},
        {E::AdsRewardedLoadingStarted, "ads_rewarded_loading_started", "{}"},
        {E::AdsRewardedLoadingLoaded, "ads_rewarded_loading_loaded", "{}"},
        {E::AdsRewardedLoadingFailed, "ads_rewarded_loading_failed", "{}"},
        {E::AdsRewardedShowed, "ads_rewarded_showed", "{}"},
        {E::AdsRewardedClosed, "ads_rewarded_closed", "{}"},
        {E::AdsRewardedReward, "ads_rewarded_reward", "{}"},
    };
    for (const CatalogueCase& c : cases) {
        received.clear();
        c.send();
        // Stops here unless exactly one event arrived, since the next lines index received[0]; an
        // event sent twice fails too.
        ASSERT_EQ(received.size(), 1u) << c.name;
        EXPECT_EQ(received[0].name, c.name);
        EXPECT_EQ(received[0].params, c.params) << c.name;
    }
}

TEST_F(AnalyticsCatalogue, NumbersAre32BitIntegersAndPacksAreText) {
    Register("device");
    AnalyticsEvents::LevelStarted("Classic", 3, 2);
    const Tarnwick::EventParams& map = *received[0].map;
    EXPECT_EQ(Platform::KindOf(*map.Find("pack")), Platform::ValueKind::String);
    // The kind is checked apart from the JSON text, where 3 looks the same whatever the width of
    // the integer.
    EXPECT_EQ(Platform::KindOf(*map.Find("level_counter")), Platform::ValueKind::Int32);
    EXPECT_EQ(Platform::KindOf(*map.Find("level_id")), Platform::ValueKind::Int32);
    AnalyticsEvents::SettingsApplied(true, true);
    // The list wasn't cleared after LevelStarted, so this second event sits at index 1.
    EXPECT_EQ(Platform::KindOf(*received[1].map->Find("music")), Platform::ValueKind::Int32)
        << "1 and 0, not booleans";
}

TEST_F(AnalyticsCatalogue, MilestonesOnlyForTheListedCounterValues) {
    Register("device");
    const std::vector<int> milestones = {2,  3,   4,   5,   10,  15,  25, 50,
                                         80, 100, 200, 275, 300, 400, 500};
    // Starts below zero and runs past 500, so counters between and beyond the listed ones are
    // shown to send nothing.
    for (int n = -1; n <= 600; ++n) {
        received.clear();
        AnalyticsEvents::LevelXStarted(n);
        AnalyticsEvents::LevelXCompleted(n);
        bool milestone = std::find(milestones.begin(), milestones.end(), n) != milestones.end();
        // For 50 the two calls give two events, level_50_started then level_50_completed; for 51
        // both stay silent and the count must be 0. The assertion guards the index reads below.
        ASSERT_EQ(received.size(), milestone ? 2u : 0u) << n;
        if (!milestone) continue;
        EXPECT_EQ(received[0].name, "level_" + std::to_string(n) + "_started");
        EXPECT_EQ(received[1].name, "level_" + std::to_string(n) + "_completed");
        EXPECT_EQ(received[0].params, "{}");
    }
}

}  // namespace
