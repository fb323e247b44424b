// Screen navigation: start-up, the back stack walks, the back key routed to popups first, the
// swipe and fade transitions, the banner around the game screen, the back button, the safe area
// and the cross-promotion panel.

#include "framework/ScreenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FrameworkHooksRecorder.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/CrossPromoContentController.h"
#include "framework/CrossPromoScreen.h"
#include "framework/PopupManager.h"
#include "framework/ScreenBackButton.h"

namespace {

using Engine::GameObject;
using Hollowpine::Screen;
using Hollowpine::ScreenManager;
using Hollowpine::TransitionInfo;
using Stack = std::vector<std::string>;

TransitionInfo::Type Swipe = TransitionInfo::Type::Swipe;

// The fixture builds a canvas, the two managers and five screens, but runs no frame. The manager
// has no current screen until the first frame, so a test registers its listeners and extra objects
// first, then calls Frames(1) to bring it to "main".
class ScreenManagerTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Time advances by 0.1 s a frame, which the frame counts below depend on: a 0.3 s
        // transition needs three frames, and Frames(5) covers it with time to spare.
        headless->SetFrameStep(0.1);
        canvas = &GameObject::Create("canvas");
        canvas->AddComponent<Engine::Canvas>();
        GameObject& managers = GameObject::Create("managers");
        manager = &managers.AddComponent<ScreenManager>();
        popups = &managers.AddComponent<Hollowpine::PopupManager>();
        for (const char* id : {"main", "bundles", "pack_levels", "game", "crossPromo"}) {
            GameObject& o = GameObject::Create(id, canvas);
            // Filling the canvas gives a screen the canvas width, the distance that a swipe
            // travels.
            o.rectTransform().StretchToParent();
            auto& screen = o.AddComponent<Screen>();
            screen.id = id;
            // Show and hide get the same swipe and duration, so a leaving and an entering screen
            // move in step unless a test changes one of them.
            for (TransitionInfo* t : {&screen.showTransition, &screen.hideTransition}) {
                t->animate = true;
                t->animationType = Swipe;
                t->animationDuration = 0.3f;
                t->animationStyle = Hollowpine::UIAnimation::Style::EaseOut;
            }
            // The list must be complete before the first frame, when the manager shows the home
            // screen and hides the others.
            manager->screens.emplace_back(&screen);
        }
    }

    // The lookup is dereferenced unchecked, so the id must name an existing object that carries a
    // Screen.
    Screen& ScreenOf(const std::string& id) { return *scene().Find(id)->GetComponent<Screen>(); }
    // Looks at the canvas group alone, not at the position. The alpha must be exactly 1, so a
    // screen in the middle of a fade counts as not visible.
    static bool Visible(Screen& s) { return s.CG().alpha == 1.0f && s.CG().blocksRaycasts; }

    GameObject* canvas = nullptr;
    ScreenManager* manager = nullptr;
    Hollowpine::PopupManager* popups = nullptr;
    LinkwellTest::HooksRecorder hooks;
};

TEST_F(ScreenManagerTest, StartUpHidesEveryScreenAndShowsHomeAtOnce) {
    // Nothing is current before the first frame; the home screen is chosen during it.
    EXPECT_EQ(manager->CurrentScreenId(), "");
    Frames(1);
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_TRUE(manager->BackStack().empty());
    EXPECT_TRUE(Visible(ScreenOf("main")));
    EXPECT_EQ(ScreenOf("main").rectTransform().anchoredPosition.x, 0.0f) << "no animation";
    for (const char* id : {"bundles", "pack_levels", "game", "crossPromo"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Visible(ScreenOf(id)));
        // Hidden screens stay active objects; they are made invisible through their canvas group
        // instead of being switched off.
        EXPECT_TRUE(scene().Find(id)->activeSelf());
    }
}

// Each step acts on the manager; then the current screen and the back stack are as written.
TEST_F(ScreenManagerTest, BackStackWalks) {
    // ShowGeneral stands for the three-argument Show, which differs from the short form when the
    // requested screen is already current.
    enum class Op { Show, ShowGeneral, Back, BackTo, Home };
    struct Step {
        Op op;
        // Left empty for Back and Home, which take no id.
        std::string id;
        std::string current;
        // Oldest entry first, without the current screen: with "game" showing, the stack reads
        // main, bundles, pack_levels.
        Stack stack;
    };
    struct Walk {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Step> intoTheGame = {
        {Op::Show, "bundles", "bundles", {"main"}},
        {Op::Show, "pack_levels", "pack_levels", {"main", "bundles"}},
        {Op::Show, "game", "game", {"main", "bundles", "pack_levels"}},
    };
    // Puts the steps into the game before the given ones. It works on a copy, so the shared prefix
    // stays the same for the other walks.
    auto then = [&](std::vector<Step> more) {
        std::vector<Step> all = intoTheGame;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // BackTo drops the target as well as what lies above it: from main, bundles, pack_levels,
    // going to "bundles" leaves just main, because bundles is now current. A target that is not on
    // the stack empties it and ends on "main", and a Back on an empty stack leaves things as they
    // are.
    const std::vector<Walk> walks = {
        {"into the game", intoTheGame},
        {"back step by step", then({{Op::Back, "", "pack_levels", {"main", "bundles"}},
                                    {Op::Back, "", "bundles", {"main"}},
                                    {Op::Back, "", "main", {}},
                                    {Op::Back, "", "main", {}}})},
        {"back to the bundles", then({{Op::BackTo, "bundles", "bundles", {"main"}}})},
        {"back to a screen not on the stack goes home",
         then({{Op::BackTo, "crossPromo", "main", {}}})},
        {"home", then({{Op::Home, "", "main", {}}, {Op::Home, "", "main", {}}})},
        {"showing the current screen does nothing", {{Op::Show, "main", "main", {}}}},
        {"the general form shows it again and pushes it",
         {{Op::ShowGeneral, "main", "main", {"main"}}}},
        {"an unknown screen changes nothing",
         {{Op::Show, "bundles", "bundles", {"main"}}, {Op::Show, "shop", "bundles", {"main"}}}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        // Builds the scene and managers again, so a walk starts on "main" with an empty stack and
        // not where the previous one ended. The fixture's pointers are reassigned here too.
        SetUp();
        Frames(1);
        for (size_t i = 0; i < walk.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& s = walk.steps[i];
            switch (s.op) {
                case Op::Show:
                    manager->Show(s.id);
                    break;
                case Op::ShowGeneral:
                    // With both flags false, asking for the current screen is not ignored: "main"
                    // is shown again and pushed on top of an empty stack.
                    manager->Show(s.id, false, false);
                    break;
                case Op::Back:
                    manager->Back();
                    break;
                case Op::BackTo:
                    manager->BackTo(s.id);
                    break;
                case Op::Home:
                    manager->Home();
                    break;
            }
            // One frame is a third of a transition, so the next step starts while the screens are
            // still moving. The id and the stack must be right regardless.
            Frames(1);
            EXPECT_EQ(manager->CurrentScreenId(), s.current);
            EXPECT_EQ(manager->BackStack(), s.stack);
        }
        // After 0.5 s the overlapping transitions have run out, and exactly the current screen may
        // be left visible, however often the others were shown and hidden on the way.
        Frames(5);
        for (auto& ref : manager->screens)
            EXPECT_EQ(Visible(*ref), ref->Id() == manager->CurrentScreenId()) << ref->Id();
    }
}

TEST_F(ScreenManagerTest, TheBannerFollowsTheGameScreen) {
    Frames(1);
    // Capturing starts after the first frame, so messages from start-up do not enter the counts.
    LinkwellTest::LogCapture log;
    manager->Show("bundles");
    manager->Show("pack_levels");
    manager->Show("game");
    // No frame has run since the three Show calls: the banner is requested inside Show itself, and
    // for "game" but not for the two screens before it.
    EXPECT_EQ(hooks.bannerShown, 1);
    EXPECT_EQ(log.Count("LoadBanner GameScreen"), 1);
    EXPECT_EQ(log.Count("[ScreenController] Showing screen game"), 1);

    // Leaving "game" by a jump over pack_levels must report the unfinished level and hide the
    // banner just as a single step back would.
    manager->BackTo("bundles");
    EXPECT_EQ(hooks.levelClosedIncomplete, 1);
    EXPECT_EQ(hooks.bannerHidden, 1);
    EXPECT_EQ(log.Count("Banner hidden"), 1);
    EXPECT_EQ(manager->BackStack(), Stack{"main"});
    manager->Back();
    EXPECT_EQ(hooks.levelClosedIncomplete, 1) << "only leaving the game screen reports it";
}

TEST_F(ScreenManagerTest, FailuresAreLogged) {
    Frames(1);
    LinkwellTest::LogCapture log;
    // An unknown id is reported twice, by the transition code and by the manager, and the current
    // screen stays.
    manager->Show("shop");
    EXPECT_EQ(log.Count("[ScreenTransitionController] No Screen exists with the id shop"), 1);
    EXPECT_EQ(log.Count("[ScreenController] Could not find screen with the given screenId: shop"),
              1);
    // Calling Back on the home screen only logs. Quitting belongs to the back key, which has its
    // own test.
    manager->Back();
    EXPECT_EQ(log.Count("[ScreenController] There is no screen on the back stack to go back to."),
              1);
    EXPECT_EQ(manager->CurrentScreenId(), "main");
}

TEST_F(ScreenManagerTest, SwipesMoveByTheScreensWidthInTheDirectionOfTravel) {
    Frames(1);
    const float w = ScreenOf("main").rectTransform().rect().width;
    // A fatal check, since the distances below are multiples of this width.
    ASSERT_FLOAT_EQ(w, 1080.0f);
    auto x = [&](const char* id) { return ScreenOf(id).rectTransform().anchoredPosition.x; };

    manager->Show("bundles");
    // Show places the new screen at its starting point at once, before a frame runs, so it cannot
    // flash at its resting place.
    EXPECT_EQ(x("bundles"), w) << "forward: the new screen enters from the right";
    EXPECT_EQ(x("main"), 0.0f);
    Frames(1);
    EXPECT_GT(x("bundles"), 0.0f);
    EXPECT_LT(x("main"), 0.0f) << "and the old one leaves to the left";
    // Four frames in all, 0.4 s, which is past the 0.3 s swipe, so both screens rest on exact end
    // values.
    Frames(3);
    EXPECT_EQ(x("bundles"), 0.0f);
    EXPECT_EQ(x("main"), -w);
    EXPECT_FALSE(Visible(ScreenOf("main")));

    manager->Back();
    EXPECT_EQ(x("main"), -w) << "back: the old screen enters from the left";
    EXPECT_EQ(x("bundles"), 0.0f);
    // Samples the three frames of the 0.3 s swipe. The easing decides the values in between, so
    // the first two are compared with each other and only the last is exact.
    std::vector<float> leaving;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        leaving.push_back(x("bundles"));
    }
    EXPECT_LT(leaving[0], leaving[1]);
    EXPECT_EQ(leaving[2], w) << "the hide moving back animates x from 0 to 1080";
    EXPECT_EQ(x("main"), 0.0f);
    EXPECT_TRUE(Visible(ScreenOf("main")));
    EXPECT_FALSE(Visible(ScreenOf("bundles")));
}

TEST_F(ScreenManagerTest, FadesAndTransitionEvents) {
    Screen& bundles = ScreenOf("bundles");
    bundles.showTransition.animationType = TransitionInfo::Type::Fade;
    bundles.hideTransition.animationType = TransitionInfo::Type::Fade;
    int shown = 0, hidden = 0;
    // The listeners go on before the first frame so that the hide at start-up is counted as well.
    bundles.showTransition.onTransition.AddListener([&] { ++shown; });
    bundles.hideTransition.onTransition.AddListener([&] { ++hidden; });
    Frames(1);
    EXPECT_EQ(hidden, 1) << "start-up hides it";
    manager->Show("bundles");
    // The event fires when the transition starts, not when it ends: no frame has run yet and the
    // alpha is still 0.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(bundles.CG().alpha, 0.0f);
    Frames(1);
    EXPECT_GT(bundles.CG().alpha, 0.0f);
    EXPECT_LT(bundles.CG().alpha, 1.0f);
    // Back before the fade-in ends, then forward again before the fade-out ends: the screen
    // ends visible, the earlier hide does not blank it.
    manager->Back();
    Frames(1);
    // Starts 0.1 s into a 0.3 s fade-out. The five frames that follow outlast what remained of it,
    // so a hide that was still running would show up as a blank screen.
    manager->Show("bundles");
    Frames(5);
    EXPECT_TRUE(Visible(bundles));
    // One hide at start-up and one from Back; the two shows are the two Show calls.
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(shown, 2);
}

TEST_F(ScreenManagerTest, BackKeyGoesToTheOpenPopupFirstThenBackThenQuits) {
    GameObject& o = GameObject::Create("level_complete", canvas);
    auto& mustAnswer = o.AddComponent<Hollowpine::Popup>();
    // Such a popup swallows the back key: it neither closes nor lets the key through to the
    // screens.
    mustAnswer.canAndroidBackClosePopup = false;
    mustAnswer.animDuration = 0.1f;
    popups->AddPopup("level_complete", mustAnswer);
    GameObject& p = GameObject::Create("settings", canvas);
    auto& closable = p.AddComponent<Hollowpine::Popup>();
    closable.animDuration = 0.1f;
    popups->AddPopup("settings", closable);
    Frames(1);
    manager->Show("bundles");
    Frames(5);

    popups->Show("level_complete");
    Frames(2);
    headless->PressBack();
    Frames(2);
    EXPECT_EQ(mustAnswer.state(), Hollowpine::Popup::State::Shown) << "it must be answered";
    EXPECT_EQ(manager->CurrentScreenId(), "bundles") << "the screen does not go back";
    // The flag blocks the back key alone; code can still close the popup, which clears the way for
    // the next one.
    mustAnswer.Hide(false);

    popups->Show("settings");
    Frames(2);
    headless->PressBack();
    Frames(1);
    // One frame after the key the popup is still closing, and that same press must not also move
    // the screens.
    EXPECT_EQ(closable.state(), Hollowpine::Popup::State::Hidding);
    EXPECT_EQ(manager->CurrentScreenId(), "bundles");

    headless->PressBack();
    Frames(1);
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_FALSE(Engine::Application::quitRequested());

    // A dialog above the interface takes the key while it is open, and in the frame after (it
    // may have closed on the key just before the manager looked).
    hooks.backKeyTaken = true;
    headless->PressBack();
    Frames(1);
    hooks.backKeyTaken = false;
    headless->PressBack();
    Frames(1);
    EXPECT_FALSE(Engine::Application::quitRequested());

    LinkwellTest::LogCapture log;
    // The third press on the home screen. The two before it were swallowed, so this is the first
    // to reach the manager with an empty back stack and nothing above it.
    headless->PressBack();
    Frames(1);
    EXPECT_TRUE(Engine::Application::quitRequested()) << "back on the home screen quits";
    EXPECT_EQ(log.Count("[ScreenController] Back on the home screen: quitting"), 1);
}

TEST_F(ScreenManagerTest, BackButtonFadesInAwayFromHome) {
    GameObject::Create("events").AddComponent<Engine::EventSystem>();
    GameObject& o = GameObject::Create("back", canvas);
    o.AddComponent<Engine::Image>();
    o.AddComponent<Engine::Button>();
    auto& back = o.AddComponent<Hollowpine::ScreenBackButton>();
    // Five frames of 0.1 s, so Frames(5) just completes the fade-in.
    back.fadeDuration = 0.5f;
    Frames(1);
    EXPECT_EQ(back.CG().alpha, 0.0f);
    EXPECT_FALSE(back.CG().blocksRaycasts) << "an unseen button lets taps through";

    manager->Show("bundles");
    // The fade advances with the frames, so right after Show the button is still unseen.
    EXPECT_EQ(back.CG().alpha, 0.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(back.CG().alpha, 1.0f);
    EXPECT_TRUE(back.CG().blocksRaycasts);
    manager->Show("game");
    Frames(5);
    EXPECT_FLOAT_EQ(back.CG().alpha, 1.0f) << "between two inner screens it stays";

    // Tapping it goes back; leaving the game screen hides the banner (and Back() does too).
    Engine::Vector2 c = o.rectTransform().WorldRect().center();
    // Press and release fall in separate frames, as with a real tap, at the centre of the button.
    headless->PointerDown(c.x, c.y);
    Frames(1);
    headless->PointerUp(c.x, c.y);
    Frames(1);
    EXPECT_EQ(manager->CurrentScreenId(), "bundles");
    EXPECT_EQ(hooks.bannerHidden, 2);
    manager->Home();
    Frames(1);
    // 0.1 s into a 0.5 s fade, so the alpha lies strictly between the ends; the five further
    // frames bring it to 0.
    EXPECT_LT(back.CG().alpha, 1.0f);
    EXPECT_GT(back.CG().alpha, 0.0f) << "it eases out";
    Frames(5);
    EXPECT_EQ(back.CG().alpha, 0.0f);
}

TEST_F(ScreenManagerTest, ScreensFitTheSafeAreaAndKeepRoomForTheBanner) {
    struct Case {
        const char* name;
        int width, height;
        Engine::Rect safeArea;  // display pixels, from the bottom left
        float top, bottom;      // the screen's offsets, canvas units
    };
    // The bottom offset is the lower inset plus 168 units for the banner, and the top offset is
    // the upper inset, negated. Notch: 60 + 168 = 228 and -120. At 540 pixels wide a pixel is two
    // units of the 1080-wide canvas, so 20 and 40 pixels become 40 + 168 = 208 and -80; the
    // banner's room does not scale.
    const Case cases[] = {
        {"full-screen safe area", 1080, 1920, {0, 0, 1080, 1920}, 0.0f, 168.0f},
        {"notch and home bar", 1080, 2400, {0, 60, 1080, 2400 - 120 - 60}, -120.0f, 228.0f},
        {"half-size display", 540, 960, {0, 20, 540, 960 - 40 - 20}, -80.0f, 208.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::HeadlessOptions options;
        options.display = {c.width, c.height, 400.0f, c.safeArea};
        // Starts the engine again with this display, so the canvas and screen are made anew. No
        // manager is created: the screen fits itself to the safe area.
        Boot(options);
        canvas = &GameObject::Create("canvas");
        canvas->AddComponent<Engine::Canvas>();
        GameObject& o = GameObject::Create("main", canvas);
        o.rectTransform().StretchToParent();
        auto& screen = o.AddComponent<Screen>();
        Frames(1);
        EXPECT_NEAR(screen.rectTransform().offsetMax().y, c.top, 1e-3f);
        EXPECT_NEAR(screen.rectTransform().offsetMin().y, c.bottom, 1e-3f);
        EXPECT_EQ(screen.rectTransform().offsetMin().x, 0.0f);
        EXPECT_EQ(screen.rectTransform().offsetMax().x, 0.0f);
    }
}

TEST_F(ScreenManagerTest, CrossPromotionPanelOpensAndClosesWithTheBannerOutOfTheWay) {
    using Vavuzozode::CrossPromo::CrossPromoContentController;
    GameObject& panel = GameObject::Create("CrossPromoPanel", canvas);
    panel.AddComponent<Hollowpine::CrossPromoScreen>();
    auto& content = panel.AddComponent<CrossPromoContentController>();
    GameObject& games = GameObject::Create("Content", &panel);
    content.Content = &games;
    manager->CrossPromoPanel = &panel;
    Frames(1);
    EXPECT_EQ(CrossPromoContentController::Instance(), &content);

    // Opening twice in a row must be harmless to the panel's state, yet both calls are reported
    // and both hide the banner.
    for (int i = 0; i < 2; ++i) {
        manager->SetActiveCrossPromoPanel(true);
        EXPECT_TRUE(panel.activeSelf());
        EXPECT_TRUE(content.isActive);
        EXPECT_TRUE(games.activeSelf());
    }
    EXPECT_EQ(hooks.moreGamesOpened, 2);
    EXPECT_EQ(hooks.bannerHidden, 2);
    for (int i = 0; i < 2; ++i) {
        manager->SetActiveCrossPromoPanel(false);
        EXPECT_FALSE(panel.activeSelf());
        EXPECT_FALSE(content.isActive);
        EXPECT_FALSE(games.activeSelf());
    }
    EXPECT_EQ(hooks.bannerShown, 0) << "off the game screen the banner stays away";

    // Now the game screen is current, so closing the panel brings the banner back.
    manager->Show("game");
    manager->SetActiveCrossPromoPanel(true);
    manager->SetActiveCrossPromoPanel(false);
    EXPECT_EQ(hooks.bannerShown, 2) << "once for the game screen, once after the panel";

    // Going back from the cross-promotion screen closes its content.
    manager->Show("crossPromo");
    // Opened directly on the content, not through the manager, so that Back has something to
    // close.
    content.OpenPanel();
    manager->Back();
    EXPECT_FALSE(content.isActive);

    content.OpenLinkAndroid("https://example.org/game");
    EXPECT_EQ(Engine::Application::lastOpenedUrl(), "https://example.org/game");
    // The iOS form opens nothing here, so the last address is still the one from the Android call.
    content.OpenLinkIOS("https://example.org/other");
    EXPECT_EQ(Engine::Application::lastOpenedUrl(), "https://example.org/game");
}

TEST(CrossPromoGames, ReadFromTheirFile) {
    using Vavuzozode::CrossPromo::ParseCrossPromoGames;
    // Of four entries two survive: an empty title drops the second, and an address that is neither
    // http nor https drops the third. The order of the rest is kept, so "Gifts" moves to index 1.
    auto games = ParseCrossPromoGames(R"({"games": [
        {"title": "Starfall", "picture": "star", "tint": "#FFC83D",
         "address": "https://example.org/starfall"},
        {"title": "", "picture": "lock", "address": "https://example.org/nameless"},
        {"title": "Local", "picture": "lock", "address": "file:///etc/passwd"},
        {"title": "Gifts", "picture": "gift/base", "tint": "#F2566B80",
         "address": "http://example.org/gifts"}]})");
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 2u);
    EXPECT_EQ((*games)[0].title, "Starfall");
    EXPECT_EQ((*games)[0].picture, "star");
    EXPECT_EQ((*games)[0].tint, Engine::Color::FromRgb(0xFFC83D));
    // Eight digits carry the alpha last: F2566B is the colour and 80 its alpha.
    EXPECT_EQ((*games)[1].tint, Engine::Color::FromRgb(0xF2566B, 0x80));
    // An array at the top, a "games" value that is not a list and text that is not JSON all give
    // no result at all, which differs from an empty list.
    EXPECT_FALSE(ParseCrossPromoGames("[1, 2]"));
    EXPECT_FALSE(ParseCrossPromoGames("{\"games\": 3}"));
    EXPECT_FALSE(ParseCrossPromoGames("not json"));
}

}  // namespace
