/*
 * Plays the part of an ad network inside the engine: loads take a configured time, seeded draws
 * decide whether they fill or fail to display, and ads appear as overlays on a canvas the SDK
 * owns. A full-screen unit goes from Idle through Loading and Ready to Showing and back to Idle.
 * Calls change this state at once but queue their results with Post; the host component's Update
 * calls Tick, which runs what is due and then lets Refresh bring the visible views up to date.
 * Loads fail until InitializeSdk has completed, and one Screen holds both the full-screen ad and
 * the debugger.
 */
#include "platform/ads/AdsSdk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "AdOverlays.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

namespace Platform {

namespace {

constexpr int kOverlayOrder = 30000;
constexpr float kFadeSeconds = 0.25f;

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "ad";
}

AdError Error(AdErrorCode code, std::string message) {
    return {static_cast<int>(code), std::move(message)};
}

// Rounds instead of truncating, because 0.29 * 100 is slightly below 29 in binary floating point
// and a plain cast would print 28%.
std::string Percent(double rate) {
    return std::to_string(static_cast<int>(std::lround(rate * 100))) + "%";
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

/// "{0}" of the text replaced by the number.
std::string WithNumber(std::string text, int number) {
    // Replaces the first "{0}"; a text without the mark comes back unchanged.
    auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(number));
    return text;
}

/// The safe area's insets at the bottom and top, in the canvas's units.
std::pair<float, float> Insets(const Engine::Canvas& canvas) {
    // The safe area is in screen pixels with y counted from the bottom. With a height of 2400, a
    // safe area from 60 to 2280 and a scale of 2, the insets are 30 at the bottom and 60 at the
    // top. The floor on the scale prevents a division by zero.
    Engine::Rect safe = Engine::Screen::safeArea();
    float scale = std::max(canvas.scaleFactor(), 0.0001f);
    float bottom = std::max(0.0f, safe.y) / scale;
    float top = std::max(0.0f, static_cast<float>(Engine::Screen::height()) - safe.yMax()) / scale;
    return {bottom, top};
}

}  // namespace

/// The SDK's scene object: its canvas holds the overlays, its Update drives the SDK's clock.
class AdsSdkHost : public Engine::Component {
public:
    // Set by Host() and cleared by the SDK's destructor, so an Update that still comes after that
    // does nothing.
    AdsSdk* sdk = nullptr;
    void Update() override {
        if (sdk) sdk->Tick();
    }
};

// One ad unit of one format. For full-screen formats, Ready means that creative holds an ad
// waiting to be shown. lastResult is text for the debugger and decides nothing.
struct AdsSdk::Unit {
    enum class State { Idle, Loading, Ready, Showing };
    AdFormat format = AdFormat::Interstitial;
    std::string id;
    State state = State::Idle;
    // Raised by each load that starts; a result is accepted while its number still matches.
    int loadToken = 0;
    std::optional<AdCreative> creative;
    std::string lastResult = "not loaded";
    // Banners only.
    BannerPosition position = BannerPosition::BottomCenter;
    Engine::Color background = Engine::Color::Clear();
    // What the game asked for with ShowBanner or HideBanner, kept apart from the view so that it
    // can be set before there is an ad.
    bool wanted = false;
    detail::BannerView view;
};

// An action waiting for the clock: due is in unscaled seconds, and frame is the one it was posted
// in, which Tick uses to hold it back until a later frame.
struct AdsSdk::Pending {
    double due = 0;
    std::int64_t frame = 0;
    std::function<void()> action;
};

struct AdsSdk::Screen {
    // Stays true when the view disappears along with its scene, whereas view.root becomes empty.
    // Host() relies on this difference to find the unit that was left in Showing.
    bool showing = false;
    AdFormat format = AdFormat::Interstitial;
    std::string id;
    double shownAt = 0;
    bool rewardGranted = false;
    detail::FullscreenView view;
    detail::DebuggerView debugger;
};

AdsSdk::AdsSdk(AdsSettings settings, AdContentSource content)
    : settings_(std::move(settings)), content_(std::move(content)) {
    Reseed();
}

// The host object may outlive the SDK for a while, so its back pointer is cleared before its
// destruction is requested.
AdsSdk::~AdsSdk() {
    if (AdsSdkHost* host = host_.Get()) {
        host->sdk = nullptr;
        Engine::Destroy(host->gameObject());
    }
}

AdsSdk& AdsSdk::Shared() {
    static AdsSdk sdk;
    return sdk;
}

// Swaps settings and content and restarts the random streams. Units, queued actions and the
// initialised state are kept, so a configured SDK need not be initialised again. A canvas that
// already exists gets the new reference DPI here, since Host() sets it just on creation.
void AdsSdk::Configure(AdsSettings settings, AdContentSource content) {
    settings_ = std::move(settings);
    content_ = std::move(content);
    Reseed();
    if (AdsSdkHost* host = host_.Get())
        host->gameObject().GetComponent<Engine::Canvas>()->referenceDpi =
            content_.style.referenceDpi;
}

// A seed of 0 asks for a random one; any other value makes the outcomes repeatable for the same
// sequence of calls. Fill, display and latency have separate streams, so an extra latency draw,
// for example, doesn't shift which loads fill.
void AdsSdk::Reseed() {
    std::uint64_t seed = settings_.seed;
    if (seed == 0)
        seed = (static_cast<std::uint64_t>(Engine::Random::Below(1 << 30)) << 30) ^
               static_cast<std::uint64_t>(Engine::Random::Below(1 << 30)) ^ 0x5EEDu;
    fillRng_ = Engine::SeededRandom(seed);
    displayRng_ = Engine::SeededRandom(seed ^ 0x9E3779B97F4A7C15ull);
    latencyRng_ = Engine::SeededRandom(seed ^ 0xC2B2AE3D27D4EB4Full);
}

// Rates of 1 and above or 0 and below are settled without using up a number from the stream.
// Otherwise a rate of 0.3 succeeds for draws under 300,000 out of a million.
bool AdsSdk::Draw(double rate, Engine::SeededRandom& rng) {
    if (rate >= 1.0) return true;
    if (rate <= 0.0) return false;
    return static_cast<double>(rng.Below(1'000'000)) < rate * 1'000'000.0;
}

// Asked for anew at each use, so a change in what the source returns reaches the next view built
// and the running reward line.
AdTexts AdsSdk::Texts() const {
    return content_.texts ? content_.texts() : AdTexts{};
}

// Returns the living host or builds a new one, along with its canvas. Building one also repairs
// the SDK's state after a scene change, which may replace screen_; callers therefore call Host()
// before they touch screen_.
AdsSdkHost& AdsSdk::Host() {
    if (AdsSdkHost* host = host_.Get()) return *host;
    Engine::GameObject& object = Engine::GameObject::Create("AdsSdk");
    auto& canvas = object.AddComponent<Engine::Canvas>();
    canvas.sortingOrder = kOverlayOrder;
    canvas.referenceDpi = content_.style.referenceDpi;
    canvas.Refit();
    auto& host = object.AddComponent<AdsSdkHost>();
    host.sdk = this;
    // Must be set before the banners are rebuilt below: BuildBannerView calls Host() itself and
    // would otherwise create host after host.
    host_ = &host;
    // A new scene: what was on the old one's canvas went with it.
    if (screen_ && screen_->showing) {
        // The interrupted ad counts as used. Left in Showing, its unit would make Load return
        // early every time and could never be filled again.
        screen_->showing = false;
        Unit& unit = UnitOf(screen_->format, screen_->id);
        unit.state = Unit::State::Idle;
        unit.creative.reset();
    }
    screen_.reset();
    // Banners that had an ad still hold their creative, so they are rebuilt on the new canvas
    // without another load.
    for (auto& [key, unit] : units_)
        if (key.first == AdFormat::Banner && unit->state == Unit::State::Ready)
            BuildBannerView(*unit);
    return host;
}

// Replaces the unit's view with one made from its creative, which must be set. Position,
// background colour and visibility are taken from the unit, so calls made before the ad arrived
// take effect here.
void AdsSdk::BuildBannerView(Unit& u) {
    if (Engine::GameObject* old = u.view.root.Get()) Engine::Destroy(*old);
    Engine::GameObject& canvas = Host().gameObject();
    auto [bottom, top] = Insets(*canvas.GetComponent<Engine::Canvas>());
    const bool atTop = u.position == BannerPosition::TopCenter;
    // The tap handler keeps a copy of the id and looks the unit up when tapped, so it uses the
    // creative held at that moment.
    const std::string id = u.id;
    u.view = detail::BuildBanner(canvas, *u.creative, Texts(), content_.style, atTop,
                                 atTop ? top : bottom, [this, id] {
                                     Unit& b = UnitOf(AdFormat::Banner, id);
                                     if (b.creative && b.creative->onClick) b.creative->onClick();
                                     onBannerExpanded.Invoke(id);
                                 });
    u.view.background->color = u.background;
    u.view.root->SetActive(u.wanted);
    // The full-screen ad and the debugger stay over the banner.
    u.view.root->SetAsFirstSibling();
}

// Queues an action for Tick, after making sure there is a host to call it. Even with a delay of 0
// it waits for a later frame, so a caller has returned before its event handlers run.
void AdsSdk::Post(double delay, std::function<void()> action) {
    Host();
    pending_.push_back(
        {Engine::Time::unscaledTime() + delay, Engine::Time::frameCount(), std::move(action)});
}

// ---- Initialisation and consent ---------------------------------------------------------------

void AdsSdk::SetSdkKey(const std::string& key) {
    settings_.sdkKey = key;
}

void AdsSdk::InitializeSdk() {
    // Repeated calls are ignored, both while initialisation is running and after it, so
    // onSdkInitialized isn't queued twice.
    if (initializing_ || initialized_) return;
    if (settings_.sdkKey.empty()) {
        Engine::Log::Error("[AdsSdk] No SDK key is set; the SDK is not initialised.");
        return;
    }
    initializing_ = true;
    // The flag flips when the latency has passed, not now; a Load made in between fails with
    // NotInitialized.
    Post(settings_.initLatencySeconds, [this] {
        initializing_ = false;
        initialized_ = true;
        Engine::Log::Info("[AdsSdk] Initialised.");
        onSdkInitialized.Invoke();
    });
}

void AdsSdk::SetHasUserConsent(bool consent) {
    // Empty until the first call, which the debugger shows as "not asked", distinct from a
    // declined consent.
    consent_ = consent;
}

// ---- Units and loading ------------------------------------------------------------------------

AdsSdk::Unit& AdsSdk::UnitOf(AdFormat format, const std::string& adUnitId) {
    // Creates the unit on first use. Format and id together form the key, so the same id used for
    // a banner and an interstitial gives two units. Each unit sits behind a pointer, so references
    // to it survive growth of the map.
    auto& slot = units_[{format, adUnitId}];
    if (!slot) {
        slot = std::make_unique<Unit>();
        slot->format = format;
        slot->id = adUnitId;
    }
    return *slot;
}

// Lookup for the const queries: an unknown id gives null and doesn't add a unit that the debugger
// would then list.
const AdsSdk::Unit* AdsSdk::FindUnit(AdFormat format, const std::string& adUnitId) const {
    auto it = units_.find({format, adUnitId});
    return it == units_.end() ? nullptr : it->second.get();
}

void AdsSdk::Load(AdFormat format, const std::string& adUnitId) {
    // Failures found at once are queued as well, so the game hears of them in a later frame just
    // as it does for a load that ran.
    auto failed = [this, format](const std::string& id, AdError error) {
        Post(0, [this, format, id, error] {
            if (format == AdFormat::Banner) onBannerLoadFailed.Invoke(id, error);
            if (format == AdFormat::Interstitial) onInterstitialLoadFailed.Invoke(id, error);
            if (format == AdFormat::Rewarded) onRewardedLoadFailed.Invoke(id, error);
        });
    };
    if (adUnitId.empty()) {
        failed(adUnitId, Error(AdErrorCode::InvalidAdUnit, "no ad unit id"));
        return;
    }
    // The unit is made before the initialisation check so that the debugger can list the failed
    // attempt.
    Unit& unit = UnitOf(format, adUnitId);
    if (!initialized_) {
        unit.lastResult = "failed: not initialised";
        failed(adUnitId, Error(AdErrorCode::NotInitialized, "the SDK is not initialised"));
        return;
    }
    // A second request during a load adds no event of its own; the running load's result answers
    // both. An ad on screen isn't disturbed either.
    if (unit.state == Unit::State::Loading || unit.state == Unit::State::Showing) return;
    // A waiting full-screen ad is kept and its loaded event is repeated, without a draw or a
    // latency. Banners go on to load a new creative.
    if (unit.state == Unit::State::Ready && format != AdFormat::Banner) {
        Post(0, [this, format, adUnitId] {
            if (format == AdFormat::Interstitial) onInterstitialLoaded.Invoke(adUnitId);
            if (format == AdFormat::Rewarded) onRewardedLoaded.Invoke(adUnitId);
        });
        return;
    }
    unit.state = Unit::State::Loading;
    unit.lastResult = "loading";
    const int token = ++unit.loadToken;
    // Counts the loads started per format, unfilled ones included, and is handed to the content
    // source when it is asked for a creative.
    const int serial = serials_[format]++;
    double latency = settings_.loadLatencySeconds;
    // Jitter adds to the base latency and never shortens it: a base of 1 s, a jitter of 0.5 s and
    // a draw of 400,000 give 1.2 s.
    if (settings_.loadLatencyJitterSeconds > 0)
        latency += settings_.loadLatencyJitterSeconds *
                   static_cast<double>(latencyRng_.Below(1'000'000)) / 1'000'000.0;
    // Drawn when the load starts, so results follow the order of the calls rather than of the
    // arrivals, and a later SetFillRate doesn't alter a load under way.
    const bool fills = Draw(settings_.fillRate, fillRng_);
    Post(latency, [this, format, adUnitId, token, serial, fills] {
        Unit& u = UnitOf(format, adUnitId);
        if (u.loadToken != token || u.state != Unit::State::Loading) return;
        std::optional<AdCreative> creative;
        // No fill has two causes: a lost draw, or a content source that is absent or returns
        // nothing.
        if (fills && content_.creative) creative = content_.creative(format, serial);
        if (!creative) {
            u.state = Unit::State::Idle;
            u.lastResult = "failed: no fill (204)";
            AdError error = Error(AdErrorCode::NoFill, "no ad to show");
            if (format == AdFormat::Banner) onBannerLoadFailed.Invoke(adUnitId, error);
            if (format == AdFormat::Interstitial) onInterstitialLoadFailed.Invoke(adUnitId, error);
            if (format == AdFormat::Rewarded) onRewardedLoadFailed.Invoke(adUnitId, error);
            return;
        }
        // State and creative are stored before the event is raised, so a handler of the loaded
        // event can show the ad straight away.
        u.state = Unit::State::Ready;
        u.lastResult = "ready";
        u.creative = std::move(creative);
        if (format == AdFormat::Banner) {
            // The banner's view is built once it has an ad; shown as soon as it is wanted.
            BuildBannerView(u);
            onBannerLoaded.Invoke(adUnitId);
        } else if (format == AdFormat::Interstitial) {
            onInterstitialLoaded.Invoke(adUnitId);
        } else {
            onRewardedLoaded.Invoke(adUnitId);
        }
    });
}

// ---- Banner -----------------------------------------------------------------------------------

void AdsSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    // An empty id skips the unit and goes on to Load, which reports it as InvalidAdUnit. The
    // position is read when the view is built, so it applies once the new ad arrives.
    if (!adUnitId.empty()) {
        Unit& unit = UnitOf(AdFormat::Banner, adUnitId);
        unit.position = position;
        if (unit.state == Unit::State::Ready) unit.state = Unit::State::Idle;  // a fresh one
    }
    Load(AdFormat::Banner, adUnitId);
}

void AdsSdk::SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color color) {
    Unit& unit = UnitOf(AdFormat::Banner, adUnitId);
    // Stored for views built later and also applied to the current one, if there is one.
    unit.background = color;
    if (Engine::Image* background = unit.view.background.Get()) background->color = color;
}

void AdsSdk::ShowBanner(const std::string& adUnitId) {
    Unit& unit = UnitOf(AdFormat::Banner, adUnitId);
    // Before the banner has loaded this just records the wish; BuildBannerView then makes the new
    // view visible.
    unit.wanted = true;
    if (Engine::GameObject* view = unit.view.root.Get()) view->SetActive(true);
}

void AdsSdk::HideBanner(const std::string& adUnitId) {
    Unit& unit = UnitOf(AdFormat::Banner, adUnitId);
    unit.wanted = false;
    if (Engine::GameObject* view = unit.view.root.Get()) view->SetActive(false);
}

bool AdsSdk::IsBannerShowing(const std::string& adUnitId) const {
    const Unit* unit = FindUnit(AdFormat::Banner, adUnitId);
    return unit && unit->view.root && unit->view.root->activeInHierarchy();
}

// ---- Full-screen ads --------------------------------------------------------------------------

void AdsSdk::LoadInterstitial(const std::string& adUnitId) {
    Load(AdFormat::Interstitial, adUnitId);
}

bool AdsSdk::IsInterstitialReady(const std::string& adUnitId) const {
    const Unit* unit = FindUnit(AdFormat::Interstitial, adUnitId);
    return unit && unit->state == Unit::State::Ready;
}

void AdsSdk::ShowInterstitial(const std::string& adUnitId) {
    ShowFullscreen(AdFormat::Interstitial, adUnitId);
}

void AdsSdk::LoadRewardedAd(const std::string& adUnitId) {
    Load(AdFormat::Rewarded, adUnitId);
}

bool AdsSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    const Unit* unit = FindUnit(AdFormat::Rewarded, adUnitId);
    return unit && unit->state == Unit::State::Ready;
}

void AdsSdk::ShowRewardedAd(const std::string& adUnitId) {
    ShowFullscreen(AdFormat::Rewarded, adUnitId);
}

bool AdsSdk::IsFullscreenAdShowing() const {
    // Judged by the view itself, so an ad whose scene is gone no longer counts as showing.
    return screen_ && screen_->view.root;
}

void AdsSdk::ShowFullscreen(AdFormat format, const std::string& adUnitId) {
    auto displayFailed = [this, format, adUnitId](AdError error) {
        Post(0, [this, format, adUnitId, error] {
            if (format == AdFormat::Interstitial)
                onInterstitialDisplayFailed.Invoke(adUnitId, error);
            if (format == AdFormat::Rewarded) onRewardedDisplayFailed.Invoke(adUnitId, error);
        });
    };
    // The check with count keeps UnitOf from creating a unit for an id that was never loaded.
    Unit* unit = units_.count({format, adUnitId}) ? &UnitOf(format, adUnitId) : nullptr;
    if (!unit || unit->state != Unit::State::Ready) {
        displayFailed(Error(AdErrorCode::AdNotReady, "no ad is loaded"));
        return;
    }
    // This refusal leaves the unit Ready, so its ad can still be shown once the other is closed.
    if (IsFullscreenAdShowing()) {
        displayFailed(Error(AdErrorCode::AlreadyShowing, "another ad is on screen"));
        return;
    }
    // A simulated display failure uses up the ad: the unit returns to Idle and has to be loaded
    // again.
    if (Draw(settings_.displayFailureRate, displayRng_)) {
        unit->state = Unit::State::Idle;
        unit->creative.reset();
        unit->lastResult = "display failed";
        displayFailed(Error(AdErrorCode::DisplayFailed, "the ad could not be displayed"));
        return;
    }
    unit->state = Unit::State::Showing;
    unit->lastResult = "showing";
    Engine::GameObject& canvas = Host().gameObject();
    auto insets = Insets(*canvas.GetComponent<Engine::Canvas>());
    if (!screen_) screen_ = std::make_unique<Screen>();
    screen_->showing = true;
    screen_->format = format;
    screen_->id = adUnitId;
    screen_->shownAt = Engine::Time::unscaledTime();
    screen_->rewardGranted = false;
    const bool rewarded = format == AdFormat::Rewarded;
    // An interstitial can be closed at once when its wait is 0. A rewarded ad has its close button
    // from the start, and closing it early means that Refresh never reaches the reward.
    const bool closable = !rewarded && settings_.interstitialCloseAfterSeconds <= 0;
    screen_->view =
        detail::BuildFullscreen(canvas, rewarded, *unit->creative, Texts(), content_.style,
                                closable || rewarded, insets.second, [this] { CloseFullscreen(); });
    // The new ad was added to the same canvas, so an open debugger is moved to the end to stay
    // above it.
    if (screen_->debugger.root) screen_->debugger.root->SetAsLastSibling();
    Refresh();  // the countdown and the progress show their first values in this frame already
    Post(0, [this, format, adUnitId] {
        if (format == AdFormat::Interstitial) onInterstitialDisplayed.Invoke(adUnitId);
        if (format == AdFormat::Rewarded) onRewardedDisplayed.Invoke(adUnitId);
    });
}

void AdsSdk::CloseFullscreen() {
    if (!IsFullscreenAdShowing()) return;
    // Format and id are copied because the queued event runs later, when screen_ may already
    // describe another ad.
    const AdFormat format = screen_->format;
    const std::string id = screen_->id;
    Engine::Destroy(*screen_->view.root.Get());
    screen_->view = {};
    screen_->showing = false;
    Unit& unit = UnitOf(format, id);
    // Each load is good for one showing; the next one needs a new Load.
    unit.state = Unit::State::Idle;
    unit.creative.reset();
    unit.lastResult = "shown";
    Post(0, [this, format, id] {
        if (format == AdFormat::Interstitial) onInterstitialHidden.Invoke(id);
        if (format == AdFormat::Rewarded) onRewardedHidden.Invoke(id);
    });
}

// ---- Debugger and switches --------------------------------------------------------------------

void AdsSdk::SetFillRate(double rate) {
    // Clamped so that the debugger's percentage stays between 0 and 100; it applies to loads
    // started from now on.
    settings_.fillRate = std::clamp(rate, 0.0, 1.0);
}

void AdsSdk::SetDisplayFailureRate(double rate) {
    settings_.displayFailureRate = std::clamp(rate, 0.0, 1.0);
}

bool AdsSdk::IsMediationDebuggerShowing() const {
    return screen_ && screen_->debugger.root;
}

void AdsSdk::ShowMediationDebugger() {
    if (IsMediationDebuggerShowing()) return;
    // Host() comes before the check of screen_, since creating a new host resets it.
    Engine::GameObject& canvas = Host().gameObject();
    if (!screen_) screen_ = std::make_unique<Screen>();
    auto insets = Insets(*canvas.GetComponent<Engine::Canvas>());
    screen_->debugger = detail::BuildDebugger(
        canvas, content_.style, insets.second,
        [this] {
            // 100% -> 50% -> 0% -> 100%
            SetFillRate(settings_.fillRate > 0.75 ? 0.5 : settings_.fillRate > 0.25 ? 0.0 : 1.0);
        },
        [this] { SetDisplayFailureRate(settings_.displayFailureRate > 0 ? 0.0 : 1.0); },
        [this] {
            // The handler tests screen_ again because a new host may have dropped it since the
            // panel was built.
            if (screen_ && screen_->debugger.root) Engine::Destroy(*screen_->debugger.root.Get());
            if (screen_) screen_->debugger = {};
        });
    Refresh();
}

// ---- The clock --------------------------------------------------------------------------------

void AdsSdk::Tick() {
    const double now = Engine::Time::unscaledTime();
    const std::int64_t frame = Engine::Time::frameCount();
    // What is due now, in the order it was posted; what it posts waits for a later frame.
    std::vector<Pending> due;
    // Due actions are moved to a local list first, because running one may call Post and grow
    // pending_ during the loop. They run in posting order, not by due time: delays of 0.5 and 0.2
    // seconds that fall due in the same tick run in the order they were queued. The small
    // tolerance absorbs rounding in the time sum.
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].frame < frame && pending_[i].due <= now + 1e-9) {
            due.push_back(std::move(pending_[i]));
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (Pending& p : due)
        p.action();
    // Comes after the actions so that a view built by one of them is sized and filled in the same
    // frame.
    Refresh();
}

// Recomputes everything visible from the current time and state instead of adding up steps, so it
// can run more than once in a frame, as it does after an ad or the debugger opens.
void AdsSdk::Refresh() {
    const double now = Engine::Time::unscaledTime();
    // Banners follow the canvas's width (a window resized, a phone turned).
    if (AdsSdkHost* host = host_.Get()) {
        const float width = host->gameObject().rectTransform().rect().width;
        for (auto& [key, unit] : units_)
            if (Engine::GameObject* strip = unit->view.strip.Get())
                detail::FitToWidth(*strip, width, 1080.0f);
        if (screen_ && screen_->debugger.root)
            detail::FitToWidth(*screen_->debugger.root.Get(), width, 960.0f);
    }
    if (IsFullscreenAdShowing()) {
        detail::FullscreenView& v = screen_->view;
        const double elapsed = now - screen_->shownAt;
        // Fades in over kFadeSeconds: 0.1 s after showing, alpha is 0.4.
        v.group->alpha = static_cast<float>(std::clamp(elapsed / kFadeSeconds, 0.0, 1.0));
        if (screen_->format == AdFormat::Interstitial) {
            double left = settings_.interstitialCloseAfterSeconds - elapsed;
            if (left > 0) {
                // Rounds up so that the countdown doesn't show 0 while time is left: 4.2 s reads
                // as 5. The subtracted sliver keeps a rounding error just above 3 from reading as
                // 4.
                v.countdownText->text = std::to_string(static_cast<int>(std::ceil(left - 1e-9)));
            } else {
                if (v.countdown) v.countdown->SetActive(false);
                v.close->SetActive(true);
            }
        } else {
            // The floor avoids dividing 0 by 0 in the first frame when the rewarded time is set to
            // 0.
            const double length = std::max(settings_.rewardedSeconds, 1e-6);
            const float progress = static_cast<float>(std::clamp(elapsed / length, 0.0, 1.0));
            v.progressFill->rectTransform().sizeDelta.x = v.progressWidth * progress;
            if (v.animator) v.animator(progress);
            AdTexts texts = Texts();
            if (progress < 1.0f) {
                int left = static_cast<int>(std::ceil(settings_.rewardedSeconds - elapsed - 1e-9));
                v.progressText->text = WithNumber(texts.rewardIn, left);
            } else {
                v.progressText->text = texts.rewardGranted;
                // This branch is reached in each frame after the bar is full, so the flag limits
                // the reward to one per showing. The reward is queued before any later close can
                // queue its hidden event, so the game hears of the reward first.
                if (!screen_->rewardGranted) {
                    screen_->rewardGranted = true;
                    const std::string id = screen_->id;
                    AdReward reward{settings_.rewardLabel, settings_.rewardAmount};
                    Post(0, [this, id, reward] { onRewardReceived.Invoke(id, reward); });
                }
            }
        }
    }

    if (IsMediationDebuggerShowing()) {
        detail::DebuggerView& d = screen_->debugger;
        std::string lines = std::string("SDK: ") +
                            (initialized_    ? "initialised"
                             : initializing_ ? "initialising"
                                             : "not initialised") +
                            "\nSDK key: " + (settings_.sdkKey.empty() ? "missing" : "set") +
                            "\nPersonalised ads: " +
                            (!consent_   ? "not asked"
                             : *consent_ ? "allowed"
                                         : "declined") +
                            "\nLoad latency: " + Seconds(settings_.loadLatencySeconds);
        for (const auto& [key, unit] : units_)
            lines += std::string("\n") + FormatName(key.first) + " " + key.second + ": " +
                     unit->lastResult;
        d.lines->text = lines;
        d.fillLabel->text = "Fill " + Percent(settings_.fillRate);
        d.failuresLabel->text =
            std::string("Display ") + (settings_.displayFailureRate > 0 ? "fails" : "works");
    }
}

}  // namespace Platform
