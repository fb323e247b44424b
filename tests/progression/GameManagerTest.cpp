// The game manager's flow of play: start-up values, level starts and what they count, the star
// rule, gifts, statuses, hints, the popup's values and its four ways on, snapshots, and the pause
// and focus notifications.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GameManagerTestSupport.h"
#include "engine/Application.h"
#include "engine/Preferences.h"
#include "framework/Utilities.h"

namespace {

using namespace GameManagerTest;
using LinkwellTest::LogCapture;

// Adds a way to begin again inside one test, so that the cases of a table do not inherit saves,
// counters or recorded events from each other.
class GameManagerTest : public GameManagerFixture {
protected:
    /// A fresh run on a data folder that holds `save` as its save file (none: no save file)
    /// and no preferences.
    void Restart(const char* save = nullptr) {
        runtime.reset();  // the old run writes its save on the way out
        std::filesystem::remove(data.path() / "save.json");
        std::filesystem::remove(data.path() / "preferences.json");
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before Boot() starts the new run.
        if (save) std::ofstream(data.path() / "save.json") << save;
        // Cleared after the old run has ended, so that counts start from zero. The recording
        // provider from SetUp is not registered again. `game` still points to the old run's
        // manager until Create() is called.
        events.clear();
        Boot();
        BuildScene();
    }

    // The game manager's save section as text, without spaces around the colons, which the
    // searches for pieces such as "id":"garden_1" rely on.
    std::string SectionText() {
        return Hollowpine::Utilities::ConvertToJsonString(game->Save(), false);
    }
};

TEST_F(GameManagerTest, StartUpGivesANewPlayerTheStartingValuesAndKeepsASavedPlayers) {
    struct Case {
        const char* name;
        const char* save;  // the "game" section, or none
        // Zero leaves the stored star amount alone, and another value replaces it: 12 over a saved
        // 7 gives 12.
        int startingStars;
        int hints, stars, tillAd;
    };
    // Having no save and having an empty section are different cases. Without a save the starting
    // values apply, 5 hints and 3 levels till the ad, while a section that lacks a key reads it as
    // 0. A negative ad counter is restored as it is.
    const Case cases[] = {
        {"a new player", nullptr, 0, 5, 0, 3},
        {"a saved player", R"({"star_amount": 7, "hint_amount": 2, "num_levels_till_ad": -4})", 0,
         2, 7, -4},
        {"a saved player, starting stars set", R"({"star_amount": 7, "hint_amount": 2})", 12, 2, 12,
         0},
        {"a saved section without counters", "{}", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Null means no save file. The temporary string behind c_str() lives until the end of the
        // full statement, so it is still valid while Restart() writes it.
        Restart(c.save ? (std::string(R"({"game": )") + c.save + "}").c_str() : nullptr);
        GameSettings settings;
        settings.numLevelsBetweenAds = 3;
        settings.startingStars = c.startingStars;
        Create(settings);
        EXPECT_EQ(game->HintAmount(), c.hints);
        EXPECT_EQ(game->StarAmount(), c.stars);
        EXPECT_EQ(game->NumLevelsTillAd(), c.tillAd);
        EXPECT_EQ(GameManager::Instance(), game);
        EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
        EXPECT_FALSE(game->ActiveLevelData()) << "no level until one is started";
        EXPECT_EQ(screens->CurrentScreenId(), "main") << "the game manager opens no screen";
    }
    // The end of the splash screen is reported once.
    Frames(5);
    // Restart() clears the events, so this counts the last case alone.
    EXPECT_EQ(Count("launch_screen_disappear"), 1);
}

// The levels have four lines, so up to four moves earn the star. The same level is solved four
// times, and each row builds on the status the previous one left.
TEST_F(GameManagerTest, AStarNeedsNoMoreMovesThanLinesAndComesOnce) {
    Create();
    int starsIncreased = 0;
    Hollowpine::Linkwell::EventHandler counter =
        [&](const std::string&, const Hollowpine::Linkwell::EventData&) { ++starsIncreased; };
    GameEventManager::Instance()->RegisterEventHandler(GameEventManager::EventId_StarsIncreased,
                                                       counter);
    // One level of 4 lines played again and again: the star, once; the status, never lower.
    struct Solve {
        int moves;
        // The first two are what the popup is told about this solve, and the third is the status
        // the game manager holds afterwards.
        bool earnedNow, hadStar, starAfter;
        int stars;
    };
    const Solve solves[] = {
        {5, false, false, false, 0},  // solved, but in more moves than lines
        {4, true, false, true, 1},    // as many moves as lines: the star
        {4, true, true, true, 1},     // earned before: not given again
        {6, false, true, true, 1},    // a worse solution keeps the star and the status
    };
    for (const Solve& p : solves) {
        SCOPED_TRACE("solved in " + std::to_string(p.moves));
        const LevelCompleteResult r = Play("garden", 1, p.moves);
        EXPECT_EQ(r.moves, p.moves);
        EXPECT_EQ(r.lines, 4);
        EXPECT_EQ(r.earnedStarNow, p.earnedNow);
        EXPECT_EQ(r.hadStar, p.hadStar);
        EXPECT_EQ(game->HasEarnedStar(*Level("garden", 1)), p.starAfter);
        EXPECT_TRUE(game->IsLevelCompleted(*Level("garden", 1)));
        EXPECT_EQ(game->StarAmount(), p.stars);
        // The player starts with no stars, so the number of StarsIncreased events equals the star
        // total: the event is sent when a star is gained and not when a level is merely solved
        // again.
        EXPECT_EQ(starsIncreased, p.stars);
    }
    EXPECT_NE(SectionText().find(R"("level_statuses":"0_1")"), std::string::npos) << SectionText();
}

// The gift needs two things: a level number that is a multiple of the gift period, and a level
// beyond the furthest one completed in the pack.
TEST_F(GameManagerTest, AGiftComesWithEveryTwentyFifthLevelReachedForTheFirstTime) {
    Create();
    const int hints = game->HintAmount();
    // Played in order, so that the furthest level rises to 24. Nine moves for four lines earn no
    // star, which keeps stars out of the picture.
    for (int n = 1; n <= 24; ++n)
        EXPECT_FALSE(Play("garden", n, 9).giftAwarded) << n;
    EXPECT_EQ(game->HintAmount(), hints);

    LevelCompleteResult r = Play("garden", 25, 9);
    EXPECT_TRUE(r.giftAwarded);
    EXPECT_TRUE(r.newFurthest);
    EXPECT_EQ(r.completedBefore, 24);
    EXPECT_EQ(r.levelNumber, 25);
    EXPECT_EQ(r.giftPeriod, 25);
    EXPECT_EQ(game->HintAmount(), hints + 1);
    EXPECT_EQ(hintLabel->text, std::to_string(hints + 1)) << "the hint button shows it at once";

    // This replay earns the star and still brings no gift, since level 25 is no longer beyond the
    // furthest.
    r = Play("garden", 25, 4);  // again, now with the star
    EXPECT_FALSE(r.giftAwarded) << "a replayed level gives no gift";
    EXPECT_FALSE(r.newFurthest);
    EXPECT_EQ(game->HintAmount(), hints + 1);
}

TEST_F(GameManagerTest, ALevelSkippedOverWithAllLevelsOpenGivesNoGiftLater) {
    GameSettings settings;
    settings.unlockAllLevels = true;
    Create(settings);
    const int hints = game->HintAmount();
    // Level 30 becomes the furthest, but 30 is not a multiple of 25. Level 25 then is one but lies
    // behind 30, so neither brings a gift.
    EXPECT_FALSE(Play("garden", 30, 9).giftAwarded);
    const LevelCompleteResult r = Play("garden", 25, 9);
    EXPECT_FALSE(r.newFurthest);
    EXPECT_FALSE(r.giftAwarded);
    EXPECT_EQ(game->HintAmount(), hints);
    // Level 50 is the next furthest and a multiple of 25: its gift comes, counted from 30.
    const LevelCompleteResult fifty = Play("garden", 50, 9);
    EXPECT_TRUE(fifty.giftAwarded);
    // The count is the furthest level reached and not the number of levels played: two were
    // completed, yet the value is 30.
    EXPECT_EQ(fifty.completedBefore, 30);
    EXPECT_TRUE(fifty.isLastLevel);
}

// Both cases start with zero hints. With free hints a line goes on the board, one event is sent
// and the amount stays at 0 instead of going negative; otherwise the popup opens and the board is
// left untouched.
TEST_F(GameManagerTest, AHintWithNoneLeftOpensTheStoreUnlessHintsAreFree) {
    struct Case {
        bool freeHints;
        bool popup;
        size_t hintsOnBoard;
        int hintEvents;
    };
    for (const Case& c : {Case{false, true, 0, 0}, Case{true, false, 1, 1}}) {
        SCOPED_TRACE(c.freeHints ? "free hints" : "no free hints");
        Restart();
        GameSettings settings;
        settings.startingHints = 0;
        settings.freeHints = c.freeHints;
        Create(settings);
        Start("garden", 1);
        EXPECT_EQ(hintLabel->text, "Ads");
        game->ShowHint();
        EXPECT_EQ(noHints->state() == Popup::State::Showing, c.popup);
        EXPECT_EQ(grid->Model().CurrentLevelSaveData()->hintLineIndices.size(), c.hintsOnBoard);
        EXPECT_EQ(Count("hint_used"), c.hintEvents);
        EXPECT_EQ(game->HintAmount(), 0);
        EXPECT_EQ(hintLabel->text, "Ads");
        EXPECT_FALSE(levelComplete->shown.size()) << "nothing else happened";
    }
}

// Each hint places one line and costs one hint, so four hints complete the four-line board and
// leave 5 - 4 = 1. Unlike most tests here, this one sends no completion event itself: it comes
// from the board.
TEST_F(GameManagerTest, HintsSolveTheBoardAndTheBoardsSolveReachesTheGameManager) {
    GameSettings settings;
    settings.startingHints = 5;
    Create(settings);
    Start("garden", 1);
    EXPECT_EQ(hintLabel->text, "5");
    for (int i = 0; i < 4; ++i)
        game->ShowHint();
    EXPECT_EQ(hintLabel->text, "1");
    EXPECT_EQ(LastParams("hint_used"), R"({"pack":"Pack garden","level_id":1})");
    ASSERT_EQ(levelComplete->shown.size(), 1u) << "the board's solve, through the bus";
    const LevelCompleteResult r = levelComplete->Last();
    // Four moves are no more than the four lines, so a level solved by hints alone still earns its
    // star.
    EXPECT_EQ(r.moves, 4) << "each hint is a move";
    EXPECT_TRUE(r.earnedStarNow);
}

TEST_F(GameManagerTest, ThePopupGetsTheTenValuesAndTheLastLevelOfAPackSaysSo) {
    Create();
    struct Case {
        const char* pack;
        int number;
        bool last;
    };
    for (const Case& c : {Case{"short", 1, false}, Case{"short", 2, false}, Case{"short", 3, true},
                          Case{"garden", 4, false}}) {
        SCOPED_TRACE(std::string(c.pack) + " " + std::to_string(c.number));
        // Read before the level is played, because the completion raises it.
        const int before = game->GetNumCompletedLevels(Pack(c.pack));
        // Seven moves for four lines earn no star and none of the numbers is a multiple of 25, so
        // the star and gift fields keep their defaults. Garden 4 is the first level completed in
        // its pack, which makes it a new furthest with 0 before it.
        LevelCompleteResult expected;
        expected.isLastLevel = c.last;
        expected.moves = 7;
        expected.lines = 4;
        expected.newFurthest = true;
        expected.completedBefore = before;
        expected.levelNumber = c.number;
        expected.giftPeriod = 25;
        EXPECT_EQ(Play(c.pack, c.number, 7), expected);
    }
    // The values as the popup receives them: their types, in their order.
    const Popup::Data& data = *levelComplete->shown.back();
    // The size is asserted first because the loops below index up to 9. The exact types matter,
    // since std::any_cast does not convert between bool and int.
    ASSERT_EQ(data.size(), 10u);
    for (size_t i : {0u, 3u, 4u, 5u, 6u})
        EXPECT_EQ(data[i].type(), typeid(bool)) << i;
    for (size_t i : {1u, 2u, 7u, 8u, 9u})
        EXPECT_EQ(data[i].type(), typeid(int)) << i;
}

// A completion is not tied to a start: a second report for the same active level passes through
// the counters, the analytics and the popup again, while the star, the status and the furthest
// level do not change.
TEST_F(GameManagerTest, ASecondCompletionOfTheSameLevelRunsTheWholeCompletionAgain) {
    Create();
    Start("short", 3);  // the last level of its pack
    Complete(4);
    EXPECT_EQ(game->StarAmount(), 1);
    EXPECT_EQ(GameManager::CompletedLevels(), 1);
    // The counter drops by one with each completion and may go below zero. It reaches -2 after the
    // second one, although there was a single start.
    EXPECT_EQ(game->NumLevelsTillAd(), -1);
    // Next at the end of the pack closes the popup and leaves the finished board.
    levelComplete->HideWithAction(GameManager::ActionNextLevel);
    Frames(1);
    EXPECT_EQ(game->ActiveLevelData(), Level("short", 3));
    EXPECT_EQ(GameManager::StartedLevels(), 1);

    // The player moves again and the board is complete again.
    Complete(5);
    ASSERT_EQ(levelComplete->shown.size(), 2u) << "the popup again";
    const LevelCompleteResult r = levelComplete->Last();
    EXPECT_TRUE(r.hadStar);
    EXPECT_FALSE(r.earnedStarNow);
    EXPECT_FALSE(r.newFurthest);
    EXPECT_FALSE(r.giftAwarded);
    // Level 3 is now the furthest itself, so the count before this completion is already 3 and the
    // level is not a new furthest.
    EXPECT_EQ(r.completedBefore, 3);
    EXPECT_EQ(game->StarAmount(), 1) << "no second star";
    EXPECT_TRUE(game->HasEarnedStar(*Level("short", 3))) << "the status kept at its best";
    EXPECT_EQ(GameManager::CompletedLevels(), 2) << "counted again";
    EXPECT_EQ(game->NumLevelsTillAd(), -2);
    EXPECT_EQ(Count("level_achieved"), 2);
}

// The steps run in order and each continues from the level the previous one left active: 5, 6, 5,
// 5, 6. All levels are open so that next can leave level 5 before it has been completed.
TEST_F(GameManagerTest, EveryStartReplayNextAndPreviousCountsAndAsksForAnInterstitial) {
    GameSettings settings;
    settings.unlockAllLevels = true;
    Create(settings);
    // Stays open across the steps, so its count of interstitial lines grows together with the
    // number of starts.
    LogCapture log;
    struct Step {
        const char* what;
        std::function<void()> act;
        int level;  // the active level's number afterwards
    };
    const Step steps[] = {
        {"a start from the level list", [&] { Start("garden", 5); }, 5},
        {"next", [&] { game->NextLevel(); }, 6},
        {"previous", [&] { game->LastLevel(); }, 5},
        {"the popup's replay",
         [&] {
             Complete(9);
             levelComplete->HideWithAction(GameManager::ActionReplay);
         },
         5},
        {"the popup's next level",
         [&] {
             Complete(9);
             levelComplete->HideWithAction(GameManager::ActionNextLevel);
         },
         6},
    };
    int started = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // Gives a popup closed in this step the frame it needs to disappear before the next step.
        Frames(1);
        ++started;
        // LevelIndex() counts from zero within the pack, while the table holds level numbers that
        // count from one.
        EXPECT_EQ(game->ActiveLevelData()->LevelIndex() + 1, s.level);
        EXPECT_EQ(GameManager::StartedLevels(), started);
        EXPECT_EQ(Engine::Preferences::GetInt("StartedLevels"), started);
        EXPECT_EQ(log.Count("Inter showed"), started);
        EXPECT_EQ(LastParams("level_started"), R"({"pack":"Pack garden","level_counter":)" +
                                                   std::to_string(started) + R"(,"level_id":)" +
                                                   std::to_string(s.level) + "}");
        EXPECT_EQ(screens->CurrentScreenId(), "game");
    }
    EXPECT_EQ(Count("level_2_started"), 1) << "the milestone of the second start";
}

// Previous needs an earlier level in the pack, and next needs a following one that is open. With
// two levels completed, level 3 is open and level 4 is not, so next is off. On the last level next
// stays off even with everything open, as nothing follows.
TEST_F(GameManagerTest, TheGameScreensButtonsFollowTheLocks) {
    struct Case {
        const char* what;
        bool unlockAllLevels;
        const char* pack;
        int number;
        int completedBefore;  // levels of the pack completed first
        bool previousOn, nextOn;
    };
    const Case cases[] = {
        {"a new player's first level", false, "garden", 1, 0, false, false},
        {"the first level, completed", false, "garden", 1, 1, false, true},
        {"the furthest open level", false, "garden", 3, 2, true, false},
        {"every level open", true, "garden", 3, 0, true, true},
        {"the last level of a pack", true, "short", 3, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        GameSettings settings;
        settings.unlockAllLevels = c.unlockAllLevels;
        Create(settings);
        for (int n = 1; n <= c.completedBefore; ++n)
            Play(c.pack, n, 9);
        Start(c.pack, c.number);
        EXPECT_EQ(previous->interactable, c.previousOn);
        EXPECT_EQ(next->interactable, c.nextOn);
        // The image colour is checked along with the button's state, because the two are separate
        // components that have to change together.
        EXPECT_EQ(previousImage->color, c.previousOn ? game->enableColor : game->disableColor);
        EXPECT_EQ(nextImage->color, c.nextOn ? game->enableColor : game->disableColor);
    }
}

// A level in progress is kept in the save section as a snapshot, and completing the level removes
// it, so a later start cannot bring the old lines back.
TEST_F(GameManagerTest, ACompletedLevelsSnapshotLeavesTheSection) {
    Create();
    Start("garden", 1);
    // Asked of the board directly, not through the game manager.
    grid->ShowHint();  // a line on the board: the live snapshot holds it
    EXPECT_NE(SectionText().find(R"("id":"garden_1")"), std::string::npos) << SectionText();
    Complete(9);
    EXPECT_EQ(SectionText().find("garden_1"), std::string::npos) << SectionText();
    EXPECT_FALSE(game->FindLevelSaveData(*Level("garden", 1)));
    // Played again, it starts on a clean board.
    Start("garden", 1);
    EXPECT_TRUE(grid->Model().CurrentLevelSaveData()->hintLineIndices.empty());
    EXPECT_EQ(grid->Model().NumMoves(), 0);
}

TEST_F(GameManagerTest, ThePopupsChoiceIsCarriedOut) {
    struct Case {
        const char* what;
        std::function<void(Popup&)> close;
        std::string screen;
        std::vector<std::string> backStack;
        // The active level is kept when the player goes back to a list, so it stays 1 there even
        // though the game screen has been left.
        int level;
        int started;
    };
    // Builds a closing function that keeps only the pointer to the action text. That is fine for
    // string literals, which live as long as the program.
    auto action = [](const char* a) { return [a](Popup& p) { p.HideWithAction(a); }; };
    const std::vector<std::string> inGame = {"main", "bundles", "pack_levels"};
    // Next level and replay start a level and so raise the count to 2; the other ways out leave it
    // at 1. An action that is not recognised and a cancel have the same result: the popup closes
    // and the game screen stays.
    const Case cases[] = {
        {"next level", action("next_level"), "game", inGame, 2, 2},
        {"replay", action("replay"), "game", inGame, 1, 2},
        {"back to the level list",
         action("back_to_level_list"),
         "pack_levels",
         {"main", "bundles"},
         1,
         1},
        {"back to the bundle list", action("back_to_bundle_list"), "bundles", {"main"}, 1, 1},
        {"something else", action("share"), "game", inGame, 1, 1},
        {"the back key's cancel", [](Popup& p) { p.Hide(true); }, "game", inGame, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Create();
        // Opened in the order a player would go through them, so that the back stack holds both
        // lists behind the game screen and each way back has a screen to return to.
        screens->Show("bundles");
        screens->Show("pack_levels");
        Start("garden", 1);
        Complete(4);
        c.close(*levelComplete);
        Frames(1);
        EXPECT_EQ(screens->CurrentScreenId(), c.screen);
        EXPECT_EQ(screens->BackStack(), c.backStack);
        EXPECT_EQ(game->ActiveLevelData()->LevelIndex() + 1, c.level);
        EXPECT_EQ(GameManager::StartedLevels(), c.started);
    }
}

// Both events are reached through static functions, so the listeners do not depend on one game
// manager object.
TEST_F(GameManagerTest, PauseAndFocusAreAnnouncedToEveryListener) {
    Create();
    std::vector<std::string> heard;
    GameManager::ApplicationPauseStatusChanged().AddListener(
        [&](bool paused) { heard.push_back(paused ? "paused" : "resumed"); });
    GameManager::ApplicationFocusChanged().AddListener(
        [&](bool focused) { heard.push_back(focused ? "focused" : "unfocused"); });
    // Each change gets a frame of its own, so the expected order follows the calls. Pausing adds
    // no focus entry, and losing focus adds no pause entry.
    headless->Pause();
    Frames(1);
    headless->Resume();
    Frames(1);
    headless->SetFocus(false);
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"paused", "resumed", "unfocused"}));
    // The listeners refer to the local `heard`, so they must be gone before the test returns; a
    // later notification would otherwise write to a destroyed vector.
    GameManager::ApplicationPauseStatusChanged().RemoveAllListeners();
    GameManager::ApplicationFocusChanged().RemoveAllListeners();
}

}  // namespace
