// The daily puzzle in the game's scene, headless: the home screen's button makes the day's board
// on a worker behind the loader while frames go on, plays it on the game screen, and its solve
// opens the daily-solved popup (counted for the board's day though solved after midnight), grows
// the streak on the button's chip and shares the picture and the text through the scene's hooks.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "MenuScreensSupport.h"
#include "board/GameGrid.h"
#include "framework/LoaderController.h"
#include "progression/daily/DailyManager.h"
#include "progression/daily/DailySolvedPopup.h"

namespace {

using Hollowpine::Linkwell::DailyDate;
using Hollowpine::Linkwell::DailyManager;
using Hollowpine::Linkwell::DailySolvedPopup;

class DailyScene : public LinkwellTest::MenuScreensTest {
protected:
    bool LoaderShown() {
        Engine::GameObject* loader = Hollowpine::LoaderController::Instance()->loader.Get();
        return loader && loader->activeSelf();
    }

    /// Frames until the board is made (the worker runs on the machine's clock, the frames on
    /// the headless one).
    void UntilMade(DailyManager& daily) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (daily.IsMaking() && std::chrono::steady_clock::now() < limit) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(1);
    }
};

TEST_F(DailyScene, TheHomeButtonMakesTheBoardOnAWorkerAndItsSolveCountsAndShares) {
    Open();
    DailyManager& daily = *DailyManager::Instance();
    // A Sunday: the largest board, the longest to make.
    const DailyDate sunday = *DailyDate::Parse("2027-01-03");
    daily.today = [sunday] { return sunday; };
    std::string shared;
    std::vector<std::uint8_t> picture;
    std::string pictureName;
    daily.copyText = [&shared](const std::string& text) { shared = text; };
    daily.savePicture = [&](const std::string& name, const std::vector<std::uint8_t>& png,
                            std::string&) -> std::optional<std::string> {
        pictureName = name;
        picture = png;
        return "/pictures/" + name;
    };
    EXPECT_EQ(TextOf(Object("HomeDaily"), "Label"), "Daily Puzzle");
    EXPECT_FALSE(Object("DailyStreakBadge").activeSelf()) << "no streak yet";

    Tap("HomeDaily");
    // The tap has returned and frames go on while the board is made.
    EXPECT_TRUE(daily.IsMaking());
    EXPECT_TRUE(LoaderShown());
    Frames(3);
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    UntilMade(daily);
    ASSERT_FALSE(daily.IsMaking()) << "the board was not made within 30 s";
    EXPECT_FALSE(LoaderShown());
    Seconds(0.5f);
    // The interstitial of the level start, once its countdown lets it be closed.
    if (Linkwell::LocateObject("AdCountdown") || Linkwell::LocateObject("AdClose")) {
        Seconds(5.5f);
        Tap("AdClose");
        Seconds(0.5f);
    }
    EXPECT_EQ(screens->CurrentScreenId(), "game");
    EXPECT_TRUE(game->IsPlayingSideLevel());
    Hollowpine::Linkwell::GameGrid* grid = game->gameGrid.Get();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Model().Rows(), 14);

    // Begun before midnight and solved after it, it counts for its own day. A hint a line
    // solves it.
    const DailyDate monday = *DailyDate::Parse("2027-01-04");
    daily.today = [monday] { return monday; };
    const int lines = static_cast<int>(game->ActiveLevelData()->LinePositions().size());
    game->GiveHints(lines);
    for (int i = 0; i < lines; ++i) {
        game->ShowHint();
        Seconds(0.3f);
    }
    Seconds(1.0f);
    auto* popup = static_cast<DailySolvedPopup*>(popups->GetPopupById("daily_solved"));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->state(), Hollowpine::Popup::State::Shown);
    EXPECT_EQ(popup->streakText.Get()->text, "1");
    EXPECT_EQ(popup->movesText.Get()->text, std::to_string(lines));
    EXPECT_EQ(popup->noteText.Get()->text, "Best streak: 1");
    EXPECT_EQ(daily.Streak().Streak(), 1);
    ASSERT_TRUE(daily.Streak().LastSolved());
    EXPECT_EQ(daily.Streak().LastSolved()->ToString(), "2027-01-03");
    EXPECT_EQ(game->StarAmount(), 0) << "the daily board earns no catalogue star";

    Tap("ShareButton");
    EXPECT_EQ(pictureName, "linkwell-daily-2027-01-03.png");
    ASSERT_GT(picture.size(), 8u);
    EXPECT_EQ(std::string(picture.begin() + 1, picture.begin() + 4), "PNG");
    EXPECT_EQ(
        shared.rfind(
            "Linkwell daily puzzle 2027-01-03: solved in " + std::to_string(lines) + " moves", 0),
        0u)
        << shared;
    EXPECT_NE(shared.find("Streak: 1"), std::string::npos) << shared;
    EXPECT_EQ(popup->state(), Hollowpine::Popup::State::Shown) << "sharing keeps the popup";

    popup->HideWithAction(DailySolvedPopup::ActionHome);
    Seconds(1.0f);
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_TRUE(Object("DailyStreakBadge").activeSelf());
    EXPECT_EQ(TextOf(Object("DailyStreakBadge"), "Count"), "1");

    // A day later without a solve shows no streak; the chip goes.
    daily.today = [] { return *DailyDate::Parse("2027-01-05"); };
    Frames(2);
    EXPECT_FALSE(Object("DailyStreakBadge").activeSelf());
}

}  // namespace
