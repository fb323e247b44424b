// The top bar over the game's screens: its header on each screen, the star total outside play and
// the settings button during it, the fades, the level's number, and the first bundle's name known
// from the very first frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuScreensSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "progression/GameEventManager.h"
#include "progression/screens/TopBar.h"

namespace {

using namespace LinkwellTest;
using Hollowpine::Linkwell::GameEventManager;
using Hollowpine::Linkwell::TopBar;

// Drives the menu screens headless and reads the top bar's header text and group alphas after each
// move. Open comes first in each test, since the helpers look the bar up in the scene it builds.
// Tests then tap, go back or start a level, and let frames pass so that fades can finish before
// the values are read. Where a change must be immediate, they read it with no frame in between.
class TopBarTest : public MenuScreensTest {
protected:
    TopBar& Bar() { return *scene().Find("TopBar")->GetComponent<TopBar>(); }
    std::string Header() { return Bar().headerText.Get()->text; }
    float Alpha(const Engine::WeakRef<Engine::CanvasGroup>& group) { return group.Get()->alpha; }
    // Both numbers count from 0 within the first bundle, so StartLevel(0, 4) shows as "Level 5".
    void StartLevel(int pack, int index) {
        const auto& p = game->BundleInfos()[0].packInfos[static_cast<size_t>(pack)];
        game->StartLevel(p, p.LevelDatas()[static_cast<size_t>(index)]);
    }
};

TEST_F(TopBarTest, EachScreenHasItsHeaderAndItsEndOfTheBar) {
    Open(nullptr, "German");
    struct Step {
        std::string what;
        std::function<void()> act;
        std::string screen, header;
        float bar, stars, settings;
    };
    // The steps are one journey, not separate cases: each starts on the screen the one before it
    // left, so their order matters.
    const std::vector<Step> steps = {
        {"start", [] {}, "main", "", 0, 1, 0},
        {"play", [&] { Tap("HomePlay"); }, "bundles", "Level", 1, 1, 0},
        {"a pack", [&] { Tap("PackRow"); }, "pack_levels", "Klassisch", 1, 1, 0},
        {"level 5", [&] { StartLevel(0, 4); }, "game", "Level 5", 1, 0, 1},
        {"back to the list", [&] { screens->Back(); }, "pack_levels", "Klassisch", 1, 1, 0},
        {"back to the bundles", [&] { screens->Back(); }, "bundles", "Level", 1, 1, 0},
        {"home", [&] { screens->Back(); }, "main", "", 0, 1, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // Longer than the bar's fade of about a third of a second, so the exact alphas below are
        // final values.
        Seconds(0.6f);
        EXPECT_EQ(screens->CurrentScreenId(), s.screen);
        EXPECT_EQ(Header(), s.header);
        EXPECT_FLOAT_EQ(Alpha(Bar().UIConteiner), s.bar);
        EXPECT_FLOAT_EQ(Alpha(Bar().StarCountConteiner), s.stars);
        EXPECT_FLOAT_EQ(Alpha(Bar().SettingsBtnConteiner), s.settings);
        // What is hidden takes no taps.
        EXPECT_EQ(Bar().SettingsBtnConteiner.Get()->blocksRaycasts, s.settings > 0);
    }
}

TEST_F(TopBarTest, TheBarFadesInOverAThirdOfASecond) {
    Open();
    headless->SetFrameStep(0.05);
    Tap("HomePlay");  // two frames: the tap's release is the first of the fade
    // With the release that makes three frames of 0.05 s, so the fade is 0.15 s old and must be
    // partway.
    Frames(2);
    const float early = Alpha(Bar().UIConteiner);
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 1.0f);
    // Seven fade frames in all, 7 x 0.05 = 0.35 s, just past a third of a second.
    Frames(4);  // 0.35 s after the release
    EXPECT_FLOAT_EQ(Alpha(Bar().UIConteiner), 1.0f);
}

TEST_F(TopBarTest, TheLevelListIsNamedAfterTheBundleShown) {
    Open(nullptr, "Russian");
    Tap("HomePlay");
    Seconds(0.6f);
    Tap("PackRow");
    Seconds(0.6f);
    EXPECT_EQ(Header(), "Классика") << "the first bundle, announced in the first frame";
    // Back to the bundles, since BundleNext moves on from the first bundle there. The second list
    // must then take the new bundle's name instead of keeping the old one.
    screens->Back();
    Seconds(0.6f);
    Tap("BundleNext");
    Seconds(0.6f);
    Tap("PackRow");
    Seconds(0.6f);
    EXPECT_EQ(Header(), "Фигуры");
}

TEST_F(TopBarTest, ALevelStartedOnTheGameScreenRenamesTheHeaderAtOnce) {
    Open();
    Tap("HomePlay");
    Seconds(0.6f);
    Tap("PackRow");
    Seconds(0.6f);
    StartLevel(0, 4);
    Frames(1);
    EXPECT_NE(Header(), "Level 5") << "from the list it swaps, fading out first";
    Seconds(0.6f);
    EXPECT_EQ(Header(), "Level 5");
    StartLevel(0, 5);  // next, on the game screen
    // No frame runs between the start and this check, so the text has to change inside the call
    // itself.
    EXPECT_EQ(Header(), "Level 6");
    // Full alpha shows the header was replaced without the fade used when coming from the list.
    EXPECT_FLOAT_EQ(Bar().headerText.Get()->color.a, 1.0f);
}

TEST_F(TopBarTest, TheStarTotalFollowsTheStarsAtOnce) {
    Open();
    Tap("HomePlay");
    Seconds(0.6f);
    EXPECT_EQ(Bar().starAmountText.Get()->text, "0");
    game->SetStarAmount(7);
    // The event is what the bar hears. The text is read straight after it with no frame run, so
    // the update must happen while the event is being sent.
    GameEventManager::Instance()->SendEvent(GameEventManager::EventId_StarsIncreased);
    EXPECT_EQ(Bar().starAmountText.Get()->text, "7");
}

TEST_F(TopBarTest, FromTheGameStraightToTheBundlesKeepsThePlayEnd) {
    Open();
    Tap("HomePlay");
    Seconds(0.6f);
    Tap("PackRow");
    Seconds(0.6f);
    StartLevel(0, 0);
    Seconds(0.6f);
    // Skips the level list. Going back one screen at a time, as in the first test, brings the
    // stars back, while this jump leaves the settings button showing.
    screens->BackTo("bundles");
    Seconds(0.6f);
    EXPECT_EQ(Header(), "Levels");
    EXPECT_FLOAT_EQ(Alpha(Bar().StarCountConteiner), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(Bar().SettingsBtnConteiner), 1.0f);
}

}  // namespace
