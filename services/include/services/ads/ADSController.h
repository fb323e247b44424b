#pragma once
// The one place where the game talks to the ad SDK. It initialises the SDK, keeps one banner,
// one interstitial and one rewarded video loaded, shows the banner on the game screen, shows an
// interstitial at a level start once the remote interval has passed since the last one, shows a
// rewarded video on request and calls the requester back when the reward is granted, and reports
// every step as an analytics event.
//
//   ADSController::Instance()->ShowInter();                       // at every level start
//   ADSController::Instance()->ShowRewardedVideo([] { GiveHints(); }, nullptr);
//
// Interstitial cadence: the first request of a run shows one at once (when one is loaded); after
// that one is shown only when RemoteConfig::InterstitialAdsInterval() seconds have passed since
// the last show request, read anew at each request. A request held back logs
// "Skip interstitial: <hh:mm:ss.fffffff still to wait>".
//
// Rewarded video with nothing loaded: the connectivity probe decides which alert the player
// sees: "ADS_NOT_AVB_TITLE"/"ADS_NOT_AVB_MSG" when the internet answers, otherwise
// "NOINTERNET_TITLE"/"NOINTERNET_MSG" and the event "no_internet_shown". The reward callback runs
// once, for the reward that follows its request.
//
// Reloading: a failed interstitial or rewarded load is retried after 2, 4, 8 ... seconds of game
// time, at most maxRetryDelaySeconds, the count starting again after a load that fills; a failed
// banner load, and every ad closed or failed to display, reloads at once.
//
// Consent to personalised ads: asked once, at the first start, in the popup registered with the
// popup manager under ConsentPopupId (closing it without an answer declines); the answer lives in
// the save file's "ads_controller" section ({"ad_consent": true|false}, absent until answered),
// reaches the SDK before it initialises, and the settings popup changes it with AnswerConsent.
//
// Log lines: each SDK callback writes one line that starts with the SDK's callback tag
// (Platform::AdsSdk::CallbackTag), e.g. "[AdsSdkCallbacks] Inter Loaded <id> System time
// 2025-03-14 19:30:05"; the three loads write "Try LoadInter ", "Try LoadRewardedVideo ",
// "Try LoadBanner " after the tag; ShowBanner and HideBanner write "ShowBanner()" and
// "HideBanner()". The SDK key is never logged.
//
// Main thread only, like the SDK's callbacks.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "framework/ISaveable.h"
#include "framework/SingletonComponent.h"

namespace Platform {
class AdsSdk;
struct AdError;
struct AdReward;
}  // namespace Platform

namespace Hollowpine::Linkwell {

/// The ad unit ids of one platform, set with the scene.
struct ADSData {
    std::string Platform;
    std::string interstitialKey;
    std::string rewardedKey;
    std::string bannerKey;
};

/// Indexes ADSController::adsData.
enum class CurrentPlatform : std::int32_t { IOS = 0, Android = 1 };

class ADSController : public SingletonComponent<ADSController>, public ISaveable {
public:
    static constexpr const char* TypeName = "ADSController";
    /// The popup that asks for consent to personalised ads.
    static constexpr const char* ConsentPopupId = "ad_consent";
    /// The consent popup's action that allows them; any other close declines.
    static constexpr const char* ConsentAllowAction = "allow";
    static constexpr const char* SaveKey = "ads_controller";
    static constexpr const char* ConsentSaveKey = "ad_consent";
    /// The longest wait before a failed load is tried again, unless the scene sets another.
    static constexpr int DefaultMaxRetryDelaySeconds = 64;

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// Over the game's SDK (Platform::AdsSdk::Shared()) and the system clock.
    ADSController();
    /// Over another SDK, which must outlive the controller, and a clock for the local time
    /// (tests); an empty clock is the system's.
    explicit ADSController(Platform::AdsSdk& sdk, Clock clock = {});
    ~ADSController() override;

    // ---- set with the scene ----
    /// The SDK key (a secret: never logged).
    std::string SDK_KEY;
    /// One record per CurrentPlatform value, in enum order.
    std::vector<ADSData> adsData;
    CurrentPlatform platform = CurrentPlatform::Android;
    int maxRetryDelaySeconds = DefaultMaxRetryDelaySeconds;

    // ---- state ----
    /// Consecutive failed loads of each format.
    int retryAttemptInter = 0;
    int retryAttemptRew = 0;
    /// The reward callback of the rewarded video being shown; may be empty.
    std::function<void()> rewardedCompleteEvent;
    /// When an interstitial was last shown; the earliest time until the first show of the run.
    std::chrono::system_clock::time_point _lastShowInterstitialAds =
        std::chrono::system_clock::time_point::min();

    /// The ad unit ids of adsData[platform]; empty (with an error line) when there is no record.
    std::string interstitialAdUnitId() const;
    std::string rewardedAdUnitId() const;
    std::string bannerAdUnitId() const;

    void ShowBanner();
    void HideBanner();
    /// Shows an interstitial if one is loaded and the interval allows.
    void ShowInter();
    /// Shows a rewarded video (`callback` runs when its reward is granted), or starts the probe
    /// that explains to the player why there is none and then runs `notAvailable` (may be empty).
    void ShowRewardedVideo(std::function<void()> callback, std::function<void()> notAvailable);
    void LoadBanner();
    void LoadInter();
    void LoadRewardedVideo();
    /// Passes the player's consent to personalised ads to the SDK.
    void SetConsent(bool consent);
    void InitSDK();

    /// The player's answer to the consent question, or nothing while not asked.
    std::optional<bool> ConsentAnswer() const { return consent_; }
    /// Keeps the player's answer, passes it to the SDK and writes the save file.
    void AnswerConsent(bool consent);
    /// Opens the consent popup; false when no popup is registered for it.
    bool AskConsent();

    /// Seconds before the `attempt`-th consecutive failed load is tried again: 2 to the power
    /// `attempt`, at most `maxSeconds` (and at least 1).
    static int RetryDelaySeconds(int attempt, int maxSeconds);
    /// A wait as "[d.]hh:mm:ss.fffffff" (negative ones with a leading "-").
    static std::string TimeSpanText(std::chrono::nanoseconds span);
    /// A local date and time as "YYYY-MM-DD hh:mm:ss".
    static std::string LocalTimeText(std::chrono::system_clock::time_point time);

    std::string SaveId() const override { return SaveKey; }
    JsonObject Save() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    const ADSData* CurrentData() const;
    std::string LogLine(const std::string& text) const;
    std::string Now() const;
    Engine::Routine ReloadAfter(int seconds, bool interstitial);
    void Subscribe();
    void Unsubscribe();
    void OnSdkInitialized();

    void OnInterstitialLoaded(const std::string& id);
    void OnInterstitialLoadFailed(const std::string& id, const Platform::AdError& error);
    void OnInterstitialDisplayFailed(const std::string& id, const Platform::AdError& error);
    void OnInterstitialHidden(const std::string& id);
    void OnBannerLoaded(const std::string& id);
    void OnBannerLoadFailed(const std::string& id, const Platform::AdError& error);
    void OnBannerExpanded(const std::string& id);
    void OnRewardedLoaded(const std::string& id);
    void OnRewardedLoadFailed(const std::string& id, const Platform::AdError& error);
    void OnRewardedDisplayFailed(const std::string& id, const Platform::AdError& error);
    void OnRewardedDisplayed(const std::string& id);
    void OnRewardedHidden(const std::string& id);
    void OnRewardReceived(const std::string& id, const Platform::AdReward& reward);

    Platform::AdsSdk& sdk_;
    Clock clock_;
    std::optional<bool> consent_;
    bool registeredForSave_ = false;
    /// Each removes one of this controller's listeners from the SDK.
    std::vector<std::function<void()>> subscriptions_;
    int initToken_ = 0;
};

}  // namespace Hollowpine::Linkwell
