// The advertising controller in the gallery's scene: the question about personalised ads as a
// player meets it (asked over the gallery at the first start, answered with a tap, shown and
// changed in the settings popup, not asked again at the next start), and the banner the screens
// switch through the framework's hooks.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GalleryScene.h"
#include "engine/Application.h"
#include "framework/FrameworkHooks.h"
#include "framework/PopupManager.h"
#include "platform/ads/AdsSdk.h"
#include "services/ads/ADSController.h"

namespace {

using Hollowpine::Popup;
using Hollowpine::PopupManager;
using Hollowpine::Linkwell::ADSController;

class AdsSceneTest : public LinkwellTest::GallerySceneTest {
protected:
    Popup& Consent() { return *PopupManager::Instance()->GetPopupById("ad_consent"); }
    std::optional<bool> Answer() { return ADSController::Instance()->ConsentAnswer(); }
};

TEST_F(AdsSceneTest, AskedOnceAtTheFirstStartAndChangedInTheSettings) {
    Start();
    EXPECT_EQ(Consent().state(), Popup::State::Shown) << "over the gallery at the first start";
    Tap("AllowButton");
    EXPECT_EQ(Consent().state(), Popup::State::Hidden);
    EXPECT_EQ(Answer(), true);
    EXPECT_EQ(Platform::AdsSdk::Shared().HasUserConsent(), true);

    // The settings popup shows the answer and changes it.
    OpenSettings();
    EXPECT_TRUE(SwitchShowsOn("AdConsentRow"));
    Tap("AdConsentRow");
    EXPECT_FALSE(SwitchShowsOn("AdConsentRow"));
    EXPECT_EQ(Answer(), false);
    EXPECT_EQ(Platform::AdsSdk::Shared().HasUserConsent(), false);

    runtime.reset();
    Start();  // the next start: not asked again, the changed answer kept
    EXPECT_EQ(Consent().state(), Popup::State::Hidden);
    EXPECT_EQ(Answer(), false);
}

TEST_F(AdsSceneTest, TheBackKeyClosesTheQuestionAsANoWithoutQuitting) {
    Start();
    headless->PressBack();
    Frames(30);
    EXPECT_EQ(Consent().state(), Popup::State::Hidden);
    EXPECT_EQ(Answer(), false);
    EXPECT_FALSE(Engine::Application::quitRequested());
}

TEST_F(AdsSceneTest, TheScreensSwitchTheBannerThroughTheFrameworksHooks) {
    Start();
    Tap("DeclineButton");
    Frames(120);  // the banner has loaded
    ADSController& ads = *ADSController::Instance();
    Platform::AdsSdk& sdk = Platform::AdsSdk::Shared();
    EXPECT_FALSE(sdk.IsBannerShowing(ads.bannerAdUnitId()));
    Hollowpine::FrameworkHooks::Current().ShowBanner();  // what the game screen's arrival does
    EXPECT_TRUE(sdk.IsBannerShowing(ads.bannerAdUnitId()));
    Hollowpine::FrameworkHooks::Current().HideBanner();  // and going back from it
    EXPECT_FALSE(sdk.IsBannerShowing(ads.bannerAdUnitId()));
    EXPECT_EQ(Hollowpine::FrameworkHooks::Current().AdConsent(), false);
}

}  // namespace
