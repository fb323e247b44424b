// The ad SDK in its seeded, headless form: initialisation, load latency, fill by the seed, the
// overlays of every format and what the player can do with them (tapped through the event
// system, as a finger would), display failures, the debugger, and the key kept out of sight.

#include "platform/ads/AdsSdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace {

using Platform::AdFormat;
using Platform::AdsSdk;
using Platform::AdsSettings;

// Distinctive enough that finding it in a log entry or an on-screen text can only mean the key
// itself was written there; the debugger test searches for exactly this string.
constexpr const char* kKey = "sim-key-7Qm2x9Kf4Rt8";

// The tests' waits and expected texts are worked out from these numbers: 0.6 s passes the 0.5 s
// initialisation, 1.1 s passes the 1 s load, and "5", "Belohnung in 10 s" and "Hints x2" repeat
// the closing, watching and reward settings. Changing one here means changing the tests that count
// on it.
AdsSettings Seeded(std::uint64_t seed, double fillRate = 1.0) {
    AdsSettings s;
    s.sdkKey = kKey;
    s.initLatencySeconds = 0.5;
    s.loadLatencySeconds = 1.0;
    s.fillRate = fillRate;
    s.interstitialCloseAfterSeconds = 5.0;
    s.rewardedSeconds = 10.0;
    s.rewardLabel = "Hints";
    s.rewardAmount = 2;
    s.seed = seed;
    return s;
}

// Drives one SDK at a time: Make or Initialised builds it, Seconds runs the frames its latencies
// need, and the listeners write what comes back into `events`, where a test compares both content
// and order.
class AdsSdkTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
    }
    void TearDown() override {
        // The SDK's callbacks hold `this`. As `sdk` is declared before `events`, leaving it to the
        // destructor would destroy it after the list it writes to, and after the base class has
        // taken the engine down.
        sdk.reset();
        EngineTest::TearDown();
    }

    /// Creatives named after the format and the load's serial; `clicks` counts calls to action.
    Platform::AdContentSource Content() {
        Platform::AdContentSource content;
        content.creative = [this](AdFormat format,
                                  int serial) -> std::optional<Platform::AdCreative> {
            // Read at each call, not when the content is built, so a test can set the flag at any
            // time.
            if (noCreatives) return std::nullopt;
            Platform::AdCreative c;
            // The serial tells creatives apart: an SDK's first load gives "Card 0" or "Banner 0".
            // Interstitials and rewarded ads share "Card ".
            c.headline = std::string(format == AdFormat::Banner ? "Banner " : "Card ") +
                         std::to_string(serial);
            c.body = "Thirty calm puzzles";
            c.callToAction = "Play now";
            c.onClick = [this] { ++clicks; };
            c.artwork = [this](Engine::GameObject& frame) -> std::function<void(float)> {
                frame.AddComponent<Engine::Image>().sprite = "ui/panel";
                return [this](float t) { lastProgress = t; };
            };
            return c;
        };
        content.texts = [] {
            Platform::AdTexts t;
            // Only this text is replaced. The others keep their defaults, which is why the
            // rewarded test expects a German countdown but an English "Reward granted".
            t.rewardIn = "Belohnung in {0} s";
            return t;
        };
        return content;
    }

    AdsSdk& Make(AdsSettings settings) {
        // The new SDK is built before the assignment destroys the previous one, so a reference
        // from an earlier Make dangles from here on. `events`, `clicks` and `noCreatives` carry
        // over.
        sdk = std::make_unique<AdsSdk>(std::move(settings), Content());
        Listen(*sdk);
        return *sdk;
    }

    /// Writes every callback as "<event> <ad unit id>[ <detail>]".
    void Listen(AdsSdk& s) {
        s.onSdkInitialized.AddListener([this] { events.push_back("initialised"); });
        auto plain = [this](const char* name) {
            // Captures by value, as the outer lambda is gone by the time an event fires; the names
            // are string literals, so the copied pointer stays valid.
            return [this, name](std::string id) { events.push_back(std::string(name) + " " + id); };
        };
        auto failed = [this](const char* name) {
            return [this, name](std::string id, Platform::AdError e) {
                events.push_back(std::string(name) + " " + id + " " + std::to_string(e.code));
            };
        };
        s.onBannerLoaded.AddListener(plain("banner loaded"));
        s.onBannerLoadFailed.AddListener(failed("banner load failed"));
        s.onBannerExpanded.AddListener(plain("banner expanded"));
        s.onInterstitialLoaded.AddListener(plain("inter loaded"));
        s.onInterstitialLoadFailed.AddListener(failed("inter load failed"));
        s.onInterstitialDisplayFailed.AddListener(failed("inter display failed"));
        s.onInterstitialDisplayed.AddListener(plain("inter displayed"));
        s.onInterstitialHidden.AddListener(plain("inter hidden"));
        s.onRewardedLoaded.AddListener(plain("rewarded loaded"));
        s.onRewardedLoadFailed.AddListener(failed("rewarded load failed"));
        s.onRewardedDisplayFailed.AddListener(failed("rewarded display failed"));
        s.onRewardedDisplayed.AddListener(plain("rewarded displayed"));
        s.onRewardedHidden.AddListener(plain("rewarded hidden"));
        s.onRewardReceived.AddListener([this](std::string id, Platform::AdReward r) {
            events.push_back("reward " + id + " " + r.label + " x" + std::to_string(r.amount));
        });
    }

    // Counts a second as 60 frames. Rounding keeps a product that lands just below a whole number
    // from losing a frame: 0.6 s is 36 frames, 1.1 s is 66.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }

    AdsSdk& Initialised(AdsSettings settings) {
        AdsSdk& s = Make(std::move(settings));
        s.InitializeSdk();
        // 36 frames, past the 30 of the latency. Clearing afterwards drops "initialised", so a
        // test's list starts with the results of its own calls.
        Seconds(0.6);
        events.clear();
        return s;
    }

    Engine::GameObject* Find(const std::string& name) { return scene().Find(name); }
    bool Visible(const std::string& name) {
        Engine::GameObject* o = Find(name);
        // False for a missing object as well as an inactive one; where the difference matters, a
        // test compares Find with nullptr.
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const std::string& name) {
        Engine::GameObject* o = Find(name);
        // A marker in place of a null dereference, so a missing object shows up as a readable
        // mismatch.
        if (!o) return "<missing " + name + ">";
        auto* t = o->GetComponentInChildren<Engine::Text>();
        return t ? t->text : "<no text>";
    }

    std::unique_ptr<AdsSdk> sdk;
    std::vector<std::string> events;
    bool noCreatives = false;
    int clicks = 0;
    // Starts outside 0 to 1, so a progress function that was not called cannot pass for one
    // reporting 0.
    float lastProgress = -1;
};

TEST_F(AdsSdkTest, InitialisesAfterItsLatencyAndOnlyWithAKey) {
    LinkwellTest::LogCapture log;
    AdsSdk& keyless = Make(Seeded(1));
    keyless.SetSdkKey("");
    keyless.InitializeSdk();
    // Two seconds are four times the latency, so an SDK still uninitialised afterwards was
    // refused, not slow.
    Seconds(2);
    EXPECT_FALSE(keyless.IsInitialized());
    EXPECT_EQ(log.CountContaining("No SDK key"), 1);

    AdsSdk& s = Make(Seeded(1));
    s.LoadInterstitial("inter-1");  // too early
    s.InitializeSdk();
    // The repeated call adds nothing: the list below holds a single "initialised".
    s.InitializeSdk();
    // 24 of the 30 frames needed; the next 12 bring it to 36.
    Seconds(0.4);
    EXPECT_FALSE(s.IsInitialized());
    Seconds(0.2);
    EXPECT_TRUE(s.IsInitialized());
    // The load made too early fails with 1001 and is not caught up once the SDK is ready.
    EXPECT_EQ(events, (std::vector<std::string>{"inter load failed inter-1 1001", "initialised"}));
}

TEST_F(AdsSdkTest, ALoadTakesItsLatencyAndCallsBackLater) {
    AdsSdk& s = Initialised(Seeded(1));
    s.LoadInterstitial("inter-1");
    s.LoadInterstitial("inter-1");  // already loading: ignored
    s.LoadRewardedAd("rewarded-1");
    // Nothing is called back from inside the load calls themselves.
    EXPECT_TRUE(events.empty());
    Seconds(0.9);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(s.IsInterstitialReady("inter-1"));
    Seconds(0.2);
    // One entry for the doubled interstitial load, and the results arrive in the order they were
    // asked for.
    EXPECT_EQ(events,
              (std::vector<std::string>{"inter loaded inter-1", "rewarded loaded rewarded-1"}));
    EXPECT_TRUE(s.IsInterstitialReady("inter-1"));
    EXPECT_TRUE(s.IsRewardedAdReady("rewarded-1"));
    EXPECT_FALSE(s.IsInterstitialReady("rewarded-1"));
    s.LoadInterstitial("inter-1");  // ready: reported again, no new wait
    Frames(2);
    // The last entry so far was the rewarded one, so this has to be a new report, and two frames
    // are far short of the 1 s latency.
    EXPECT_EQ(events.back(), "inter loaded inter-1");
}

TEST_F(AdsSdkTest, FillFollowsTheRateAndTheSeed) {
    // Writes 24 loads as letters, F for a fill. Each run builds a new SDK, so the seed starts its
    // sequence afresh and two runs can be compared as strings.
    auto outcomes = [this](std::uint64_t seed, double rate) {
        AdsSettings settings = Seeded(seed, rate);
        settings.interstitialCloseAfterSeconds = 0;  // closable at once keeps the loop short
        AdsSdk& s = Initialised(settings);
        std::string result;
        for (int i = 0; i < 24; ++i) {
            s.LoadInterstitial("inter-1");
            Seconds(1.1);
            bool filled = s.IsInterstitialReady("inter-1");
            result += filled ? 'F' : '-';
            if (filled) {
                // An ad left ready would make the next load report at once without a new outcome,
                // so each one is shown and closed before going on.
                s.ShowInterstitial("inter-1");
                Frames(1);
                TapObject("AdClose");
            }
        }
        return result;
    };
    std::string a = outcomes(7, 0.5);
    EXPECT_EQ(a, outcomes(7, 0.5));
    EXPECT_NE(a, outcomes(8, 0.5));
    int filled = static_cast<int>(std::count(a.begin(), a.end(), 'F'));
    // At a rate of 0.5 about 12 of 24 loads fill. Accepting 5 to 19 leaves room for chance and
    // still catches a rate that is ignored.
    EXPECT_GT(filled, 4) << a;
    EXPECT_LT(filled, 20) << a;
    EXPECT_EQ(outcomes(7, 1.0), std::string(24, 'F'));
    EXPECT_EQ(outcomes(7, 0.0), std::string(24, '-'));
    // Initialised cleared the list, so this entry comes from the last run, at a rate of 0.
    EXPECT_EQ(events.back(), "inter load failed inter-1 204");

    noCreatives = true;  // nothing to advertise: no fill either
    // With a full rate the missing creative alone causes the failure, which carries the same 204.
    AdsSdk& s = Initialised(Seeded(7, 1.0));
    s.LoadRewardedAd("rewarded-1");
    Seconds(1.1);
    EXPECT_EQ(events, std::vector<std::string>{"rewarded load failed rewarded-1 204"});
}

TEST_F(AdsSdkTest, AnInterstitialCoversTheGameAndClosesOnlyAfterItsCountdown) {
    // A game button under the ad.
    auto& game = Engine::GameObject::Create("Game");
    game.AddComponent<Engine::Canvas>();
    auto& button = Engine::GameObject::Create("GameButton", &game);
    // Fills the canvas, so wherever a tap lands, only the ad on top can keep it from the game.
    button.rectTransform().StretchToParent();
    button.AddComponent<Engine::Image>();
    int gameTaps = 0;
    button.AddComponent<Engine::Button>().onClick.AddListener([&gameTaps] { ++gameTaps; });

    AdsSdk& s = Initialised(Seeded(3));
    s.LoadInterstitial("inter-1");
    Seconds(1.1);
    s.ShowInterstitial("inter-1");
    // Both answers change within the show call, before a frame has run.
    EXPECT_TRUE(s.IsFullscreenAdShowing());
    EXPECT_FALSE(s.IsInterstitialReady("inter-1"));
    ASSERT_TRUE(Visible("AdInterstitial"));
    EXPECT_EQ(TextOf("AdHeadline"), "Card 0");
    EXPECT_EQ(TextOf("AdCountdown"), "5");
    EXPECT_FALSE(Visible("AdClose"));
    Frames(1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"inter loaded inter-1", "inter displayed inter-1"}));

    TapObject("AdInterstitial");  // the backdrop takes the touch; the game gets nothing
    EXPECT_EQ(gameTaps, 0);
    TapObject("AdCallToAction");
    EXPECT_EQ(clicks, 1);
    // The call to action counts a click but leaves the ad open.
    EXPECT_TRUE(s.IsFullscreenAdShowing());

    Seconds(2.0);
    // At least 121 frames have run since the ad opened, so slightly less than 3 s remain: the
    // countdown rounds up.
    EXPECT_EQ(TextOf("AdCountdown"), "3");
    // These 180 frames take it past 5 s, and the close button replaces the countdown.
    Seconds(3.0);
    EXPECT_FALSE(Visible("AdCountdown"));
    ASSERT_TRUE(Visible("AdClose"));
    TapObject("AdClose");
    Frames(1);
    EXPECT_FALSE(s.IsFullscreenAdShowing());
    // Gone from the scene, not merely hidden.
    EXPECT_EQ(Find("AdInterstitial"), nullptr);
    EXPECT_EQ(events.back(), "inter hidden inter-1");
    EXPECT_FALSE(s.IsInterstitialReady("inter-1"));
    TapObject("GameButton");
    // The same button reacts now, so the 0 taps earlier were the ad's doing.
    EXPECT_EQ(gameTaps, 1);
}

TEST_F(AdsSdkTest, ARewardedVideoGrantsItsRewardOnlyWhenWatchedToTheEnd) {
    AdsSdk& s = Initialised(Seeded(3));
    s.LoadRewardedAd("rewarded-1");
    Seconds(1.1);

    // Closed early: no reward.
    s.ShowRewardedAd("rewarded-1");
    ASSERT_TRUE(Visible("AdRewarded"));
    // Closable from the start, unlike the interstitial; the price of closing early is the reward.
    EXPECT_TRUE(Visible("AdClose"));
    EXPECT_EQ(TextOf("AdProgressText"), "Belohnung in 10 s");
    Seconds(3.0);
    EXPECT_EQ(TextOf("AdProgressText"), "Belohnung in 7 s");
    // 3 of 10 s is 0.3; the tolerance of 0.01 equals 0.1 s, or six frames.
    EXPECT_NEAR(lastProgress, 0.3f, 0.01f);
    TapObject("AdClose");
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded loaded rewarded-1",
                                                "rewarded displayed rewarded-1",
                                                "rewarded hidden rewarded-1"}));

    // Watched to the end: the reward once, then hidden when closed.
    events.clear();
    s.LoadRewardedAd("rewarded-1");
    Seconds(1.1);
    s.ShowRewardedAd("rewarded-1");
    Seconds(10.1);
    EXPECT_EQ(TextOf("AdProgressText"), "Reward granted");
    EXPECT_FLOAT_EQ(lastProgress, 1.0f);
    // Keeps the finished ad open for a while, so a reward granted more than once would show in the
    // list.
    Seconds(2.0);
    TapObject("AdClose");
    Frames(1);
    // The reward is reported before the ad is hidden.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "rewarded loaded rewarded-1", "rewarded displayed rewarded-1",
                          "reward rewarded-1 Hints x2", "rewarded hidden rewarded-1"}));
}

TEST_F(AdsSdkTest, DisplayFailuresCarryTheirCodes) {
    AdsSdk& s = Initialised(Seeded(3));
    s.ShowInterstitial("inter-1");  // nothing loaded
    s.ShowRewardedAd("");
    Frames(1);
    // The second entry has two spaces because the empty id stands between them.
    EXPECT_EQ(events, (std::vector<std::string>{"inter display failed inter-1 2001",
                                                "rewarded display failed  2001"}));
    events.clear();

    s.LoadInterstitial("inter-1");
    s.LoadRewardedAd("rewarded-1");
    Seconds(1.1);
    s.ShowRewardedAd("rewarded-1");
    s.ShowInterstitial("inter-1");  // one full-screen ad at a time
    Frames(1);
    EXPECT_EQ(events.back(), "inter display failed inter-1 2002");
    EXPECT_TRUE(s.IsInterstitialReady("inter-1"));  // still there for later
    // Closes the rewarded ad. Left open, it would make the next show fail with 2002 instead of the
    // 2003 wanted there.
    TapObject("AdClose");
    Frames(1);

    s.SetDisplayFailureRate(1.0);
    events.clear();
    s.ShowInterstitial("inter-1");
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"inter display failed inter-1 2003"});
    EXPECT_FALSE(s.IsInterstitialReady("inter-1"));  // used up: load again
    EXPECT_FALSE(s.IsFullscreenAdShowing());
}

TEST_F(AdsSdkTest, TheBannerIsAStripAtTheBottomWithItsBackground) {
    Engine::DisplayInfo display;  // 1080 x 1920 with a 60-pixel inset at the bottom
    // Position and size, with y counted from the bottom: 60 + 1860 = 1920.
    display.safeArea = {0, 60, 1080, 1860};
    headless->SetDisplay(display);
    AdsSdk& s = Initialised(Seeded(3));
    s.CreateBanner("banner-1", Platform::BannerPosition::BottomCenter);
    s.SetBannerBackgroundColor("banner-1", Engine::Color::White());
    s.ShowBanner("banner-1");  // asked before it has loaded
    EXPECT_FALSE(s.IsBannerShowing("banner-1"));
    Seconds(1.1);
    EXPECT_EQ(events, std::vector<std::string>{"banner loaded banner-1"});
    // The earlier request was remembered: the banner appears once loaded, with no second
    // ShowBanner.
    ASSERT_TRUE(s.IsBannerShowing("banner-1"));

    Engine::Rect strip = Find("AdBanner")->rectTransform().WorldRect();
    EXPECT_FLOAT_EQ(strip.x, 0);
    EXPECT_FLOAT_EQ(strip.y, 0);
    EXPECT_FLOAT_EQ(strip.width, 1080);
    // The background reaches down under the inset, 210 pixels from the screen's edge, while the
    // inner row starts at 60.
    EXPECT_FLOAT_EQ(strip.height, 150 + 60);
    Engine::Rect content = Find("AdBanner")->Find("Strip")->rectTransform().WorldRect();
    EXPECT_FLOAT_EQ(content.y, 60);  // above the inset
    EXPECT_FLOAT_EQ(content.center().x, 540);
    EXPECT_EQ(Find("AdBanner")->GetComponent<Engine::Image>()->color, Engine::Color::White());
    EXPECT_EQ(TextOf("AdHeadline"), "Banner 0");

    TapObject("AdBanner");
    EXPECT_EQ(events.back(), "banner expanded banner-1");
    EXPECT_EQ(clicks, 1);
    s.HideBanner("banner-1");
    EXPECT_FALSE(s.IsBannerShowing("banner-1"));
    s.ShowBanner("banner-1");
    // Showing again needs no new load, as no frame runs between the two calls.
    EXPECT_TRUE(s.IsBannerShowing("banner-1"));

    // The smallest phone (320 x 480 points): the strip's row narrows to the screen.
    headless->SetDisplay({320, 480, 160.0f, {0, 0, 320, 480}});
    Frames(2);
    Engine::Rect row = Find("AdBanner")->Find("Strip")->rectTransform().WorldRect();
    Engine::Rect cta = Find("AdCallToAction")->rectTransform().WorldRect();
    Engine::Rect text = Find("AdHeadline")->rectTransform().WorldRect();
    EXPECT_GE(row.xMin(), 0);
    EXPECT_LE(row.xMax(), 320);
    EXPECT_LE(cta.xMax(), 320);
    // The headline ends before the button begins, so the narrowed row does not overlap itself.
    EXPECT_LE(text.xMax(), cta.xMin());
    // The whole strip is what a finger taps: still 50 points high, the overlays keep their density.
    EXPECT_GE(Find("AdBanner")->rectTransform().WorldRect().height, 50);

    s.SetFillRate(0.0);  // a fresh banner that finds nothing
    // Creating the same id again starts a new load, which ends in 204 at a rate of 0.
    s.CreateBanner("banner-1", Platform::BannerPosition::BottomCenter);
    Seconds(1.1);
    EXPECT_EQ(events.back(), "banner load failed banner-1 204");
}

TEST_F(AdsSdkTest, TheDebuggerShowsTheStateAndItsSwitchesButNeverTheKey) {
    // Capturing begins before the SDK is made, so the search at the end also covers what it logs
    // while starting.
    LinkwellTest::LogCapture log;
    AdsSdk& s = Initialised(Seeded(3));
    s.SetHasUserConsent(false);
    s.LoadInterstitial("inter-1");
    s.ShowMediationDebugger();
    ASSERT_TRUE(Visible("AdDebugger"));
    // The load finishes while the debugger is open, so "ready" below also proves that its lines
    // are refreshed.
    Seconds(1.1);
    std::string lines = Find("AdDebugger")->Find("Lines")->GetComponent<Engine::Text>()->text;
    EXPECT_NE(lines.find("SDK: initialised"), std::string::npos) << lines;
    EXPECT_NE(lines.find("SDK key: set"), std::string::npos) << lines;
    EXPECT_NE(lines.find("Personalised ads: declined"), std::string::npos) << lines;
    EXPECT_NE(lines.find("interstitial inter-1: ready"), std::string::npos) << lines;

    EXPECT_EQ(TextOf("AdDebuggerFill"), "Fill 100%");
    TapObject("AdDebuggerFill");
    EXPECT_EQ(TextOf("AdDebuggerFill"), "Fill 50%");
    TapObject("AdDebuggerFill");
    EXPECT_EQ(TextOf("AdDebuggerFill"), "Fill 0%");
    // The button changes the SDK's own setting, not just its label.
    EXPECT_DOUBLE_EQ(s.Settings().fillRate, 0.0);
    TapObject("AdDebuggerDisplayFailures");
    EXPECT_EQ(TextOf("AdDebuggerDisplayFailures"), "Display fails");
    TapObject("AdDebuggerClose");
    EXPECT_FALSE(s.IsMediationDebuggerShowing());

    // Searched last, after loading, consent and the debugger's switches have had their chance to
    // write something.
    for (const auto& e : log.entries)
        EXPECT_EQ(e.message.find(kKey), std::string::npos) << e.message;
    for (Engine::Text* t : Find("AdsSdk")->GetComponentsInChildren<Engine::Text>(true))
        EXPECT_EQ(t->text.find(kKey), std::string::npos) << t->text;
}

}  // namespace
