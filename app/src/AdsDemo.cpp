/*
 * Lets someone try each ad format by hand and see what came of it. BuildAdsDemo adds the AdsDemo
 * component to the section and connects the buttons to its methods, which pass the request to the
 * advertising controller. Results arrive by two routes: the methods ask the SDK about its state
 * right after the request, and the SDK's events, subscribed to in Awake, report what happens
 * later. Nearly all of it ends in Note, which writes the log and the status line.
 */
#include "AdsDemo.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Sounds.h"
#include "Theme.h"
#include "UiKit.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/ButtonSound.h"
#include "platform/ads/AdsSdk.h"
#include "services/ads/ADSController.h"

namespace Linkwell {

namespace {

using Engine::GameObject;
using Hollowpine::Linkwell::ADSController;
using Platform::AdsSdk;
using namespace UiKit;

/// Calls the ads up through the advertising controller and says on screen and in the log what
/// happened and what the SDK reported since.
class AdsDemo : public Engine::Component {
public:
    // Set by BuildAdsDemo once the component exists. Until then Note only writes to the log.
    Engine::WeakRef<Engine::Text> status;

    void Awake() override {
        AdsSdk& sdk = AdsSdk::Shared();
        // Builds a handler that accepts whatever arguments an event passes and ignores them, so
        // one helper suits events of different signatures.
        auto note = [this](std::string line) { return [this, line](auto&&...) { Note(line); }; };
        // For events that carry a string and an error: error code 3 turns "Banner: no ad" into
        // "Banner: no ad (3)".
        auto failed = [this](std::string what) {
            return [this, what](std::string, Platform::AdError e) {
                Note(what + " (" + std::to_string(e.code) + ")");
            };
        };
        Listen(sdk.onBannerLoaded, note("Banner: loaded"));
        Listen(sdk.onBannerLoadFailed, failed("Banner: no ad"));
        Listen(sdk.onBannerExpanded, note("Banner: tapped"));
        Listen(sdk.onInterstitialLoaded, note("Interstitial: ready"));
        Listen(sdk.onInterstitialLoadFailed, failed("Interstitial: no ad"));
        Listen(sdk.onInterstitialDisplayFailed, failed("Interstitial: could not be shown"));
        Listen(sdk.onInterstitialHidden, note("Interstitial: closed"));
        Listen(sdk.onRewardedLoaded, note("Rewarded video: ready"));
        Listen(sdk.onRewardedLoadFailed, failed("Rewarded video: no ad"));
        Listen(sdk.onRewardedDisplayFailed, failed("Rewarded video: could not be shown"));
        // The reward line stays on screen; the log says the video was closed.
        Listen(sdk.onRewardedHidden,
               [](std::string) { Engine::Log::Info("[AdsDemo] Rewarded video: closed"); });
    }

    void OnDestroy() override {
        // The handlers hold a plain pointer to this component while the SDK is shared, so they
        // must be gone before the component is.
        for (auto& remove : subscriptions_)
            remove();
        subscriptions_.clear();
    }

    void ToggleBanner() {
        ADSController* ads = Controller();
        if (!ads) return;
        // Flipped only after a controller was found, so a press without one does not change what
        // the next press does. It records what was asked for, not what is visible.
        bannerWanted_ = !bannerWanted_;
        if (bannerWanted_) {
            ads->ShowBanner();
            // A banner that is not up straight after the request is reported as loading; the SDK's
            // events then tell how the load ended.
            const bool showing = AdsSdk::Shared().IsBannerShowing(ads->bannerAdUnitId());
            Note(showing ? "Banner: on screen" : "Banner: loading");
        } else {
            ads->HideBanner();
            Note("Banner: hidden");
        }
    }

    /// As a level start asks: shown when one is loaded and the interval has passed.
    void ShowInterstitial() {
        ADSController* ads = Controller();
        if (!ads) return;
        AdsSdk& sdk = AdsSdk::Shared();
        // Read before ShowInter, since showing the ad may change the answer. If nothing appears
        // afterwards, it tells the two cases apart: an ad was ready but held back by the interval,
        // or there was none to show.
        const bool ready = sdk.IsInterstitialReady(ads->interstitialAdUnitId());
        ads->ShowInter();
        if (sdk.IsFullscreenAdShowing())
            Note("Interstitial: on screen");
        else
            Note(ready ? "Interstitial: not yet, the interval has not passed"
                       : "Interstitial: none loaded yet");
    }

    /// As the reward button asks: the reward is logged when the video grants it.
    void ShowRewarded() {
        ADSController* ads = Controller();
        if (!ads) return;
        // The callbacks may run after the section has been destroyed, so they hold a weak
        // reference instead of this.
        Engine::WeakRef<AdsDemo> self(this);
        ads->ShowRewardedVideo(
            [self] {
                if (AdsDemo* demo = self.Get()) demo->Note("Rewarded video: reward granted");
            },
            [self] {
                if (AdsDemo* demo = self.Get()) demo->Note("Rewarded video: none loaded");
            });
        // There is no message for the other case here, because the second callback reports that
        // none was loaded.
        if (AdsSdk::Shared().IsFullscreenAdShowing()) Note("Rewarded video: on screen");
    }

private:
    // The event is kept by reference and has to outlive this component. Wrapping the removal in a
    // function without arguments lets one list hold subscriptions to events of different types.
    template <class Event, class Handler>
    void Listen(Event& event, Handler handler) {
        const int token = event.AddListener(std::move(handler));
        subscriptions_.push_back([&event, token] { event.RemoveListener(token); });
    }

    // Looked up on every press, so a controller that appears or goes away later is noticed. On
    // null the message has already been given and callers just return.
    ADSController* Controller() {
        if (ADSController::Exists()) return ADSController::Instance();
        Note("Ads: no advertising controller in the scene");
        return nullptr;
    }

    void Note(std::string line) {
        // The log comes first because the next line moves the text away.
        Engine::Log::Info("[AdsDemo] " + line);
        if (Engine::Text* text = status.Get()) text->text = std::move(line);
    }

    std::vector<std::function<void()>> subscriptions_;
    bool bannerWanted_ = false;
};

}  // namespace

std::function<void(float)> BuildAdsDemo(GameObject& section) {
    auto& demo = section.AddComponent<AdsDemo>();
    struct Entry {
        const char* name;
        const char* caption;
        // Null marks the button that opens the SDK's debugger, which needs neither the component
        // nor a controller.
        void (AdsDemo::*action)();
    };
    const Entry entries[] = {
        {"AdsBannerButton", "Banner", &AdsDemo::ToggleBanner},
        {"AdsInterstitialButton", "Interstitial", &AdsDemo::ShowInterstitial},
        {"AdsRewardedButton", "Rewarded video", &AdsDemo::ShowRewarded},
        {"AdsDebuggerButton", "Ad debugger", nullptr},
    };
    Engine::WeakRef<AdsDemo> target(demo);
    std::vector<Engine::WeakRef<GameObject>> buttons;
    for (const Entry& e : entries) {
        // All buttons start at the same position; the returned layout function spreads them out,
        // so the caller has to run it before the section looks right.
        Engine::Button& b =
            TextButton(section, e.name, {0, 1}, {0, 0}, {480, Theme::TouchTarget}, e.caption);
        b.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
        // Copied out of the entry because the click handler outlives this local table.
        auto action = e.action;
        b.onClick.AddListener([target, action] {
            if (!action) {
                AdsSdk::Shared().ShowMediationDebugger();
                return;
            }
            if (AdsDemo* d = target.Get()) (d->*action)();
        });
        buttons.emplace_back(b.gameObject());
    }
    // Sits at -384, just under the 84 units at the top and two button rows of 150. These numbers
    // must match those passed to TwoColumns below.
    GameObject& line = Place("AdsStatus", section, {0, 1}, {0, -84 - 2 * 150.0f}, {1000, 60});
    demo.status = &AddText(line, "Ads: starting", 34, Theme::TextSecondary);

    // Two buttons a row across the column, the status line below them.
    Engine::WeakRef<GameObject> status(line);
    // Captures weak references by value, so it can be called for every new width, even after some
    // of the objects are gone.
    return [buttons, status](float inner) {
        TwoColumns(buttons, inner, 84.0f, 150.0f);
        if (GameObject* o = status.Get()) o->rectTransform().sizeDelta.x = inner;
    };
}

}  // namespace Linkwell
