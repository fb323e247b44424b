// The gallery's ads, headless: each button calls up its format through the advertising controller,
// and the frame shows it — a white banner strip at the bottom, an interstitial over the whole
// screen that closes after its countdown (the next one waits for the interval), a rewarded video
// that grants its reward when watched to the end, and the alert when none is loaded.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "Gallery.h"
#include "GalleryProbes.h"
#include "NativeDialogs.h"
#include "ReturningPlayer.h"
#include "Theme.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "platform/ads/AdsSdk.h"
#include "sdl/OffscreenRenderer.h"
#include "services/ads/ADSController.h"

namespace {

using Engine::GameObject;

using LinkwellTest::Near;

class AdsDemoTest : public LinkwellTest::EngineTest {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    void SetUp() override {
        Engine::HeadlessOptions options;
        options.display = {kWidth, kHeight, 160.0f, {0, 0, kWidth, kHeight}};
        Boot(options);
        LinkwellTest::AnsweredAdConsent(data.path());
        Linkwell::BuildScene("English");
        Seconds(2.5);  // the SDK initialises and loads an interstitial and a rewarded video
    }

    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }
    std::string Status() { return scene().Find("AdsStatus")->GetComponent<Engine::Text>()->text; }
    /// The frame as the player sees it; pixels from the top-left corner.
    std::uint32_t Pixel(int x, int y) {
        frame.Render(scene());
        return frame.PixelAt(x, y);
    }

    Engine::OffscreenRenderer frame{kWidth, kHeight};
};

TEST_F(AdsDemoTest, TheBannerIsAWhiteStripAtTheBottomCentre) {
    EXPECT_FALSE(Near(Pixel(4, kHeight - 4), Engine::Color::White(), 3));
    TapObject("AdsBannerButton");
    EXPECT_EQ(Status(), "Banner: on screen") << "loaded when the SDK initialised";
    EXPECT_TRUE(Near(Pixel(4, kHeight - 4), Engine::Color::White(), 3));
    EXPECT_TRUE(Near(Pixel(kWidth - 4, kHeight - 70), Engine::Color::White(), 3));
    EXPECT_FALSE(Near(Pixel(4, kHeight - 80), Engine::Color::White(), 3));  // 75 pixels high
    GameObject* strip = scene().Find("AdBanner")->Find("Strip");
    EXPECT_FLOAT_EQ(strip->rectTransform().WorldRect().center().x, kWidth / 2.0f);

    TapObject("AdsBannerButton");
    EXPECT_EQ(Status(), "Banner: hidden");
    EXPECT_FALSE(Near(Pixel(4, kHeight - 4), Engine::Color::White(), 3));
}

TEST_F(AdsDemoTest, AnInterstitialCoversTheGalleryUntilItIsClosedAndTheIntervalHoldsTheNext) {
    const int x = kWidth / 5, y = 8;  // the gallery's header there
    EXPECT_TRUE(Near(Pixel(x, y), Linkwell::Theme::Panel, 3));
    TapObject("AdsInterstitialButton");
    EXPECT_EQ(Status(), "Interstitial: on screen") << "the first of the run comes at once";
    Seconds(0.5);
    EXPECT_TRUE(Near(Pixel(x, y), Linkwell::Theme::Background, 3));
    ASSERT_NE(scene().Find("AdHeadline"), nullptr);
    EXPECT_EQ(scene().Find("AdHeadline")->GetComponent<Engine::Text>()->text.rfind("Try ", 0), 0u);
    EXPECT_FALSE(scene().Find("AdClose")->activeInHierarchy());

    Seconds(5.0);
    TapObject("AdClose");
    Frames(1);
    EXPECT_EQ(Status(), "Interstitial: closed");
    EXPECT_TRUE(Near(Pixel(x, y), Linkwell::Theme::Panel, 3));

    Seconds(2.5);  // the controller has loaded the next one
    LinkwellTest::LogCapture log;
    TapObject("AdsInterstitialButton");
    EXPECT_EQ(Status(), "Interstitial: not yet, the interval has not passed");
    // The interval runs on the wall clock, which a headless run hardly moves: nearly a minute.
    EXPECT_EQ(log.CountContaining("Skip interstitial: 00:00:5"), 1);
    EXPECT_EQ(scene().Find("AdInterstitial"), nullptr);
}

TEST_F(AdsDemoTest, ARewardedVideoWatchedToTheEndGrantsItsReward) {
    LinkwellTest::LogCapture log;
    TapObject("AdsRewardedButton");
    EXPECT_EQ(Status(), "Rewarded video: on screen");
    Seconds(3);
    TapObject("AdClose");  // closed early: nothing
    Frames(1);
    EXPECT_EQ(log.CountContaining("reward granted"), 0);
    EXPECT_EQ(log.Count("[AdsDemo] Rewarded video: closed"), 1);

    Seconds(2.5);  // reloaded
    TapObject("AdsRewardedButton");
    Seconds(15.2);
    EXPECT_EQ(Status(), "Rewarded video: reward granted");
    EXPECT_EQ(scene().Find("AdProgressText")->GetComponent<Engine::Text>()->text, "Reward granted");
    Engine::Rect bar = scene().Find("AdProgress")->rectTransform().WorldRect();
    EXPECT_TRUE(
        Near(Pixel(static_cast<int>(bar.xMax()) - 6, kHeight - static_cast<int>(bar.center().y)),
             Linkwell::Theme::Accent, 6));
    TapObject("AdClose");
    Frames(1);
    EXPECT_EQ(log.Count("[AdsDemo] Rewarded video: reward granted"), 1);
}

TEST_F(AdsDemoTest, WithNoRewardedVideoLoadedTheAlertSaysWhy) {
    Linkwell::RegisterNativeDialogs();
    LinkwellTest::LogCapture log;
    // A video that is loaded is watched and closed: the next one is still loading then.
    if (Platform::AdsSdk::Shared().IsRewardedAdReady(
            Hollowpine::Linkwell::ADSController::Instance()->rewardedAdUnitId())) {
        TapObject("AdsRewardedButton");
        Seconds(1);
        TapObject("AdClose");
        Frames(1);
    }
    TapObject("AdsRewardedButton");
    EXPECT_EQ(Status(), "Rewarded video: none loaded");
    Seconds(0.5);  // the probe's sites are out of reach in tests
    EXPECT_EQ(log.Count("[NativeUI] Dialog shown: No internet connection"), 1);
    ASSERT_NE(scene().Find("NativeDialog"), nullptr);
}

TEST_F(AdsDemoTest, TheDebuggerButtonOpensTheMediationDebugger) {
    TapObject("AdsDebuggerButton");
    ASSERT_NE(scene().Find("AdDebugger"), nullptr);
    EXPECT_TRUE(Platform::AdsSdk::Shared().IsMediationDebuggerShowing());
    TapObject("AdDebuggerClose");
    EXPECT_FALSE(Platform::AdsSdk::Shared().IsMediationDebuggerShowing());
}

}  // namespace
