/*
 * Turns game happenings into named analytics events and hands them to
 * Tarnwick::Analytics::SendCustomEvent. Events with no details go through Send with just a name,
 * while the others fill the one EventParams object returned by Params. Since that object is
 * shared, a sender has to clear it, add its own keys and send before another event starts to fill
 * it. Per-level events named after the level number pass through SendMilestone, which lets through
 * only the levels in a fixed list, so the number of distinct event names stays bounded.
 */
#include "services/analytics/AnalyticsEvents.h"

#include <algorithm>
#include <array>

namespace Linkwell::Analytics {
namespace {

using Tarnwick::EventParams;

// Levels that get an event name of their own. The search is linear, so the order does not matter
// to the code, but each added number creates two more event names, one for started and one for
// completed.
constexpr std::array<std::int32_t, 15> kMilestones = {2,  3,   4,   5,   10,  15,  25, 50,
                                                      80, 100, 200, 275, 300, 400, 500};

void Send(const char* name) {
    Tarnwick::Analytics::SendCustomEvent(name);
}

// "level_<n><suffix>" for a milestone n.
void SendMilestone(std::int32_t level, const char* suffix) {
    // Other levels are dropped silently: level 50 with "_started" sends "level_50_started", while
    // level 51 sends nothing.
    if (!AnalyticsEvents::IsMilestone(level)) return;
    Tarnwick::Analytics::SendCustomEvent("level_" + std::to_string(level) + suffix);
}

// Common body for the events that carry exactly a pack and a level id. The name is the only thing
// that differs between its callers.
void SendPackLevel(const char* name, const std::string& pack, std::int32_t levelID) {
    EventParams& params = AnalyticsEvents::Params();
    params.Clear();
    params.Add("pack", pack);
    params.Add("level_id", levelID);
    Tarnwick::Analytics::SendCustomEvent(name, &params);
}

}  // namespace

EventParams& AnalyticsEvents::Params() {
    // Created on first use and kept for the rest of the run, so the returned reference stays
    // valid, but its contents last only until the next sender clears them.
    static EventParams params;
    return params;
}

bool AnalyticsEvents::IsMilestone(std::int32_t level) {
    return std::find(kMilestones.begin(), kMilestones.end(), level) != kMilestones.end();
}

// Unlike the events sent through SendPackLevel, this one also carries level_counter, so it fills
// the parameters itself.
void AnalyticsEvents::LevelStarted(const std::string& pack, std::int32_t levelCounter,
                                   std::int32_t levelID) {
    EventParams& params = Params();
    params.Clear();
    params.Add("pack", pack);
    params.Add("level_counter", levelCounter);
    params.Add("level_id", levelID);
    Tarnwick::Analytics::SendCustomEvent("level_started", &params);
}

void AnalyticsEvents::LevelXStarted(std::int32_t level) {
    SendMilestone(level, "_started");
}

void AnalyticsEvents::LevelAchieved(const std::string& pack, std::int32_t levelID) {
    SendPackLevel("level_achieved", pack, levelID);
}

void AnalyticsEvents::LevelXCompleted(std::int32_t level) {
    SendMilestone(level, "_completed");
}

void AnalyticsEvents::LevelClosedIncomplete() {
    Send("level_closed_incomplete");
}

void AnalyticsEvents::HintUsed(const std::string& pack, std::int32_t levelID) {
    SendPackLevel("hint_used", pack, levelID);
}

void AnalyticsEvents::SolutionShown(const std::string& pack, std::int32_t levelID) {
    SendPackLevel("solution_shown", pack, levelID);
}

void AnalyticsEvents::RewardedHint() {
    Send("rewarded_hint");
}

void AnalyticsEvents::RewardedUnlockPack(const std::string& pack) {
    EventParams& params = Params();
    // Without this, keys of the previous event would go out too, for example level_id left over
    // from a hint_used event.
    params.Clear();
    params.Add("pack", pack);
    Tarnwick::Analytics::SendCustomEvent("rewarded_pack_unlock", &params);
}

void AnalyticsEvents::LaunchScreenDisappear() {
    Send("launch_screen_disappear");
}
void AnalyticsEvents::NoInternetShown() {
    Send("no_internet_shown");
}
void AnalyticsEvents::SettingsOpened() {
    Send("settings_opened");
}

void AnalyticsEvents::SettingsApplied(bool music, bool sounds) {
    EventParams& params = Params();
    params.Clear();
    // Sent as the integers 1 and 0 rather than as bool. ProductAnalyticsProvider turns a bool into
    // the text "True" or "False", whereas an Int32 stays a number there.
    params.Add("music", static_cast<std::int32_t>(music ? 1 : 0));
    params.Add("sounds", static_cast<std::int32_t>(sounds ? 1 : 0));
    Tarnwick::Analytics::SendCustomEvent("settings_applied", &params);
}

void AnalyticsEvents::MoreGamesOpened() {
    Send("more_games_opened");
}
// AnalyticsHandler::OnMinimized calls this and GameAppMinimized only when the focus state really
// changes, so the two alternate when sent from there.
void AnalyticsEvents::GameAppFocused() {
    Send("game_app_focused");
}
void AnalyticsEvents::GameAppMinimized() {
    Send("game_app_minimized");
}
// The ad events from here on carry no parameters, so nothing in a loaded or failed event itself
// ties it to the loading start it belongs to.
void AnalyticsEvents::AdsBannerLoadingStarted() {
    Send("ads_banner_loading_started");
}
void AnalyticsEvents::AdsBannerLoaded() {
    Send("ads_banner_loaded");
}
void AnalyticsEvents::AdsBannerLoadingFailed() {
    Send("ads_banner_loading_failed");
}
void AnalyticsEvents::AdsBannerShowed() {
    Send("ads_banner_showed");
}
void AnalyticsEvents::AdsBannerExpended() {
    Send("ads_banner_expended");
}
void AnalyticsEvents::AdsInterstitialLoadingStarted() {
    Send("ads_interstitial_loading_started");
}
void AnalyticsEvents::AdsInterstitialLoadingLoaded() {
    Send("ads_interstitial_loading_loaded");
}
void AnalyticsEvents::AdsInterstitialLoadingFailed() {
    Send("ads_interstitial_loading_failed");
}
void AnalyticsEvents::AdsInterstitialShowed() {
    Send("ads_interstitial_showed");
}
void AnalyticsEvents::AdsInterstitialClosed() {
    Send("ads_interstitial_closed");
}
void AnalyticsEvents::AdsRewardedLoadingStarted() {
    Send("ads_rewarded_loading_started");
}
void AnalyticsEvents::AdsRewardedLoadingLoaded() {
    Send("ads_rewarded_loading_loaded");
}
void AnalyticsEvents::AdsRewardedLoadingFailed() {
    Send("ads_rewarded_loading_failed");
}
void AnalyticsEvents::AdsRewardedShowed() {
    Send("ads_rewarded_showed");
}
void AnalyticsEvents::AdsRewardedClosed() {
    Send("ads_rewarded_closed");
}
void AnalyticsEvents::AdsRewardedReward() {
    Send("ads_rewarded_reward");
}

}  // namespace Linkwell::Analytics
