// The solution shown after a solve: the popup's "show_solution" replays it on the board behind the
// popup "solution", reports it, and brings the same result back, settled; nothing is awarded,
// counted or saved again, and a tap or the back key ends it sooner.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "GameManagerTestSupport.h"
#include "engine/Application.h"
#include "framework/Utilities.h"
#include "progression/SolutionPopup.h"

namespace {

using namespace GameManagerTest;
using Hollowpine::Linkwell::PositionLists;
using Hollowpine::Linkwell::SolutionPopup;

class ShowSolutionTest : public GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        solution = &GameObject::Create("SolutionPopup").AddComponent<SolutionPopup>();
        solution->gameGrid = grid;
        solution->animDuration = 0.0f;
        popups->AddPopup(GameManager::SolutionPopupId, *solution);
        Create();
    }

    /// Level 1 of "garden" solved on the board by four hints (each a move).
    void Solve() {
        Start("garden", 1);
        for (int i = 0; i < 4; ++i)
            grid->ShowHint();
        ASSERT_EQ(levelComplete->shown.size(), 1u);
    }

    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f))); }

    std::string Section() {
        return Hollowpine::Utilities::ConvertToJsonString(game->Save(), false);
    }

    SolutionPopup* solution = nullptr;
};

TEST_F(ShowSolutionTest, TheReplayEndsOnThePlayersBoardWithTheSameResultAndNothingSavedAgain) {
    Solve();
    const LevelCompleteResult first = levelComplete->Last();
    const PositionLists board = grid->Model().GetPlacedLineSegmentCellPositions();
    const std::string section = Section();
    const int started = GameManager::StartedLevels(), completed = GameManager::CompletedLevels();
    const int stars = game->StarAmount(), hints = game->HintAmount();

    levelComplete->HideWithAction(GameManager::ActionShowSolution);
    Frames(1);
    EXPECT_EQ(solution->state(), Popup::State::Shown);
    EXPECT_TRUE(grid->IsShowingSolution());
    EXPECT_EQ(Count("solution_shown"), 1);
    EXPECT_EQ(LastParams("solution_shown"), R"({"pack":"Pack garden","level_id":1})");
    EXPECT_EQ(levelComplete->shown.size(), 1u) << "the result waits for the replay";

    Seconds(grid->Replay()->Duration() + 0.1f);
    EXPECT_FALSE(grid->IsShowingSolution());
    EXPECT_NE(solution->state(), Popup::State::Shown) << "it closed by itself";
    ASSERT_EQ(levelComplete->shown.size(), 2u);
    LevelCompleteResult again = first;
    again.shownAgain = true;
    EXPECT_EQ(levelComplete->Last(), again);
    EXPECT_EQ(grid->Model().GetPlacedLineSegmentCellPositions(), board);
    EXPECT_EQ(Section(), section);
    EXPECT_EQ(GameManager::StartedLevels(), started);
    EXPECT_EQ(GameManager::CompletedLevels(), completed);
    EXPECT_EQ(game->StarAmount(), stars);
    EXPECT_EQ(game->HintAmount(), hints);
    EXPECT_EQ(Count("level_achieved"), 1);
    EXPECT_EQ(Count("level_started"), 1);

    // Once more from the result shown again; then on as ever.
    levelComplete->HideWithAction(GameManager::ActionShowSolution);
    Frames(1);
    EXPECT_TRUE(grid->IsShowingSolution());
    EXPECT_EQ(Count("solution_shown"), 2);
}

TEST_F(ShowSolutionTest, ATapOrTheBackKeyEndsTheReplayAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> skip;
    };
    const Case cases[] = {
        // What a tap on the popup's backdrop does.
        {"a tap", [this] { solution->Hide(true); }},
        {"the back key", [this] { headless->PressBack(); }},
    };
    Solve();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t shown = levelComplete->shown.size();
        levelComplete->HideWithAction(GameManager::ActionShowSolution);
        Seconds(1.0f);
        ASSERT_TRUE(grid->IsShowingSolution());
        c.skip();
        Frames(1);
        EXPECT_FALSE(grid->IsShowingSolution());
        ASSERT_EQ(levelComplete->shown.size(), shown + 1);
        EXPECT_TRUE(levelComplete->Last().shownAgain);
        ASSERT_FALSE(popups->ActivePopups().empty());
        EXPECT_EQ(popups->ActivePopups().back(), levelComplete)
            << "the back key closed the replay only";
        EXPECT_EQ(screens->CurrentScreenId(), "game");
        EXPECT_FALSE(Engine::Application::quitRequested());
    }
}

TEST_F(ShowSolutionTest, ThereIsNoSolutionToShowBeforeTheLevelIsSolved) {
    Start("garden", 1);
    grid->ShowHint();
    // No popup offers it; asked for all the same, the board keeps the player's lines.
    LinkwellTest::LogCapture log;
    game->ShowSolution();
    Frames(1);
    EXPECT_FALSE(grid->IsShowingSolution());
    EXPECT_EQ(solution->state(), Popup::State::Hidden);
    EXPECT_EQ(Count("solution_shown"), 0);
    EXPECT_TRUE(levelComplete->shown.empty());
    EXPECT_EQ(log.CountContaining("[GameManager]"), 0) << "nothing solved, nothing to say";

    // Nor does a solved level's result carry over to the next level begun.
    grid->ShowHint();
    grid->ShowHint();
    grid->ShowHint();
    ASSERT_EQ(levelComplete->shown.size(), 1u);
    levelComplete->HideWithAction(GameManager::ActionNextLevel);
    Frames(1);
    game->ShowSolution();
    Frames(1);
    EXPECT_FALSE(grid->IsShowingSolution());
    EXPECT_EQ(levelComplete->shown.size(), 1u);
}

}  // namespace
