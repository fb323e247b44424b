#pragma once
// The ad-mediation SDK: banner, interstitial and rewarded formats, consent, and a mediation
// debugger. It is an on-device simulation that behaves like a mediation SDK: initialisation and
// loads take time, a load fills or fails by the fill rate, a loaded full-screen ad can still fail
// to display, and every ad is a real overlay in the interface:
//
//   banner        a strip across the bottom of the screen (or the top), above the safe area, with
//                 the background colour it is given; tapping it expands it (onBannerExpanded)
//   interstitial  a full-screen card; its close button appears after a short countdown
//   rewarded      a full-screen video card with a countdown; watching to the end grants the
//                 reward (onRewardReceived), closing it earlier does not
//   debugger      a small panel with the SDK's state, a fill-rate switch and a display-failure
//                 switch, so that every path can be played by hand
//
// Timing runs on the engine's unscaled clock, and fill, display failures and latency jitter come
// from one seed, so a seeded run (the headless one) is exact. The SDK key is never logged or
// shown.
//
// How the advertising controller uses it (one call or callback per role of the controller):
//
//   register for the end of initialisation  sdk.onSdkInitialized.AddListener(...)
//   set the SDK key, initialise             sdk.SetSdkKey(key); sdk.InitializeSdk();
//   banner at the bottom centre             sdk.CreateBanner(id, BannerPosition::BottomCenter);
//   its background colour                   sdk.SetBannerBackgroundColor(id, Color::White());
//   show / hide the banner                  sdk.ShowBanner(id); sdk.HideBanner(id);
//   interstitial                            sdk.LoadInterstitial(id); sdk.IsInterstitialReady(id);
//                                           sdk.ShowInterstitial(id);
//   rewarded                                sdk.LoadRewardedAd(id); sdk.IsRewardedAdReady(id);
//                                           sdk.ShowRewardedAd(id);
//   consent for personalised ads            sdk.SetHasUserConsent(bool);
//   mediation debugger                      sdk.ShowMediationDebugger();
//
//   callbacks (each with the ad unit id)    interstitial: onInterstitialLoaded,
//                                           onInterstitialLoadFailed (AdError), onInterstitial-
//                                           DisplayFailed (AdError), onInterstitialDisplayed,
//                                           onInterstitialHidden; banner: onBannerLoaded,
//                                           onBannerLoadFailed (AdError), onBannerExpanded;
//                                           rewarded: onRewardedLoaded, onRewardedLoadFailed
//                                           (AdError), onRewardedDisplayFailed (AdError),
//                                           onRewardedDisplayed, onRewardedHidden,
//                                           onRewardReceived (AdReward: label and amount)
//
// Every callback arrives on the main thread in a later frame, never from inside the call that
// caused it, in this order for one ad: loaded (or load failed); then displayed (or display
// failed); for a rewarded video watched to the end, reward received; then hidden. After hidden
// (or a display failure) the ad is used up: IsReady is false until the next load has filled.
//
// Loads: a load of an ad unit that is loading already is ignored; a load of one that is ready
// reports loaded again; a load before the initialised callback fails with NotInitialized. A show
// of an ad that is not ready fails to display with AdNotReady, and one while another full-screen
// ad is on screen with AlreadyShowing. CreateBanner on an existing banner loads a fresh one.
//
// The overlays live on a root object "AdsSdk" of the current scene with a canvas above the game's
// (sorting order 30000); objects tests and scripts find by name: "AdBanner", "AdInterstitial",
// "AdRewarded", "AdDebugger", "AdClose" (the close button of the full-screen ad), "AdCountdown",
// "AdCallToAction", "AdDebuggerFill", "AdDebuggerDisplayFailures", "AdDebuggerClose".

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/WeakRef.h"
#include "engine/ui/Event.h"
#include "platform/ads/AdContent.h"
#include "platform/ads/AdsSettings.h"

namespace Platform {

enum class BannerPosition { BottomCenter, TopCenter };

/// Error codes of failed loads and displays.
enum class AdErrorCode : int {
    /// No network had an ad to show.
    NoFill = 204,
    /// The SDK has not reported initialisation yet (or has no key).
    NotInitialized = 1001,
    /// The ad unit id is empty.
    InvalidAdUnit = 1002,
    /// Show was asked for an ad that is not loaded.
    AdNotReady = 2001,
    /// Another full-screen ad is on screen.
    AlreadyShowing = 2002,
    /// The ad was loaded but could not be displayed.
    DisplayFailed = 2003,
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

class AdsSdkHost;

class AdsSdk {
public:
    /// The tag that begins the log lines a game writes about the SDK's callbacks.
    static constexpr const char* CallbackTag = "[AdsSdkCallbacks]";

    explicit AdsSdk(AdsSettings settings = {}, AdContentSource content = {});
    ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    /// The game's one SDK.
    static AdsSdk& Shared();
    /// Replaces settings and content (a fresh seed is taken); ads already loaded stay loaded.
    void Configure(AdsSettings settings, AdContentSource content);
    const AdsSettings& Settings() const { return settings_; }

    // ---- Initialisation and consent ----
    Engine::Event<> onSdkInitialized;
    void SetSdkKey(const std::string& key);
    /// Starts initialisation; onSdkInitialized follows after the settings' latency. Without a
    /// key: one error line and no callback. A second call does nothing.
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    void SetHasUserConsent(bool consent);
    /// Nothing until the game has said.
    std::optional<bool> HasUserConsent() const { return consent_; }

    // ---- Banner ----
    Engine::Event<std::string> onBannerLoaded;
    Engine::Event<std::string, AdError> onBannerLoadFailed;
    Engine::Event<std::string> onBannerExpanded;
    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color color);
    /// Shows the banner now when it has loaded, or as soon as it does.
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    /// The banner is on screen (loaded and shown).
    bool IsBannerShowing(const std::string& adUnitId) const;

    // ---- Interstitial ----
    Engine::Event<std::string> onInterstitialLoaded;
    Engine::Event<std::string, AdError> onInterstitialLoadFailed;
    Engine::Event<std::string, AdError> onInterstitialDisplayFailed;
    Engine::Event<std::string> onInterstitialDisplayed;
    Engine::Event<std::string> onInterstitialHidden;
    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId);

    // ---- Rewarded ----
    Engine::Event<std::string> onRewardedLoaded;
    Engine::Event<std::string, AdError> onRewardedLoadFailed;
    Engine::Event<std::string, AdError> onRewardedDisplayFailed;
    Engine::Event<std::string> onRewardedDisplayed;
    Engine::Event<std::string> onRewardedHidden;
    Engine::Event<std::string, AdReward> onRewardReceived;
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId);

    // ---- Tools ----
    void ShowMediationDebugger();
    bool IsMediationDebuggerShowing() const;
    /// An interstitial or a rewarded video covers the game (the back key should not reach it).
    bool IsFullscreenAdShowing() const;
    /// Changes the fill rate while running (the debugger's switch does this).
    void SetFillRate(double rate);
    void SetDisplayFailureRate(double rate);

    /// Runs what has fallen due; the SDK's scene object calls it once a frame.
    void Tick();

private:
    friend class AdsSdkHost;
    struct Unit;
    struct Pending;
    struct Screen;

    Unit& UnitOf(AdFormat format, const std::string& adUnitId);
    const Unit* FindUnit(AdFormat format, const std::string& adUnitId) const;
    void Load(AdFormat format, const std::string& adUnitId);
    void ShowFullscreen(AdFormat format, const std::string& adUnitId);
    void CloseFullscreen();
    void BuildBannerView(Unit& unit);
    /// Brings the full-screen ad and the debugger up to date (countdowns, progress, fading in).
    void Refresh();
    void Post(double delay, std::function<void()> action);
    AdsSdkHost& Host();
    void Reseed();
    bool Draw(double rate, Engine::SeededRandom& rng);
    AdTexts Texts() const;

    AdsSettings settings_;
    AdContentSource content_;
    Engine::SeededRandom fillRng_{1};
    Engine::SeededRandom displayRng_{2};
    Engine::SeededRandom latencyRng_{3};
    bool initializing_ = false;
    bool initialized_ = false;
    std::optional<bool> consent_;
    std::map<std::pair<AdFormat, std::string>, std::unique_ptr<Unit>> units_;
    std::unique_ptr<Screen> screen_;
    std::vector<Pending> pending_;
    std::map<AdFormat, int> serials_;
    Engine::WeakRef<AdsSdkHost> host_;
};

}  // namespace Platform
