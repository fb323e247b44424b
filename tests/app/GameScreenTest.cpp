// The game screen and the level-complete popup as a player sees them, on every display from the
// smallest phone to a landscape window and in every language: nothing leaves the display or
// overlaps, buttons keep a finger's size, the banner's strip stays free, texts fit, the hint
// button counts the hints and the arrows look disabled where there is no level to go to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ButtonLook.h"
#include "DisplayShapes.h"
#include "EngineFixture.h"
#include "GameFlow.h"
#include "Managers.h"
#include "ScreenRoom.h"
#include "Theme.h"
#include "engine/GameObject.h"
#include "framework/AdjustRectTransformForSafeArea.h"
#include "localization/Localization.h"
#include "localization/SystemLanguage.h"
#include "progression/GameEventManager.h"
#include "progression/GameManager.h"
#include "progression/LevelCompletePopup.h"
#include "sdl/OffscreenRenderer.h"

namespace {

using Engine::GameObject;
using Engine::Rect;
using Hollowpine::Linkwell::GameEventManager;
using Hollowpine::Linkwell::GameManager;

using LinkwellTest::Display;
using LinkwellTest::Overlap;

class GameScreenTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {}  // each test opens its own display

    /// The game's screens and popups over an empty home screen, with `level` (PACK:N) started.
    void Open(const std::string& pack, int number, Display d,
              const std::string& language = "English") {
        Boot(LinkwellTest::OptionsFor(d));
        display = d;
        Linkwell::BuildManagers(language);
        Linkwell::BuildStandaloneGame(Linkwell::LevelChoice{pack, number});
        Frames(30);  // the level starts and the screen has faded in
        game = GameManager::Instance();
        screen = scene().Find("GameScreen");
        ASSERT_TRUE(screen);
    }

    Rect RectOf(GameObject& root, const std::string& name) {
        GameObject* o = root.Find(name);
        EXPECT_TRUE(o) << name;
        return o ? o->rectTransform().WorldRect() : Rect{};
    }

    /// Solves the active level as the board announces it and waits for the popup to be in.
    GameObject& OpenPopup(int moves) {
        GameEventManager::Instance()->SendEvent(GameEventManager::EventId_ActiveLevelCompleted,
                                                {moves});
        Frames(120);
        GameObject* popup = scene().Find("LevelCompletePopup");
        EXPECT_TRUE(popup && popup->activeSelf());
        return *popup;
    }

    Display display{};
    GameManager* game = nullptr;
    GameObject* screen = nullptr;
};

TEST_F(GameScreenTest, EveryDisplayShapeGetsALayoutThatFitsAboveTheBannersStrip) {
    for (const auto& [pack, number] :
         {std::pair{"classic_5x5", 2}, std::pair{"grand_7x10", 1}, std::pair{"shapes_stones", 3}})
        for (const LinkwellTest::Shape& shape : LinkwellTest::kDisplayShapes) {
            SCOPED_TRACE(std::string(pack) + " on the " + shape.what);
            Open(pack, number, shape.display);
            const Display d = shape.display;
            const Rect shown{0, 0, static_cast<float>(d.width), static_cast<float>(d.height)};
            screen->Find("Solved")->SetActive(true);
            Frames(1);
            std::vector<std::pair<std::string, Rect>> parts;
            for (const char* name : {"Title", "Previous", "Next", "Moves", "Lines", "Fill",
                                     "Solved", "Container", "Undo", "Hint", "Reset"})
                parts.push_back({name, RectOf(*screen, name)});
            for (const char* tool : {"Undo", "Hint", "Reset"})
                parts.push_back(
                    {std::string(tool) + " caption", RectOf(*screen->Find(tool), "Caption")});
            // The banner's strip at the bottom of the display stays free.
            const Linkwell::ScreenRoom room = Linkwell::CurrentRoom(*Engine::Canvas::Find(*screen));
            const float strip = Hollowpine::AdjustRectTransformForSafeArea::kBannerRoom *
                                static_cast<float>(d.height) / room.size.y;
            for (size_t i = 0; i < parts.size(); ++i) {
                const auto& [name, r] = parts[i];
                EXPECT_GT(r.width, 0.0f) << name;
                EXPECT_GE(r.xMin(), shown.xMin() - 0.5f) << name;
                EXPECT_LE(r.xMax(), shown.xMax() + 0.5f) << name;
                EXPECT_GE(r.yMin(), strip - 0.5f) << name << " reaches the banner's strip";
                EXPECT_LE(r.yMax(), shown.yMax() + 0.5f) << name;
                for (size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(Overlap(r, parts[j].second)) << name << " and " << parts[j].first;
            }
            const float dp = d.dpi / 160.0f;
            for (const char* button : {"Previous", "Next", "Undo", "Hint", "Reset"})
                EXPECT_GE(RectOf(*screen, button).width, 44.0f * dp - 0.5f) << button;
            // The count sits on the hint button's corner, inside the display.
            const Rect count = RectOf(*screen, "HintCount");
            EXPECT_TRUE(Overlap(count, RectOf(*screen, "Hint")));
            EXPECT_LE(count.yMax(), shown.yMax() + 0.5f);
        }
}

TEST_F(GameScreenTest, TheArrowsAndTheHintCountShowWhatThePlayerCanDo) {
    Open("classic_5x5", 1, {540, 960, 160});
    auto look = [&](const char* name) {
        return screen->Find(name)->GetComponent<Linkwell::ButtonLook>()->alpha();
    };
    EXPECT_FLOAT_EQ(look("Previous"), Linkwell::Theme::DisabledAlpha) << "no level before 1";
    EXPECT_FLOAT_EQ(look("Next"), Linkwell::Theme::DisabledAlpha) << "level 2 is locked";
    auto* count = screen->Find("HintCount")->Find("Label")->GetComponent<Engine::Text>();
    EXPECT_EQ(count->text, "5");

    GameObject& popup = OpenPopup(6);
    popup.Find("NextButton")->GetComponent<Engine::Button>()->onClick.Invoke();
    Frames(30);
    EXPECT_EQ(game->ActiveLevelData()->LevelIndex(), 1);
    EXPECT_FLOAT_EQ(look("Previous"), 1.0f);
    EXPECT_FLOAT_EQ(look("Next"), Linkwell::Theme::DisabledAlpha);
    EXPECT_EQ(screen->Find("Title")->GetComponent<Engine::Text>()->text, "Level 2");

    game->GiveHints(-5);
    EXPECT_EQ(count->text, "Ads");
    screen->Find("Hint")->GetComponent<Engine::Button>()->onClick.Invoke();
    Frames(30);
    // The hint store, out of hints.
    GameObject* store = scene().Find("StorePopup");
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->activeSelf());
    EXPECT_EQ(store->Find("StoreMessage")->GetComponent<Engine::Text>()->text,
              "Hints left: 0. Watch a short video to get more!");
}

TEST_F(GameScreenTest, ThePopupFitsEveryDisplayAndEveryLanguage) {
    for (const LinkwellTest::Shape& shape : LinkwellTest::kDisplayShapes) {
        SCOPED_TRACE(shape.what);
        Open("classic_5x5", 1, shape.display);
        GameObject& popup = OpenPopup(6);
        const Display d = shape.display;
        const Rect card = RectOf(popup, "Card");
        EXPECT_GE(card.xMin(), 0.0f);
        EXPECT_LE(card.xMax(), static_cast<float>(d.width));
        EXPECT_GE(card.yMin(), 0.0f) << "the card fits the display's height";
        EXPECT_LE(card.yMax(), static_cast<float>(d.height));
        const float dp = d.dpi / 160.0f;
        for (const char* button :
             {"NextButton", "ReplayButton", "LevelListButton", "BundlesButton"}) {
            const Rect r = RectOf(popup, button);
            EXPECT_GE(r.height, 44.0f * dp - 0.5f) << button;
            EXPECT_GE(r.xMin(), card.xMin()) << button;
            EXPECT_LE(r.xMax(), card.xMax()) << button;
        }
        Engine::OffscreenRenderer frame(d.width, d.height);
        auto& localization = Hollowpine::Localization::Instance();
        for (std::string_view name : Hollowpine::kSheetLanguages) {
            const std::string language(name);
            SCOPED_TRACE(language);
            localization.SetLanguage(language);
            frame.text().SetLanguage(language);
            // The longest header: a first star.
            popup.Find("MovesText")->GetComponent<Engine::Text>()->text =
                Hollowpine::Linkwell::LevelCompletePopup::HeaderText(999, true);
            Frames(1);
            frame.Render(scene());
            for (const std::string& name : frame.ui().stats().overflowing)
                ADD_FAILURE() << name << " does not fit";
        }
    }
}

}  // namespace
