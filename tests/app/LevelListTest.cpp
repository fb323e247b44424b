// The level list as a player uses it: the four looks of a level's button, a tap on a locked level
// that does nothing at all, the first level that always starts, the same pack picked twice that
// keeps its place, and buttons that show what was earned as soon as the player comes back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuScreensSupport.h"
#include "Theme.h"
#include "engine/ui/ScrollRect.h"
#include "progression/screens/LevelListItem.h"
#include "progression/screens/LevelListScreen.h"

namespace {

using namespace LinkwellTest;
using Hollowpine::Linkwell::LevelListItem;
using Hollowpine::Linkwell::LevelListScreen;

class LevelListTest : public MenuScreensTest {
protected:
    void SetUp() override {
        bundles = {MakeBundle("Classic", {MakePack("first", 100), MakePack("second", 12)})};
        Open(&bundles);
        ToBundles();
    }

    LevelListScreen& Screen() {
        return *scene().Find("LevelListScreen")->GetComponent<LevelListScreen>();
    }
    void OpenPack(int row) {
        TapAt(Center(*VisibleRows().at(static_cast<size_t>(row))));
        Seconds(0.6f);
    }
    static Engine::Vector2 Center(Engine::GameObject& o) {
        const Engine::Vector2 c = o.rectTransform().WorldRect().center();
        return {c.x, static_cast<float>(Engine::Screen::height()) - c.y};
    }
    /// The button of level `number` (from 1), when it is in view.
    Engine::GameObject* Button(int number) {
        for (auto* item : scene().FindObjectsOfType<LevelListItem>())
            if (item->levelNumberText.Get()->text == std::to_string(number))
                return &item->gameObject();
        return nullptr;
    }
    std::string Look(int number) {
        Engine::GameObject* b = Button(number);
        if (!b) return "not in view";
        auto shown = [b](const char* badge) { return b->Find(badge)->activeSelf(); };
        if (shown("LevelLock")) return "locked";
        if (shown("LevelStar")) return "starred";
        if (shown("LevelMissedStar")) return "completed";
        return "playable";
    }
    Hollowpine::Linkwell::LevelData& Level(int pack, int index) {
        return *game->BundleInfos()[0].packInfos[static_cast<size_t>(pack)].LevelDatas()[index];
    }

    std::vector<BundleInfo> bundles;
};

TEST_F(LevelListTest, EachButtonShowsItsLevelsState) {
    game->RecordLevelComplete(Level(0, 0), 1);  // with the star
    game->RecordLevelComplete(Level(0, 1), 0);  // without
    OpenPack(0);
    EXPECT_EQ(TextOf(Object("LevelPackName"), "LevelPackName"), "first");
    EXPECT_EQ(Look(1), "starred");
    EXPECT_EQ(Look(2), "completed");
    EXPECT_EQ(Look(3), "playable");
    EXPECT_EQ(Look(4), "locked");
    EXPECT_EQ(Button(4)->Find("LevelNumber")->GetComponent<Engine::Text>()->color.a,
              Button(4)->GetComponent<LevelListItem>()->disabledColor.a);
    EXPECT_EQ(Button(3)->GetComponent<Engine::Image>()->color, Linkwell::Theme::Accent);
    // Only the buttons in view exist.
    EXPECT_EQ(Button(100), nullptr);
}

TEST_F(LevelListTest, ALockedLevelDoesNothingAndTheFirstAlwaysStarts) {
    OpenPack(1);
    TapAt(Center(*Button(2)));
    Seconds(0.6f);
    EXPECT_EQ(screens->CurrentScreenId(), "pack_levels");
    EXPECT_FALSE(game->ActiveLevelData());
    TapAt(Center(*Button(1)));
    Seconds(0.6f);
    EXPECT_EQ(screens->CurrentScreenId(), "game");
    ASSERT_TRUE(game->ActiveLevelData());
    EXPECT_EQ(game->ActiveLevelData()->PackId(), "second");
    EXPECT_EQ(game->ActiveLevelData()->LevelIndex(), 0);
}

TEST_F(LevelListTest, TheSamePackAgainKeepsItsPlaceAnotherPackStartsAtTheTop) {
    OpenPack(0);
    auto* content = &Object("LevelListContent");
    content->rectTransform().anchoredPosition.y = 600;  // scrolled down
    Seconds(0.1f);
    screens->Back();
    Seconds(0.6f);
    OpenPack(0);
    EXPECT_EQ(content->rectTransform().anchoredPosition.y, 600);
    EXPECT_EQ(Screen().levelListHandler()->dataObjects().size(), 100u);
    screens->Back();
    Seconds(0.6f);
    OpenPack(1);
    EXPECT_EQ(content->rectTransform().anchoredPosition.y, 0);
    EXPECT_EQ(Screen().levelListHandler()->dataObjects().size(), 12u);
    EXPECT_EQ(TextOf(Object("LevelPackName"), "LevelPackName"), "second");
}

TEST_F(LevelListTest, WhatWasEarnedShowsOnComingBackAndOnPickingThePackAgain) {
    OpenPack(0);
    EXPECT_EQ(Look(2), "locked");
    // Back from a level: the list is not rebuilt, its buttons redrawn.
    TapAt(Center(*Button(1)));
    Seconds(0.6f);
    game->RecordLevelComplete(Level(0, 0), 1);
    screens->Back();
    Seconds(0.6f);
    EXPECT_EQ(Look(1), "starred");
    EXPECT_EQ(Look(2), "playable");
    // Progress made while the list was out of sight shows when the pack is picked again.
    screens->Back();
    Seconds(0.6f);
    game->RecordLevelComplete(Level(0, 1), 0);
    OpenPack(0);
    EXPECT_EQ(Look(2), "completed");
    EXPECT_EQ(Look(3), "playable");
}

}  // namespace
