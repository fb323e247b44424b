#include "AdsDemo.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AdContent.h"
#include "Sounds.h"
#include "Theme.h"
#include "UiKit.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/ButtonSound.h"
#include "platform/ads/AdsSdk.h"
#include "progression/Catalogue.h"

namespace Linkwell {

namespace {

using Engine::GameObject;
using Platform::AdsSdk;
using namespace UiKit;

/// Says on screen and in the log what the SDK reported, and reloads what was used up.
class AdsDemo : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> status;
    Platform::AdUnitIds units;

    void Awake() override {
        AdsSdk& sdk = AdsSdk::Shared();
        auto note = [this](std::string line) { Note(std::move(line)); };
        auto error = [](const std::string& what, const Platform::AdError& e) {
            return what + " (" + std::to_string(e.code) + ")";
        };
        tokens_.init = sdk.onSdkInitialized.AddListener([this, &sdk] {
            Note("SDK initialised");
            sdk.LoadInterstitial(units.interstitial);
            sdk.LoadRewardedAd(units.rewarded);
        });
        tokens_.bannerLoaded =
            sdk.onBannerLoaded.AddListener([note](std::string) { note("Banner: loaded"); });
        tokens_.bannerFailed = sdk.onBannerLoadFailed.AddListener(
            [note, error](std::string, Platform::AdError e) { note(error("Banner: no ad", e)); });
        tokens_.bannerExpanded =
            sdk.onBannerExpanded.AddListener([note](std::string) { note("Banner: tapped"); });
        tokens_.interLoaded = sdk.onInterstitialLoaded.AddListener(
            [note](std::string) { note("Interstitial: ready"); });
        tokens_.interFailed = sdk.onInterstitialLoadFailed.AddListener(
            [note, error](std::string, Platform::AdError e) {
                note(error("Interstitial: no ad", e));
            });
        tokens_.interDisplayFailed = sdk.onInterstitialDisplayFailed.AddListener(
            [this, note, error, &sdk](std::string, Platform::AdError e) {
                note(error("Interstitial: could not be shown", e));
                sdk.LoadInterstitial(units.interstitial);
            });
        tokens_.interHidden = sdk.onInterstitialHidden.AddListener([this, note, &sdk](std::string) {
            note("Interstitial: closed");
            sdk.LoadInterstitial(units.interstitial);
        });
        tokens_.rewardedLoaded = sdk.onRewardedLoaded.AddListener(
            [note](std::string) { note("Rewarded video: ready"); });
        tokens_.rewardedFailed =
            sdk.onRewardedLoadFailed.AddListener([note, error](std::string, Platform::AdError e) {
                note(error("Rewarded video: no ad", e));
            });
        tokens_.rewardedDisplayFailed = sdk.onRewardedDisplayFailed.AddListener(
            [this, note, error, &sdk](std::string, Platform::AdError e) {
                note(error("Rewarded video: could not be shown", e));
                sdk.LoadRewardedAd(units.rewarded);
            });
        tokens_.reward =
            sdk.onRewardReceived.AddListener([note](std::string, Platform::AdReward r) {
                note("Rewarded video: reward granted (" + r.label + " x" +
                     std::to_string(r.amount) + ")");
            });
        tokens_.rewardedHidden = sdk.onRewardedHidden.AddListener([this, &sdk](std::string) {
            // The reward line stays on screen; the log says the video was closed.
            Engine::Log::Info("[AdsDemo] Rewarded video: closed");
            sdk.LoadRewardedAd(units.rewarded);
        });
    }

    void OnDestroy() override {
        AdsSdk& sdk = AdsSdk::Shared();
        sdk.onSdkInitialized.RemoveListener(tokens_.init);
        sdk.onBannerLoaded.RemoveListener(tokens_.bannerLoaded);
        sdk.onBannerLoadFailed.RemoveListener(tokens_.bannerFailed);
        sdk.onBannerExpanded.RemoveListener(tokens_.bannerExpanded);
        sdk.onInterstitialLoaded.RemoveListener(tokens_.interLoaded);
        sdk.onInterstitialLoadFailed.RemoveListener(tokens_.interFailed);
        sdk.onInterstitialDisplayFailed.RemoveListener(tokens_.interDisplayFailed);
        sdk.onInterstitialHidden.RemoveListener(tokens_.interHidden);
        sdk.onRewardedLoaded.RemoveListener(tokens_.rewardedLoaded);
        sdk.onRewardedLoadFailed.RemoveListener(tokens_.rewardedFailed);
        sdk.onRewardedDisplayFailed.RemoveListener(tokens_.rewardedDisplayFailed);
        sdk.onRewardReceived.RemoveListener(tokens_.reward);
        sdk.onRewardedHidden.RemoveListener(tokens_.rewardedHidden);
    }

    void ToggleBanner() {
        AdsSdk& sdk = AdsSdk::Shared();
        if (!bannerCreated_) {
            bannerCreated_ = true;
            sdk.CreateBanner(units.banner, Platform::BannerPosition::BottomCenter);
            sdk.SetBannerBackgroundColor(units.banner, Engine::Color::White());
        }
        bannerWanted_ = !bannerWanted_;
        if (bannerWanted_) {
            sdk.ShowBanner(units.banner);
            if (!sdk.IsBannerShowing(units.banner)) Note("Banner: loading");
        } else {
            sdk.HideBanner(units.banner);
            Note("Banner: hidden");
        }
    }

    void ShowInterstitial() { ShowFullscreen(false); }
    void ShowRewarded() { ShowFullscreen(true); }

private:
    void ShowFullscreen(bool rewarded) {
        AdsSdk& sdk = AdsSdk::Shared();
        const std::string& unit = rewarded ? units.rewarded : units.interstitial;
        const std::string name = rewarded ? "Rewarded video" : "Interstitial";
        if (rewarded ? sdk.IsRewardedAdReady(unit) : sdk.IsInterstitialReady(unit)) {
            rewarded ? sdk.ShowRewardedAd(unit) : sdk.ShowInterstitial(unit);
            Note(name + ": on screen");
        } else {
            Note(name + ": loading, try again in a moment");
            rewarded ? sdk.LoadRewardedAd(unit) : sdk.LoadInterstitial(unit);
        }
    }

    void Note(std::string line) {
        Engine::Log::Info("[AdsDemo] " + line);
        if (Engine::Text* text = status.Get()) text->text = std::move(line);
    }

    struct Tokens {
        int init = 0, bannerLoaded = 0, bannerFailed = 0, bannerExpanded = 0;
        int interLoaded = 0, interFailed = 0, interDisplayFailed = 0, interHidden = 0;
        int rewardedLoaded = 0, rewardedFailed = 0, rewardedDisplayFailed = 0, reward = 0;
        int rewardedHidden = 0;
    } tokens_;
    bool bannerCreated_ = false;
    bool bannerWanted_ = false;
};

Platform::AdsSettings LoadAdsSettings() {
    std::optional<Engine::TextAsset> asset = Engine::Resources::LoadText("ads.json");
    if (!asset) return {};
    return Platform::AdsSettings::Parse(asset->text, asset->path);
}

}  // namespace

std::function<void(float)> BuildAdsDemo(GameObject& section) {
    Platform::AdsSettings settings = LoadAdsSettings();
    AdsSdk& sdk = AdsSdk::Shared();
    Platform::AdUnitIds units = settings.UnitsFor("Android");
    const std::string key = settings.sdkKey;
    sdk.Configure(std::move(settings),
                  GameAdContent(PacksOf(Hollowpine::Linkwell::Catalogue::Load())));

    auto& demo = section.AddComponent<AdsDemo>();
    demo.units = units;
    struct Entry {
        const char* name;
        const char* caption;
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
        Engine::Button& b =
            TextButton(section, e.name, {0, 1}, {0, 0}, {480, Theme::TouchTarget}, e.caption);
        b.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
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
    GameObject& line = Place("AdsStatus", section, {0, 1}, {0, -84 - 2 * 150.0f}, {1000, 60});
    demo.status = &AddText(line, "Ads: starting", 34, Theme::TextSecondary);

    // As the advertising controller will: the key, then initialisation.
    sdk.SetSdkKey(key);
    sdk.InitializeSdk();
    if (sdk.IsInitialized()) {  // a scene built again in the same run
        sdk.LoadInterstitial(units.interstitial);
        sdk.LoadRewardedAd(units.rewarded);
    }

    // Two buttons a row across the column, the status line below them.
    Engine::WeakRef<GameObject> status(line);
    return [buttons, status](float inner) {
        TwoColumns(buttons, inner, 84.0f, 150.0f);
        if (GameObject* o = status.Get()) o->rectTransform().sizeDelta.x = inner;
    };
}

}  // namespace Linkwell
