/*
 * Loads and shows interstitials, rewarded videos and a banner through the ads SDK, and passes the
 * player's answer on personalised ads to it. Awake reads the stored answer, OnEnable hooks the
 * SDK's events, and Start hands a known answer over before it initialises the SDK, whose ready
 * event starts the three loads. From then on the event handlers drive the cycle: a failed
 * interstitial or rewarded load is retried after a growing delay, and one that was closed or could
 * not be displayed is replaced at once. The remote interval spaces out interstitials, while a
 * pending reward callback waits in rewardedCompleteEvent.
 */
#include "services/ads/ADSController.h"

#include <any>
#include <climits>
#include <cstdio>
#include <ctime>
#include <exception>
#include <utility>

#include "engine/Log.h"
#include "framework/PopupManager.h"
#include "framework/SaveManager.h"
#include "localization/LocalizedText.h"
#include "platform/ads/AdsSdk.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/dialogs/AlertView.h"
#include "services/network/InternetConnectionManager.h"
#include "services/network/RemoteConfig.h"
#include "services/version/Version.h"

namespace Hollowpine::Linkwell {

namespace {

using ::Linkwell::Analytics::AnalyticsEvents;
using std::chrono::system_clock;

/// The text of a translation key now; the key itself when the sheet has none.
std::string Localized(const std::string& key) {
    try {
        // A failed lookup must not keep an alert from the player, so the exception ends here and
        // the alert shows the raw key instead.
        return LocalizedText::Localize(key, false);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[ADSController] ") + e.what());
        return key;
    }
}

/// Adds one to a count of failures without ever overflowing it.
void CountFailure(int& count) {
    // Overflowing a signed int is undefined behaviour. Stopping at INT_MAX loses nothing, as
    // RetryDelaySeconds returns the cap for every count above 30.
    if (count < INT_MAX) ++count;
}

}  // namespace

ADSController::ADSController() : ADSController(Platform::AdsSdk::Shared()) {}

// An empty clock is replaced by the system clock, so clock_ can be called without a test. The SDK
// is held by reference and must outlive the controller, whose destructor still removes listeners
// from it.
ADSController::ADSController(Platform::AdsSdk& sdk, Clock clock)
    : sdk_(sdk), clock_(clock ? std::move(clock) : Clock([] { return system_clock::now(); })) {}

ADSController::~ADSController() {
    // Runs again after OnDestroy without effect: by then the list is empty and the token is 0. It
    // covers a controller destroyed without OnDestroy, whose listeners would otherwise call into a
    // dead object.
    Unsubscribe();
}

// ---- ad unit ids --------------------------------------------------------------------------

const ADSData* ADSController::CurrentData() const {
    // The cast to an unsigned type turns a negative platform value into a huge index, so the one
    // comparison below rejects both ends.
    const auto index = static_cast<std::size_t>(platform);
    // Points into adsData itself, so the result must not be kept across a change of that
    // container.
    if (index < adsData.size()) return &adsData[index];
    Engine::Log::Error("[ADSController] No ad unit ids for platform " +
                       std::to_string(static_cast<int>(platform)) + ".");
    return nullptr;
}

// Without an entry for the platform this gives an empty id, as do the two methods below.
// CurrentData logs the error at each such lookup.
std::string ADSController::interstitialAdUnitId() const {
    const ADSData* data = CurrentData();
    return data ? data->interstitialKey : std::string();
}

std::string ADSController::rewardedAdUnitId() const {
    const ADSData* data = CurrentData();
    return data ? data->rewardedKey : std::string();
}

std::string ADSController::bannerAdUnitId() const {
    const ADSData* data = CurrentData();
    return data ? data->bannerKey : std::string();
}

// ---- texts of the log ---------------------------------------------------------------------

std::string ADSController::TimeSpanText(std::chrono::nanoseconds span) {
    std::string sign;
    // Ticks of 100 ns, the seven digits of the fraction.
    long long ticks = span.count() / 100;
    if (ticks < 0) {
        sign = "-";
        ticks = -ticks;
    }
    const long long perSecond = 10'000'000;
    const long long fraction = ticks % perSecond;
    long long seconds = ticks / perSecond;
    const long long days = seconds / 86400;
    seconds %= 86400;
    char text[64];
    // Days appear only when there are some: 17.5 s gives "00:00:17.5000000", and 90061 s gives
    // "1.01:01:01.0000000", one day and 3661 s left over.
    if (days > 0)
        std::snprintf(text, sizeof text, "%s%lld.%02lld:%02lld:%02lld.%07lld", sign.c_str(), days,
                      seconds / 3600, seconds / 60 % 60, seconds % 60, fraction);
    else
        std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld.%07lld", sign.c_str(),
                      seconds / 3600, seconds / 60 % 60, seconds % 60, fraction);
    return text;
}

std::string ADSController::LocalTimeText(system_clock::time_point time) {
    const std::time_t seconds = system_clock::to_time_t(time);
    std::tm local{};
    // Fills the caller's own tm, unlike localtime, which shares one static buffer between calls.
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string ADSController::Now() const {
    return LocalTimeText(clock_());
}

std::string ADSController::LogLine(const std::string& text) const {
    return std::string(Platform::AdsSdk::CallbackTag) + " " + text;
}

// Doubles the wait with each failure up to the cap. With a cap of 64, attempts 1, 2 and 3 give 2,
// 4 and 8 s, attempt 6 gives 64, and attempt 7 would give 128 but is held at 64.
int ADSController::RetryDelaySeconds(int attempt, int maxSeconds) {
    // The cap is at least 1, so a zero or negative setting cannot turn the retries into a loop
    // without any wait.
    const int cap = maxSeconds < 1 ? 1 : maxSeconds;
    if (attempt <= 0) return 1;
    // 2^30 is the largest power of two an int holds.
    if (attempt > 30) return cap;
    const int delay = 1 << attempt;
    return delay < cap ? delay : cap;
}

// ---- lifecycle ----------------------------------------------------------------------------

void ADSController::Awake() {
    SingletonComponent::Awake();
    if (SaveManager* save = SaveManager::Instance()) {
        save->Register(*this);
        registeredForSave_ = true;
        Platform::JsonNode section = save->LoadSave(*this);
        Platform::JsonNode answer = section[ConsentSaveKey];
        // Only a real boolean counts as an answer. Anything else leaves consent_ empty, which is
        // the third state, "not asked yet", and makes Start ask.
        if (answer.IsBool()) consent_ = answer.AsBool();
    }
}

void ADSController::OnEnable() {
    // Once: a controller disabled and enabled again must not hear every callback twice.
    if (subscriptions_.empty()) Subscribe();
}

void ADSController::Start() {
    // Set before InitSDK because the loads look up their ad unit ids through platform; a value
    // assigned earlier is overwritten here.
    platform = CurrentPlatform::Android;
    // The SDK hears the answer before it initialises; a first start asks for it.
    if (consent_) SetConsent(*consent_);
    InitSDK();
    if (!consent_ && !AskConsent()) {
        // Nobody can be asked here: no personalised ads without a yes.
        Engine::Log::Info("[ADSController] No consent popup; personalised ads stay off.");
        // Goes to the SDK only and leaves consent_ empty, so this forced "no" is not saved and a
        // later start tries to ask again.
        SetConsent(false);
    }
}

void ADSController::OnDestroy() {
    Unsubscribe();
    // Unregisters only what Awake registered, and only while the save manager still exists, since
    // it may be torn down before this component.
    if (registeredForSave_ && SaveManager::Exists())
        if (SaveManager* save = SaveManager::Instance()) save->Unregister(*this);
    registeredForSave_ = false;
}

void ADSController::Subscribe() {
    Platform::AdsSdk& sdk = sdk_;
    // Adds a listener and stores the matching removal beside it, so Unsubscribe needs no list of
    // events of its own. The removal keeps a reference to the event, which belongs to the SDK. A
    // new handler should go through this helper, or it stays attached after the controller is
    // gone.
    auto add = [this](auto& event, auto handler) {
        const int token = event.AddListener(handler);
        subscriptions_.push_back([&event, token] { event.RemoveListener(token); });
    };
    add(sdk.onInterstitialLoaded, [this](std::string id) { OnInterstitialLoaded(id); });
    add(sdk.onInterstitialLoadFailed,
        [this](std::string id, Platform::AdError e) { OnInterstitialLoadFailed(id, e); });
    add(sdk.onInterstitialDisplayFailed,
        [this](std::string id, Platform::AdError e) { OnInterstitialDisplayFailed(id, e); });
    add(sdk.onInterstitialHidden, [this](std::string id) { OnInterstitialHidden(id); });
    add(sdk.onBannerLoaded, [this](std::string id) { OnBannerLoaded(id); });
    add(sdk.onBannerLoadFailed,
        [this](std::string id, Platform::AdError e) { OnBannerLoadFailed(id, e); });
    add(sdk.onBannerExpanded, [this](std::string id) { OnBannerExpanded(id); });
    add(sdk.onRewardedLoaded, [this](std::string id) { OnRewardedLoaded(id); });
    add(sdk.onRewardedLoadFailed,
        [this](std::string id, Platform::AdError e) { OnRewardedLoadFailed(id, e); });
    add(sdk.onRewardedDisplayFailed,
        [this](std::string id, Platform::AdError e) { OnRewardedDisplayFailed(id, e); });
    add(sdk.onRewardedDisplayed, [this](std::string id) { OnRewardedDisplayed(id); });
    add(sdk.onRewardedHidden, [this](std::string id) { OnRewardedHidden(id); });
    add(sdk.onRewardReceived,
        [this](std::string id, Platform::AdReward r) { OnRewardReceived(id, r); });
}

void ADSController::Unsubscribe() {
    for (auto& remove : subscriptions_)
        remove();
    subscriptions_.clear();
    // The ready event is hooked by InitSDK and not by Subscribe, so it has its own token; 0 means
    // no listener is attached.
    if (initToken_ != 0) sdk_.onSdkInitialized.RemoveListener(initToken_);
    initToken_ = 0;
}

void ADSController::InitSDK() {
    // Attached before InitializeSdk is called, so the ready event is not missed even if it comes
    // during that call. The token test keeps a second InitSDK from adding a second listener, which
    // would start each load twice.
    if (initToken_ == 0)
        initToken_ = sdk_.onSdkInitialized.AddListener([this] { OnSdkInitialized(); });
    sdk_.SetSdkKey(SDK_KEY);
    // The SDK initialises once per run: a scene built again finds it ready and loads at once.
    if (sdk_.IsInitialized())
        OnSdkInitialized();
    else
        sdk_.InitializeSdk();
}

// Reached through the ready event or directly from InitSDK. Loading starts here because the SDK
// must be ready first.
void ADSController::OnSdkInitialized() {
    LoadInter();
    LoadRewardedVideo();
    LoadBanner();
    if (Orrery::Version::IsDev) sdk_.ShowMediationDebugger();
}

// ---- consent ------------------------------------------------------------------------------

void ADSController::SetConsent(bool consent) {
    sdk_.SetHasUserConsent(consent);
}

void ADSController::AnswerConsent(bool consent) {
    // Set before the save below, because Save writes the answer from this field.
    consent_ = consent;
    SetConsent(consent);
    Engine::Log::Info(std::string("[ADSController] Personalised ads ") +
                      (consent ? "allowed" : "declined"));
    // The answer must survive a crash: it is not asked again.
    if (registeredForSave_ && SaveManager::Exists())
        if (SaveManager* save = SaveManager::Instance()) save->Save();
}

// Returns true once the popup is on its way, not once it is answered: the answer arrives later
// through the callback. False means there is no popup manager or no such popup, and nothing will
// call back.
bool ADSController::AskConsent() {
    PopupManager* popups = PopupManager::Exists() ? PopupManager::Instance() : nullptr;
    if (!popups || !popups->GetPopupById(ConsentPopupId)) return false;
    // The popup can stay open longer than the controller lives. The weak reference lets a late
    // answer find nothing instead of a destroyed object.
    Engine::WeakRef<ADSController> self(this);
    popups->Show(ConsentPopupId, std::nullopt,
                 [self](bool cancelled, const std::optional<Popup::Data>& outData) {
                     // Consent needs a clear yes. A cancelled popup, missing or empty data, a
                     // first value that is not a std::string, or any other action all end as
                     // "declined", and AnswerConsent keeps that as the player's answer.
                     bool allowed = false;
                     if (!cancelled && outData && !outData->empty())
                         if (const auto* action = std::any_cast<std::string>(&outData->front()))
                             allowed = *action == ConsentAllowAction;
                     if (ADSController* controller = self.Get()) controller->AnswerConsent(allowed);
                 });
    return true;
}

JsonObject ADSController::Save() {
    JsonObject section;
    // The key is left out until there is an answer, so the next Awake can tell "not asked" from
    // "declined".
    if (consent_) section.Add(ConsentSaveKey, *consent_);
    return section;
}

// ---- banner -------------------------------------------------------------------------------

void ADSController::ShowBanner() {
    Engine::Log::Info("ShowBanner()");
    sdk_.ShowBanner(bannerAdUnitId());
    AnalyticsEvents::AdsBannerShowed();
}

void ADSController::HideBanner() {
    Engine::Log::Info("HideBanner()");
    sdk_.HideBanner(bannerAdUnitId());
}

void ADSController::LoadBanner() {
    AnalyticsEvents::AdsBannerLoadingStarted();
    Engine::Log::Info(LogLine("Try LoadBanner "));
    const std::string id = bannerAdUnitId();
    // The banner has to exist before its background colour is set, so the order of these two calls
    // matters.
    sdk_.CreateBanner(id, Platform::BannerPosition::BottomCenter);
    sdk_.SetBannerBackgroundColor(id, Engine::Color::White());
}

// ---- interstitial -------------------------------------------------------------------------

void ADSController::LoadInter() {
    AnalyticsEvents::AdsInterstitialLoadingStarted();
    Engine::Log::Info(LogLine("Try LoadInter "));
    sdk_.LoadInterstitial(interstitialAdUnitId());
}

void ADSController::ShowInter() {
    const std::string id = interstitialAdUnitId();
    // Checked before the interval, so a request that finds no loaded ad leaves the time of the
    // last one untouched.
    if (!sdk_.IsInterstitialReady(id)) return;
    // The remote value arrives as an int of at least 0, so this sum never overflows.
    const auto interval = std::chrono::seconds(RemoteConfig::InterstitialAdsInterval());
    const system_clock::time_point now = clock_();
    const system_clock::time_point next = _lastShowInterstitialAds + interval;
    // With the last one at 12:00:00 and an interval of 60, a request at 12:00:42.5 is skipped and
    // logs "00:00:17.5000000"; one at exactly 12:01:00 goes through, as the comparison is strict.
    if (next > now) {
        Engine::Log::Info("Skip interstitial: " + TimeSpanText(next - now));
        return;
    }
    // The interval runs from the request to show, not from the moment the ad is closed. A failed
    // display does not turn the time back.
    _lastShowInterstitialAds = now;
    sdk_.ShowInterstitial(id);
    AnalyticsEvents::AdsInterstitialShowed();
}

// ---- rewarded video -----------------------------------------------------------------------

void ADSController::LoadRewardedVideo() {
    AnalyticsEvents::AdsRewardedLoadingStarted();
    Engine::Log::Info(LogLine("Try LoadRewardedVideo "));
    sdk_.LoadRewardedAd(rewardedAdUnitId());
}

// Exactly one path is taken. If a video is ready, callback is kept for the reward and notAvailable
// is dropped. If not, callback is dropped, an alert tells the player why, and notAvailable runs at
// once without waiting for the connection check.
void ADSController::ShowRewardedVideo(std::function<void()> callback,
                                      std::function<void()> notAvailable) {
    const std::string id = rewardedAdUnitId();
    if (sdk_.IsRewardedAdReady(id)) {
        // Stored before the video is shown, so the reward finds it however soon it arrives. It
        // replaces a callback left over from a video that gave no reward.
        rewardedCompleteEvent = std::move(callback);
        sdk_.ShowRewardedAd(id);
        return;
    }
    InternetConnectionManager* probe =
        InternetConnectionManager::Exists() ? InternetConnectionManager::Instance() : nullptr;
    if (probe)
        probe->CheckConnection([](bool connected) {
            if (connected) {
                AlertView::Show(Localized("ADS_NOT_AVB_TITLE"), Localized("ADS_NOT_AVB_MSG"));
            } else {
                AlertView::Show(Localized("NOINTERNET_TITLE"), Localized("NOINTERNET_MSG"));
                AnalyticsEvents::NoInternetShown();
            }
        });
    else  // nothing can tell whether the internet is there: the player still hears why
        AlertView::Show(Localized("ADS_NOT_AVB_TITLE"), Localized("ADS_NOT_AVB_MSG"));
    if (notAvailable) notAvailable();
}

// ---- reloads ------------------------------------------------------------------------------

Engine::Routine ADSController::ReloadAfter(int seconds, bool interstitial) {
    co_await Engine::WaitForSeconds{static_cast<float>(seconds)};
    if (interstitial)
        LoadInter();
    else
        LoadRewardedVideo();
}

// ---- the SDK's callbacks ------------------------------------------------------------------

void ADSController::OnInterstitialLoaded(const std::string& id) {
    Engine::Log::Info(LogLine("Inter Loaded " + id + " System time " + Now()));
    AnalyticsEvents::AdsInterstitialLoadingLoaded();
    // A success ends the run of failures, so the next failure starts again from the shortest
    // delay.
    retryAttemptInter = 0;
}

void ADSController::OnInterstitialLoadFailed(const std::string& id, const Platform::AdError& e) {
    AnalyticsEvents::AdsInterstitialLoadingFailed();
    Engine::Log::Info(
        LogLine("Inter Failed " + id + " " + std::to_string(e.code) + " System time " + Now()));
    // Counted before the delay is worked out, so the first failure is attempt 1 and waits 2 s, the
    // second 4 s, as far as maxRetryDelaySeconds allows.
    CountFailure(retryAttemptInter);
    StartRoutine(ReloadAfter(RetryDelaySeconds(retryAttemptInter, maxRetryDelaySeconds), true));
}

void ADSController::OnInterstitialDisplayFailed(const std::string& id, const Platform::AdError& e) {
    Engine::Log::Info(LogLine("InterstitialFailedToDisplayEvent " + id + " " +
                              std::to_string(e.code) + " System time " + Now()));
    // Loads a replacement at once. The retry count stays as it is, since it counts failed loads
    // only.
    LoadInter();
}

void ADSController::OnInterstitialHidden(const std::string& id) {
    Engine::Log::Info(LogLine("OnInterstitialDismissedEvent " + id + " System time " + Now()));
    AnalyticsEvents::AdsInterstitialClosed();
    // The next ad is requested as soon as this one closes, so that it has the whole interval to
    // load.
    LoadInter();
}

void ADSController::OnBannerLoaded(const std::string& /*id*/) {
    Engine::Log::Info(LogLine("Banner Loaded System time " + Now()));
    AnalyticsEvents::AdsBannerLoaded();
}

void ADSController::OnBannerLoadFailed(const std::string& id, const Platform::AdError& e) {
    Engine::Log::Info(LogLine("OnBannerAdLoadFailedEvent " + id + " " + std::to_string(e.code) +
                              " System time " + Now()));
    AnalyticsEvents::AdsBannerLoadingFailed();
    LoadBanner();
}

void ADSController::OnBannerExpanded(const std::string& /*id*/) {
    AnalyticsEvents::AdsBannerExpended();
}

void ADSController::OnRewardedLoaded(const std::string& id) {
    Engine::Log::Info(LogLine("OnRewardedAdLoadedEvent " + id + " System time " + Now()));
    AnalyticsEvents::AdsRewardedLoadingLoaded();
    retryAttemptRew = 0;
}

void ADSController::OnRewardedLoadFailed(const std::string& id, const Platform::AdError& e) {
    Engine::Log::Info(LogLine("OnRewardedAdFailedEvent " + id + " " + std::to_string(e.code) +
                              " System time " + Now()));
    AnalyticsEvents::AdsRewardedLoadingFailed();
    // Rewarded videos have their own count, so trouble with interstitials does not lengthen their
    // delay.
    CountFailure(retryAttemptRew);
    StartRoutine(ReloadAfter(RetryDelaySeconds(retryAttemptRew, maxRetryDelaySeconds), false));
}

void ADSController::OnRewardedDisplayFailed(const std::string& id, const Platform::AdError& e) {
    Engine::Log::Info(LogLine("OnRewardedAdFailedToDisplayEvent " + id + " " +
                              std::to_string(e.code) + " System time " + Now()));
    LoadRewardedVideo();
}

void ADSController::OnRewardedDisplayed(const std::string& id) {
    Engine::Log::Info(LogLine("OnRewardedAdDisplayedEvent " + id + " System time " + Now()));
    AnalyticsEvents::AdsRewardedShowed();
}

void ADSController::OnRewardedHidden(const std::string& id) {
    Engine::Log::Info(LogLine("OnRewardedAdDismissedEvent " + id + " System time " + Now()));
    AnalyticsEvents::AdsRewardedClosed();
    LoadRewardedVideo();
}

void ADSController::OnRewardReceived(const std::string& /*id*/,
                                     const Platform::AdReward& /*reward*/) {
    AnalyticsEvents::AdsRewardedReward();
    // Taken out first: the callback may ask for the next video, whose callback must stay.
    std::function<void()> reward = std::move(rewardedCompleteEvent);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. A second
    // reward event for the same video then finds nothing and cannot pay twice.
    rewardedCompleteEvent = nullptr;
    if (reward) reward();
}

}  // namespace Hollowpine::Linkwell
