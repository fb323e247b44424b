#pragma once
// Every event the game reports, with its parameters: game code calls one of these, which sends
// one event through the dispatcher (Tarnwick::Analytics) to the four providers.
//
// Events with parameters clear the one reusable map Params, add their parameters in the order
// listed here and send it; events without parameters send no map. A level's id is its 1-based
// position in its pack; "pack" is the pack's display name, except for "rewarded_pack_unlock",
// which names the pack's id.
//
// The milestone events "level_<n>_started" and "level_<n>_completed" are sent only for n in
// 2, 3, 4, 5, 10, 15, 25, 50, 80, 100, 200, 275, 300, 400, 500.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "services/analytics/Analytics.h"

namespace Linkwell::Analytics {

class AnalyticsEvents {
public:
    AnalyticsEvents() = delete;

    /// The reusable map of the events with parameters.
    static Tarnwick::EventParams& Params();
    /// True for the counter values that have a milestone event.
    static bool IsMilestone(std::int32_t level);

    /// "level_started": "pack", "level_counter" (the started-levels counter, already counting
    /// this start), "level_id".
    static void LevelStarted(const std::string& pack, std::int32_t levelCounter,
                             std::int32_t levelID);
    /// "level_<level>_started", milestones only.
    static void LevelXStarted(std::int32_t level);
    /// "level_achieved": "pack", "level_id".
    static void LevelAchieved(const std::string& pack, std::int32_t levelID);
    /// "level_<level>_completed", milestones only (the game passes its started-levels counter).
    static void LevelXCompleted(std::int32_t level);
    static void LevelClosedIncomplete();
    /// "hint_used": "pack", "level_id".
    static void HintUsed(const std::string& pack, std::int32_t levelID);
    /// "solution_shown": "pack", "level_id"; a solved level's solution was replayed.
    static void SolutionShown(const std::string& pack, std::int32_t levelID);
    static void RewardedHint();
    /// "rewarded_pack_unlock": "pack" (the pack's id).
    static void RewardedUnlockPack(const std::string& pack);
    static void LaunchScreenDisappear();
    static void NoInternetShown();
    static void SettingsOpened();
    /// "settings_applied": "music", "sounds", each the integer 1 (on) or 0 (off).
    static void SettingsApplied(bool music, bool sounds);
    static void MoreGamesOpened();
    static void GameAppFocused();
    static void GameAppMinimized();
    static void AdsBannerLoadingStarted();
    static void AdsBannerLoaded();
    static void AdsBannerLoadingFailed();
    static void AdsBannerShowed();
    static void AdsBannerExpended();
    static void AdsInterstitialLoadingStarted();
    static void AdsInterstitialLoadingLoaded();
    static void AdsInterstitialLoadingFailed();
    static void AdsInterstitialShowed();
    static void AdsInterstitialClosed();
    static void AdsRewardedLoadingStarted();
    static void AdsRewardedLoadingLoaded();
    static void AdsRewardedLoadingFailed();
    static void AdsRewardedShowed();
    static void AdsRewardedClosed();
    static void AdsRewardedReward();
};

}  // namespace Linkwell::Analytics
