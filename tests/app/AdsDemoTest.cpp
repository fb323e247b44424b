// The gallery's ads, headless: each button calls up its format through the game's ad SDK, and the
// frame shows it — a white banner strip at the bottom, an interstitial over the whole screen that
// closes after its countdown, a rewarded video that grants its reward when watched to the end.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "Gallery.h"
#include "GalleryProbes.h"
#include "Theme.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "platform/ads/AdsSdk.h"
#include "sdl/OffscreenRenderer.h"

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
        Linkwell::BuildScene("English");
        Seconds(2.5);  // the SDK initialises and loads an interstitial and a rewarded video
    }

    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }
    void Tap(const std::string& name) {
        GameObject* o = scene().Find(name);
        ASSERT_TRUE(o && o->activeInHierarchy()) << name;
        Engine::Vector2 c = o->rectTransform().WorldRect().center();
        headless->PointerDown(c.x, c.y);
        Frames(1);
        headless->PointerUp(c.x, c.y);
        Frames(1);
    }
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
    Tap("AdsBannerButton");
    Seconds(2.1);
    EXPECT_EQ(Status(), "Banner: loaded");
    EXPECT_TRUE(Near(Pixel(4, kHeight - 4), Engine::Color::White(), 3));
    EXPECT_TRUE(Near(Pixel(kWidth - 4, kHeight - 70), Engine::Color::White(), 3));
    EXPECT_FALSE(Near(Pixel(4, kHeight - 80), Engine::Color::White(), 3));  // 75 pixels high
    GameObject* strip = scene().Find("AdBanner")->Find("Strip");
    EXPECT_FLOAT_EQ(strip->rectTransform().WorldRect().center().x, kWidth / 2.0f);

    Tap("AdsBannerButton");
    EXPECT_EQ(Status(), "Banner: hidden");
    EXPECT_FALSE(Near(Pixel(4, kHeight - 4), Engine::Color::White(), 3));
}

TEST_F(AdsDemoTest, AnInterstitialCoversTheGalleryUntilItIsClosed) {
    const int x = kWidth / 5, y = 8;  // the gallery's header there
    EXPECT_TRUE(Near(Pixel(x, y), Linkwell::Theme::Panel, 3));
    Tap("AdsInterstitialButton");
    EXPECT_EQ(Status(), "Interstitial: on screen");
    Seconds(0.5);
    EXPECT_TRUE(Near(Pixel(x, y), Linkwell::Theme::Background, 3));
    ASSERT_NE(scene().Find("AdHeadline"), nullptr);
    EXPECT_EQ(scene().Find("AdHeadline")->GetComponent<Engine::Text>()->text.rfind("Try ", 0), 0u);
    EXPECT_FALSE(scene().Find("AdClose")->activeInHierarchy());

    Seconds(5.0);
    Tap("AdClose");
    Frames(1);
    EXPECT_EQ(Status(), "Interstitial: closed");
    EXPECT_TRUE(Near(Pixel(x, y), Linkwell::Theme::Panel, 3));
}

TEST_F(AdsDemoTest, ARewardedVideoWatchedToTheEndGrantsItsReward) {
    LinkwellTest::LogCapture log;
    Tap("AdsRewardedButton");
    Seconds(3);
    Tap("AdClose");  // closed early: nothing
    Frames(1);
    EXPECT_EQ(log.CountContaining("reward granted"), 0);
    EXPECT_EQ(log.Count("[AdsDemo] Rewarded video: closed"), 1);

    Seconds(2.5);  // reloaded
    Tap("AdsRewardedButton");
    Seconds(15.2);
    EXPECT_EQ(Status(), "Rewarded video: reward granted (Reward x1)");
    EXPECT_EQ(scene().Find("AdProgressText")->GetComponent<Engine::Text>()->text, "Reward granted");
    Engine::Rect bar = scene().Find("AdProgress")->rectTransform().WorldRect();
    EXPECT_TRUE(
        Near(Pixel(static_cast<int>(bar.xMax()) - 6, kHeight - static_cast<int>(bar.center().y)),
             Linkwell::Theme::Accent, 6));
    Tap("AdClose");
    Frames(1);
    EXPECT_EQ(log.CountContaining("reward granted"), 1);
}

TEST_F(AdsDemoTest, TheDebuggerButtonOpensTheMediationDebugger) {
    Tap("AdsDebuggerButton");
    ASSERT_NE(scene().Find("AdDebugger"), nullptr);
    EXPECT_TRUE(Platform::AdsSdk::Shared().IsMediationDebuggerShowing());
    Tap("AdDebuggerClose");
    EXPECT_FALSE(Platform::AdsSdk::Shared().IsMediationDebuggerShowing());
}

}  // namespace
