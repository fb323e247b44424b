// The advertising controller over the ad SDK in its seeded form, with a clock of its own for the
// local time: start-up and the banner, the interstitial cadence (the first at once, the 40-second
// skip line, interval 0, remote values beyond 32 bits fetched from a real server), the doubling
// retry delay with its ceiling, the two alerts when no rewarded video is loaded, the reward
// callback run once, and the consent question asked once and remembered across a restart.

#include "services/ads/ADSController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "JsonLines.h"
#include "LocalHttpServer.h"
#include "NetworkTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "framework/PopupManager.h"
#include "framework/SaveManager.h"
#include "localization/Localization.h"
#include "localization/LozalizationService.h"
#include "platform/ads/AdsSdk.h"
#include "services/dialogs/AndroidNativeUI.h"
#include "services/network/InternetConnectionManager.h"
#include "services/network/RemoteConfig.h"

namespace {

using Engine::GameObject;
using Hollowpine::Popup;
using Hollowpine::PopupManager;
using Hollowpine::Linkwell::ADSController;
using Hollowpine::Linkwell::InternetConnectionManager;
using Hollowpine::Linkwell::RemoteConfig;
using std::chrono::system_clock;

constexpr const char* kKey = "sim-key-Zq81Lm4Vx7";
constexpr const char* kInter = "and-inter";
constexpr const char* kRewarded = "and-rewarded";
constexpr const char* kTag = "[AdsSdkCallbacks] ";

/// A dialog plug-in that keeps what it was asked to show.
class AlertRecorder : public Platform::NativeClass {
public:
    std::vector<std::vector<std::string>> dialogs;
    bool CallStatic(const std::string& method, const std::vector<std::string>& args) override {
        if (method == "ShowDialog") dialogs.push_back(args);
        return true;
    }
};

/// One tape of what the controller did, in order: "event <name>" for each analytics event,
/// "log <line>" for each log line, each with the game time it happened at.
struct Tape {
    struct Entry {
        std::string text;
        double time;
    };
    std::vector<Entry> entries;

    int Count(const std::string& text) const {
        int n = 0;
        for (const Entry& e : entries)
            n += e.text == text;
        return n;
    }
    int CountStarting(const std::string& start) const {
        int n = 0;
        for (const Entry& e : entries)
            n += e.text.rfind(start, 0) == 0;
        return n;
    }
    /// Times of the entries that begin with `start`.
    std::vector<double> Times(const std::string& start) const {
        std::vector<double> out;
        for (const Entry& e : entries)
            if (e.text.rfind(start, 0) == 0) out.push_back(e.time);
        return out;
    }
    /// Position of the first entry beginning with `start`; -1 when none.
    int IndexOf(const std::string& start) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].text.rfind(start, 0) == 0) return static_cast<int>(i);
        return -1;
    }
};

class TapeProvider : public Tarnwick::IAnalytics {
public:
    explicit TapeProvider(Tape& tape) : tape_(tape) {}
    void SendCustomEvent(const std::string& name, const Tarnwick::EventParams*) override {
        tape_.entries.push_back({"event " + name, Engine::Time::time()});
    }
    void OnMinimized(bool) override {}

private:
    Tape& tape_;
};

class ADSControllerTest : public LinkwellTest::NetworkTest {
protected:
    void SetUp() override {
        setenv("LINKWELL_LOOPBACK_ONLY", "1", 1);  // the probe's own sites stay out of reach
        NetworkTest::SetUp();
        LinkwellTest::ResetAnalytics();
        Tarnwick::Analytics::RegisterProvider(std::make_shared<TapeProvider>(tape));
        logToken = Engine::Log::Subscribe(
            [this](Engine::LogType, const std::string& message, const std::string&) {
                tape.entries.push_back({"log " + message, Engine::Time::time()});
            });
        Hollowpine::Localization::Instance() = Hollowpine::Localization();
        Hollowpine::LozalizationService::UseEngineResources();
        Hollowpine::Localization::Instance().Load();
        Hollowpine::Linkwell::AndroidNativeUI::Plugin::Reset();
        Platform::NativePlugins::Register(
            Hollowpine::Linkwell::AndroidNativeUI::Plugin::CLASS_NAME(), alerts);
        UseRemoteValue(std::nullopt);
    }

    void TearDown() override {
        runtime.reset();  // the controller goes before its SDK
        sdk.reset();
        Engine::Log::Unsubscribe(logToken);
        Platform::NativePlugins::Unregister(
            Hollowpine::Linkwell::AndroidNativeUI::Plugin::CLASS_NAME());
        Hollowpine::Linkwell::AndroidNativeUI::Plugin::Reset();
        RemoteConfig::UseService(nullptr);
        LinkwellTest::ResetAnalytics();
        Hollowpine::Localization::Instance() = Hollowpine::Localization();
        NetworkTest::TearDown();
    }

    Platform::AdsSettings Settings() const {
        Platform::AdsSettings s;
        s.initLatencySeconds = 0.5;
        s.loadLatencySeconds = 1.0;
        s.fillRate = fillRate;
        s.interstitialCloseAfterSeconds = 1.0;
        s.rewardedSeconds = 2.0;
        s.seed = 7;
        return s;
    }

    /// A scene with the managers the controller works with, and the controller (not started).
    ADSController& Scene() {
        GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        GameObject::Create("SaveManager").AddComponent<Hollowpine::SaveManager>();
        auto& probe = GameObject::Create("InternetConnectionManager")
                          .AddComponent<InternetConnectionManager>();
        if (!site.empty()) {
            probe.siteA = site;
            probe.siteB = site;
        }
        if (withConsentPopup) {
            auto& popups = GameObject::Create("PopupManager").AddComponent<PopupManager>();
            GameObject& o = GameObject::Create("ConsentPopup");
            consentPopup = &o.AddComponent<Popup>();
            consentPopup->animDuration = 0.1f;
            popups.AddPopup(ADSController::ConsentPopupId, *consentPopup);
        }
        Platform::AdContentSource content;
        content.creative = [](Platform::AdFormat, int serial) {
            Platform::AdCreative c;
            c.headline = "Try pack " + std::to_string(serial);
            c.callToAction = "Play";
            return std::optional<Platform::AdCreative>(c);
        };
        sdk = std::make_unique<Platform::AdsSdk>(Settings(), content);
        auto& ads = GameObject::Create("ADSController").AddComponent<ADSController>(*sdk, [this] {
            return now;
        });
        ads.SDK_KEY = kKey;
        ads.adsData = {{"IOS", "ios-inter", "ios-rewarded", "ios-banner"},
                       {"Android", kInter, kRewarded, "and-banner"}};
        return ads;
    }

    /// The scene with its first frame run and every format loaded.
    ADSController& Started() {
        ADSController& ads = Scene();
        Seconds(1.6);
        return ads;
    }

    /// The interval comes from a real fetch of this document's value (none: the default).
    void UseRemoteValue(const std::optional<std::string>& value) {
        if (!value) {
            RemoteConfig::UseService(std::make_shared<Platform::RemoteConfigService>(
                Platform::RemoteConfigSettings{}, std::make_shared<Platform::HttpClient>()));
            return;
        }
        server = std::make_unique<LinkwellTest::LocalHttpServer>();
        server->Serve("/config.json", 200, "{\"inter_time_interval\": " + *value + "}",
                      "application/json");
        server->Start();
        RemoteConfig::UseService(std::make_shared<Platform::RemoteConfigService>(
            Platform::RemoteConfigSettings{server->Url("/config.json"), ""},
            std::make_shared<Platform::HttpClient>()));
    }

    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }

    /// Taps the full-screen ad's close button the way a finger does.
    void CloseAd() {
        TapObject("AdClose");
        Frames(1);  // the SDK reports it hidden in the next frame
    }

    double fillRate = 1.0;
    bool withConsentPopup = false;
    /// The probe's two sites; empty: those of the settings file, out of reach in tests.
    std::string site;
    Popup* consentPopup = nullptr;
    system_clock::time_point now = system_clock::from_time_t(1'750'000'000);
    Tape tape;
    int logToken = 0;
    std::shared_ptr<AlertRecorder> alerts = std::make_shared<AlertRecorder>();
    std::unique_ptr<LinkwellTest::LocalHttpServer> server;
    std::unique_ptr<Platform::AdsSdk> sdk;
};

TEST_F(ADSControllerTest, StartsTheSdkLoadsEveryFormatOnTheAndroidUnitsAndReportsEachStep) {
    ADSController& ads = Scene();
    ads.ShowBanner();  // before anything has loaded: still reported
    EXPECT_EQ(tape.Count("event ads_banner_showed"), 1);
    EXPECT_EQ(tape.Count("log ShowBanner()"), 1);
    ads.platform = Hollowpine::Linkwell::CurrentPlatform::IOS;  // the first frame sets Android
    Frames(1);
    EXPECT_EQ(ads.platform, Hollowpine::Linkwell::CurrentPlatform::Android);
    EXPECT_FALSE(sdk->IsInitialized()) << "the SDK takes its time";
    Seconds(1.6);

    const std::string time = " System time " + ADSController::LocalTimeText(now);
    // Loads in the order the start-up asks for them, each event before its line.
    const std::vector<std::string> inOrder = {
        "event ads_interstitial_loading_started",
        std::string("log ") + kTag + "Try LoadInter ",
        "event ads_rewarded_loading_started",
        std::string("log ") + kTag + "Try LoadRewardedVideo ",
        "event ads_banner_loading_started",
        std::string("log ") + kTag + "Try LoadBanner ",
        std::string("log ") + kTag + "Inter Loaded " + kInter + time,
        "event ads_interstitial_loading_loaded",
        std::string("log ") + kTag + "OnRewardedAdLoadedEvent " + kRewarded + time,
        "event ads_rewarded_loading_loaded",
        std::string("log ") + kTag + "Banner Loaded" + time,
        "event ads_banner_loaded",
    };
    int last = -1;
    for (const std::string& entry : inOrder) {
        const int at = tape.IndexOf(entry);
        EXPECT_GT(at, last) << entry;
        last = at;
    }
    EXPECT_TRUE(sdk->IsInterstitialReady(kInter));
    EXPECT_TRUE(sdk->IsRewardedAdReady(kRewarded));
    EXPECT_TRUE(sdk->IsBannerShowing("and-banner")) << "asked for before it loaded";
    for (const auto& e : tape.entries)
        EXPECT_EQ(e.text.find(kKey), std::string::npos) << e.text;

    ads.HideBanner();
    EXPECT_FALSE(sdk->IsBannerShowing("and-banner"));
    EXPECT_EQ(tape.Count("log HideBanner()"), 1);
}

struct CadenceCase {
    const char* what;
    std::optional<std::string> remote;  // the fetched "inter_time_interval"; none: no fetch
    double gapSeconds;                  // local time between the two requests
    bool secondShown;
    const char* skipLine;  // when held back
};

TEST_F(ADSControllerTest, TheFirstInterstitialComesAtOnceAndTheNextWaitsForTheInterval) {
    const char* const forever = "Skip interstitial: 24855.03:13:57.0000000";  // INT_MAX s - 10 s
    const CadenceCase cases[] = {
        {"default 60, 20 s later", std::nullopt, 20, false, "Skip interstitial: 00:00:40.0000000"},
        {"default 60, 20.25 s later", std::nullopt, 20.25, false,
         "Skip interstitial: 00:00:39.7500000"},
        {"default 60, 60 s later", std::nullopt, 60, true, nullptr},
        {"interval 0, at once", "0", 0, true, nullptr},
        {"interval 30, 20 s later", "30", 20, false, "Skip interstitial: 00:00:10.0000000"},
        {"2^32 + 5 (5 when cut to 32 bits)", "4294967301", 10, false, forever},
        {"2^31 (negative when cut to 32 bits)", "2147483648", 10, false, forever},
        {"a negative interval reads as the default", "-5", 10, false,
         "Skip interstitial: 00:00:50.0000000"},
    };
    for (const CadenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        tape.entries.clear();
        UseRemoteValue(c.remote);
        ADSController& ads = Started();
        if (c.remote) {
            ads.StartRoutine(RemoteConfig::FetchDataAsync());
            ASSERT_TRUE(FramesUntil(
                [this] { return tape.Count("log [Remote Config] Fetch completed.") == 1; }));
        }

        ads.ShowInter();  // the first of the run, whatever the interval
        EXPECT_TRUE(sdk->IsFullscreenAdShowing());
        EXPECT_EQ(tape.Count("event ads_interstitial_showed"), 1);
        Seconds(1.1);
        CloseAd();
        EXPECT_EQ(tape.Count("event ads_interstitial_closed"), 1);
        Seconds(1.1);  // reloaded at once
        ASSERT_TRUE(sdk->IsInterstitialReady(kInter));

        now += std::chrono::duration_cast<system_clock::duration>(
            std::chrono::duration<double>(c.gapSeconds));
        ads.ShowInter();
        EXPECT_EQ(sdk->IsFullscreenAdShowing(), c.secondShown);
        EXPECT_EQ(tape.Count("event ads_interstitial_showed"), c.secondShown ? 2 : 1);
        EXPECT_EQ(tape.CountStarting("log Skip interstitial: "), c.secondShown ? 0 : 1);
        if (c.skipLine) {
            EXPECT_EQ(tape.Count(std::string("log ") + c.skipLine), 1);
        }
        runtime.reset();
        sdk.reset();
        server.reset();
    }
}

TEST_F(ADSControllerTest, WithNothingLoadedAnInterstitialRequestDoesNothingAtAll) {
    ADSController& ads = Scene();
    Frames(1);
    const size_t before = tape.entries.size();
    ads.ShowInter();
    EXPECT_EQ(tape.entries.size(), before) << "no line, no event, no load";
    EXPECT_FALSE(sdk->IsFullscreenAdShowing());
}

TEST_F(ADSControllerTest, FailedLoadsRetryAfterTwoFourEightSecondsAndFromTwoAgainAfterAFill) {
    fillRate = 0;
    ADSController& ads = Scene();
    Seconds(9);  // tries at 0.5, 3.5 and 8.5 s; failures at 1.5 and 4.5 s
    const std::string inter = std::string("log ") + kTag + "Try LoadInter ";
    const std::string rewarded = std::string("log ") + kTag + "Try LoadRewardedVideo ";
    for (const std::string& format : {inter, rewarded}) {
        SCOPED_TRACE(format);
        std::vector<double> tries = tape.Times(format);
        ASSERT_EQ(tries.size(), 3u);
        // A load takes 1 s to fail, then the delay: 2 s, then 4 s.
        EXPECT_NEAR(tries[1] - tries[0], 1 + 2, 0.05);
        EXPECT_NEAR(tries[2] - tries[1], 1 + 4, 0.05);
    }
    EXPECT_EQ(ads.retryAttemptInter, 2);
    Seconds(1.2);  // the third failure, at 9.5 s: the next try comes 8 s later
    EXPECT_EQ(ads.retryAttemptInter, 3);
    EXPECT_EQ(ads.retryAttemptRew, 3);
    // The failure's event comes before its line for interstitials.
    const int failedEvent = tape.IndexOf("event ads_interstitial_loading_failed");
    EXPECT_LT(failedEvent, tape.IndexOf(std::string("log ") + kTag + "Inter Failed " + kInter +
                                        " 204 System time "));
    EXPECT_GE(failedEvent, 0);

    sdk->SetFillRate(1);
    Seconds(8.5);
    EXPECT_EQ(tape.Times(inter).size(), 4u);
    EXPECT_NEAR(tape.Times(inter)[3] - tape.Times(inter)[2], 1 + 8, 0.05);
    ASSERT_TRUE(sdk->IsInterstitialReady(kInter));
    EXPECT_EQ(ads.retryAttemptInter, 0) << "a load that fills starts the count again";
    EXPECT_EQ(ads.retryAttemptRew, 0);

    // The next failure waits 2 s again: the ad fails to display (reloaded at once) and the
    // reload finds nothing.
    sdk->SetFillRate(0);
    sdk->SetDisplayFailureRate(1);
    ads.ShowInter();
    Frames(2);
    EXPECT_EQ(tape.Count(std::string("log ") + kTag + "InterstitialFailedToDisplayEvent " + kInter +
                         " 2003 System time " + ADSController::LocalTimeText(now)),
              1);
    Seconds(1 + 2 + 0.1);
    std::vector<double> tries = tape.Times(inter);
    ASSERT_EQ(tries.size(), 6u);
    EXPECT_NEAR(tries[5] - tries[4], 1 + 2, 0.05);
}

TEST_F(ADSControllerTest, TheRetryDelayStopsGrowingAtItsCeiling) {
    struct Case {
        int attempt, ceiling, delay;
    };
    const Case cases[] = {{1, 64, 2},
                          {2, 64, 4},
                          {3, 64, 8},
                          {6, 64, 64},
                          {7, 64, 64},
                          {31, 64, 64},
                          {INT_MAX, 64, 64},
                          {3, 5, 5},
                          {1, 0, 1},
                          {30, INT_MAX, 1 << 30},
                          {31, INT_MAX, INT_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(ADSController::RetryDelaySeconds(c.attempt, c.ceiling), c.delay)
            << "attempt " << c.attempt << ", ceiling " << c.ceiling;
    EXPECT_EQ(ADSController::DefaultMaxRetryDelaySeconds, 64);

    // A controller that has failed as often as an int can count keeps counting at that and
    // waits the ceiling.
    fillRate = 0;
    ADSController& ads = Scene();
    ads.maxRetryDelaySeconds = 4;
    ads.retryAttemptRew = INT_MAX - 1;
    Seconds(0.5 + 1 + 2 + 1 + 4 + 1 + 4 + 0.5);
    const std::vector<double> tries = tape.Times(std::string("log ") + kTag + "Try LoadInter ");
    ASSERT_EQ(tries.size(), 4u);
    EXPECT_NEAR(tries[1] - tries[0], 1 + 2, 0.05);
    EXPECT_NEAR(tries[2] - tries[1], 1 + 4, 0.05);
    EXPECT_NEAR(tries[3] - tries[2], 1 + 4, 0.05);
    EXPECT_EQ(ads.retryAttemptRew, INT_MAX);
    const std::vector<double> rewarded =
        tape.Times(std::string("log ") + kTag + "Try LoadRewardedVideo ");
    ASSERT_GE(rewarded.size(), 2u);
    EXPECT_NEAR(rewarded[1] - rewarded[0], 1 + 4, 0.05);
}

TEST_F(ADSControllerTest, ARewardedRequestWithNothingLoadedShowsTheAlertThatFitsTheConnection) {
    struct Case {
        const char* what;
        bool internetUp;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"the internet answers", true, "ADS_NOT_AVB_TITLE", "ADS_NOT_AVB_MSG"},
        {"no internet (the probe's sites are out of reach in tests)", false, "NOINTERNET_TITLE",
         "NOINTERNET_MSG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        tape.entries.clear();
        alerts->dialogs.clear();
        LinkwellTest::LocalHttpServer site;
        site.Serve("/", 200, "<html>search</html>");
        site.Start();
        this->site = c.internetUp ? site.Url("/") : "";
        ADSController& ads = Scene();
        Frames(1);  // started; nothing has loaded yet

        int rewards = 0, notAvailable = 0;
        ads.ShowRewardedVideo([&rewards] { ++rewards; }, [&notAvailable] { ++notAvailable; });
        EXPECT_EQ(notAvailable, 1) << "at once, without waiting for the probe";
        EXPECT_TRUE(alerts->dialogs.empty());
        ASSERT_TRUE(FramesUntil([this] { return !alerts->dialogs.empty(); }));
        Frames(3);
        auto& sheet = Hollowpine::Localization::Instance();
        ASSERT_EQ(alerts->dialogs.size(), 1u);
        EXPECT_EQ(alerts->dialogs[0],
                  (std::vector<std::string>{*sheet.Sheet().Find("English", c.title),
                                            *sheet.Sheet().Find("English", c.message), "ok"}));
        EXPECT_EQ(tape.Count("event no_internet_shown"), c.internetUp ? 0 : 1);
        EXPECT_EQ(tape.CountStarting(std::string("log ") + kTag + "Try LoadRewardedVideo "), 0)
            << "nothing is loaded for the request";
        EXPECT_EQ(rewards, 0);
        runtime.reset();
        sdk.reset();
    }
}

TEST_F(ADSControllerTest, TheRewardCallbackRunsOnceAfterTheRewardEvent) {
    ADSController& ads = Started();
    int rewards = 0;
    bool eventFirst = false;
    ads.ShowRewardedVideo(
        [&] {
            ++rewards;
            eventFirst = tape.Count("event ads_rewarded_reward") == 1;
        },
        nullptr);
    Frames(2);
    EXPECT_EQ(tape.Count("event ads_rewarded_showed"), 1);
    Seconds(2.2);  // watched to the end
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(eventFirst);
    EXPECT_FALSE(ads.rewardedCompleteEvent) << "cleared once run";

    // Another reward without a new request runs nothing.
    sdk->onRewardReceived.Invoke(kRewarded, Platform::AdReward{"Reward", 1});
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(tape.Count("event ads_rewarded_reward"), 2);

    CloseAd();
    EXPECT_EQ(tape.Count("event ads_rewarded_closed"), 1);
    EXPECT_EQ(tape.Count(std::string("log ") + kTag + "OnRewardedAdDismissedEvent " + kRewarded +
                         " System time " + ADSController::LocalTimeText(now)),
              1);
}

TEST_F(ADSControllerTest, AVideoClosedEarlyKeepsItsCallbackUntilTheNextRequestReplacesIt) {
    ADSController& ads = Started();
    int first = 0, second = 0;
    ads.ShowRewardedVideo([&first] { ++first; }, nullptr);
    Seconds(0.5);
    CloseAd();  // before the end: no reward
    EXPECT_TRUE(ads.rewardedCompleteEvent) << "kept";
    Seconds(1.1);  // the next one has loaded
    ASSERT_TRUE(sdk->IsRewardedAdReady(kRewarded));
    ads.ShowRewardedVideo([&second] { ++second; }, nullptr);
    Seconds(2.2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ADSControllerTest, ConsentIsAskedOnceAndTheAnswerRemainsAcrossARestart) {
    struct Case {
        const char* what;
        bool allow;
        bool byBackKey;
    };
    for (const Case c : {Case{"allowed", true, false}, Case{"declined", false, false},
                         Case{"closed with the back key", false, true}}) {
        SCOPED_TRACE(c.what);
        withConsentPopup = true;
        // A start on the same data folder, the controller going before its SDK.
        auto start = [this]() -> ADSController& {
            runtime.reset();
            sdk.reset();
            Boot();
            return Scene();
        };
        runtime.reset();  // the last case's game writes its save as it ends
        sdk.reset();
        std::filesystem::remove(data.path() / "save.json");
        ADSController& ads = start();
        Frames(1);
        EXPECT_EQ(consentPopup->state(), Popup::State::Showing) << "asked at the first start";
        EXPECT_FALSE(ads.ConsentAnswer());
        EXPECT_FALSE(sdk->HasUserConsent()) << "nothing said until the player answers";
        Seconds(0.2);
        if (c.byBackKey)
            PopupManager::Instance()->CloseActivePopup();
        else
            consentPopup->HideWithAction(c.allow ? ADSController::ConsentAllowAction : "decline");
        EXPECT_EQ(ads.ConsentAnswer(), c.allow);
        EXPECT_EQ(sdk->HasUserConsent(), c.allow);
        // Written at once: the answer survives a crash.
        auto save = Platform::JsonNode::Parse(LinkwellTest::ReadText(data.path() / "save.json"));
        ASSERT_TRUE(save);
        EXPECT_EQ((*save)[ADSController::SaveKey].ToJson(),
                  std::string("{\"ad_consent\":") + (c.allow ? "true" : "false") + "}");

        ADSController& again = start();
        EXPECT_EQ(again.ConsentAnswer(), c.allow) << "read from the save file";
        Frames(1);
        EXPECT_EQ(consentPopup->state(), Popup::State::Hidden) << "not asked again";
        EXPECT_EQ(sdk->HasUserConsent(), c.allow);
        EXPECT_FALSE(sdk->IsInitialized()) << "the SDK hears the answer before it initialises";

        // The settings popup changes it later, and the next start keeps the change.
        again.AnswerConsent(!c.allow);
        EXPECT_EQ(sdk->HasUserConsent(), !c.allow);
        EXPECT_EQ(start().ConsentAnswer(), !c.allow);
    }
}

TEST_F(ADSControllerTest, WithoutAConsentPopupNothingIsAskedAndPersonalisedAdsStayOff) {
    ADSController& ads = Scene();
    Frames(1);
    EXPECT_EQ(sdk->HasUserConsent(), false);
    EXPECT_FALSE(ads.ConsentAnswer()) << "not an answer of the player's: asked where it can be";
    EXPECT_EQ(ads.Save().Size(), 0u);
}

TEST_F(ADSControllerTest, EachCallbackIsHeardOnceAndNotAtAllOnceTheControllerIsGone) {
    ADSController& ads = Scene();
    ads.gameObject().SetActive(false);  // enabled again below: subscribed once all the same
    ads.gameObject().SetActive(true);
    Seconds(1.6);
    EXPECT_EQ(tape.Count("event ads_interstitial_loading_loaded"), 1);
    EXPECT_EQ(tape.Count("event ads_banner_loaded"), 1);

    Engine::Destroy(ads.gameObject());
    Frames(1);
    sdk->onRewardReceived.Invoke(kRewarded, Platform::AdReward{"Reward", 1});
    sdk->onInterstitialLoadFailed.Invoke(kInter, Platform::AdError{204, "no fill"});
    EXPECT_EQ(tape.Count("event ads_rewarded_reward"), 0);
    EXPECT_EQ(tape.Count("event ads_interstitial_loading_failed"), 0);
}

TEST_F(ADSControllerTest, WaitsAreWrittenAsHoursMinutesSecondsAndSevenDigits) {
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    struct Case {
        std::chrono::nanoseconds span;
        const char* text;
    };
    const Case cases[] = {
        {seconds(40), "00:00:40.0000000"},
        {milliseconds(39'750), "00:00:39.7500000"},
        {std::chrono::nanoseconds(1'234'567'890), "00:00:01.2345678"},
        {seconds(3 * 3600 + 25 * 60 + 7), "03:25:07.0000000"},
        {seconds(2147483647), "24855.03:14:07.0000000"},
        {-seconds(5), "-00:00:05.0000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ADSController::TimeSpanText(c.span), c.text);
}

}  // namespace
