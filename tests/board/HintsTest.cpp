// Hints lay a line along its solution and push other lines aside; reset keeps the hinted lines.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace BoardTest {
namespace {

// The name stands on the first line and the level data follows. The coordinates are row and column
// pairs, so the one line runs along the top row and back along the bottom one. Its ends (0,0) and
// (1,0) are neighbours, which allows it to be joined by a shorter path than the solution.
const char* kUTurn = R"(u_turn
{"rows":2,"cols":3,"cells":[[0,0,0],[0,0,0]],"line_coords":[[0,0,0,1,0,2,1,2,1,1,1,0]]})";

// Line 0 of hint_push drawn complete along row 1, through the solutions of lines 1 and 2.
std::shared_ptr<LevelSaveData> CompleteRow() {
    auto save = std::make_shared<LevelSaveData>();
    PositionList row;
    for (int c = 0; c <= 8; ++c)
        row.push_back(CellPos(1, c));
    save->placedLineSegments = PositionLists{row, {{0, 2}, {2, 2}}, {{0, 6}, {2, 6}}};
    return save;
}

TEST(HintTest, CandidatesAreTheLinesNotYetJoined) {
    auto save = std::make_shared<LevelSaveData>();
    auto level = LoadLevel("five_by_five");
    save->placedLineSegments = PositionLists{{{0, 0}, {2, 2}},
                                             level->LinePositions()[1],
                                             {{1, 3}, {3, 3}},
                                             level->LinePositions()[3],
                                             level->LinePositions()[4]};
    Board board(level, save);
    board.nextRandom = 1;
    board.model.ShowHint();
    // The board asks for a number below the count of candidates, and that count is recorded. A 5
    // here would mean that joined lines were offered too.
    EXPECT_EQ(board.randomAsked, std::vector<int>{2}) << "lines 0 and 2";
    EXPECT_EQ(board.Positions(2), board.Solution(2));
    EXPECT_EQ(save->hintLineIndices, std::vector<std::int32_t>{2});
    EXPECT_EQ(board.model.LastChangedLineIndex(), 2);
    EXPECT_EQ(board.hooks.movesText, "Moves 1");
    // Three lines were loaded in full, and the hint adds the fourth.
    EXPECT_EQ(board.hooks.linesText, "Lines 4/5");
    EXPECT_TRUE(board.hooks.undoInteractable);
}

TEST(HintTest, WithEveryLineJoinedAnyLineCanBeRevealedAgain) {
    Board board(LevelFromText(kUTurn), std::make_shared<LevelSaveData>());
    // This path joins the ends but leaves (0,2) and (1,2) uncovered, so the level is not complete
    // and no completion has been sent yet.
    board.Draw({{0, 0}, {0, 1}, {1, 1}, {1, 0}});  // joined, two cells open
    board.model.ShowHint();
    // No line is left to join, so the choice falls back to all lines, which here is one.
    EXPECT_EQ(board.randomAsked, std::vector<int>{1});
    EXPECT_EQ(board.Positions(0), board.Solution(0));
    EXPECT_EQ(board.hooks.completions, std::vector<int>{2}) << "the hint is a move";
    // Revealing the same line again adds a second entry to the hint list, counts as another move
    // and reports completion once more.
    board.model.ShowHint();
    EXPECT_EQ(board.snapshot->hintLineIndices, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(board.hooks.completions, (std::vector<int>{2, 3}));
}

TEST(HintTest, RevealPushesACompleteLineAside) {
    // One way of cutting the complete row, with the line that should be left. The expected list
    // ends with the far end, which the shortened path no longer touches.
    struct Case {
        const char* what;
        int pick;  // 0: line 1 crosses line 0 at its index 2; 1: line 2 at its index 6
        PositionList line0After;
    };
    // The longer side of the cut stays. A cut at index 2 leaves two cells before it and six after,
    // so the line is turned to start at (1,8). A cut at index 6 leaves six before and two after,
    // so the order stays.
    const Case cases[] = {
        {"crossing at index 2 turns the line around",
         0,
         {{1, 8}, {1, 7}, {1, 6}, {1, 5}, {1, 4}, {1, 3}, {1, 0}}},
        {"crossing at index 6 keeps EndCell1",
         1,
         {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new board for each case, since the hint changes both the lines and the save data.
        Board board("hint_push", CompleteRow());
        board.nextRandom = c.pick;
        board.model.ShowHint();
        EXPECT_EQ(board.randomAsked, std::vector<int>{2});
        EXPECT_EQ(board.Positions(0), c.line0After);
        EXPECT_FALSE(board.Line(0).IsConnected());
        // Holds in both cases: after turning, the first end is again the one the remaining path
        // hangs on.
        EXPECT_TRUE(board.Line(0).EndCell1().isEndConnected);
        EXPECT_EQ(board.Positions(1 + c.pick), board.Solution(1 + c.pick));
        EXPECT_TRUE(board.Line(1 + c.pick).IsConnected());
        EXPECT_EQ(*board.snapshot->placedLineSegments,
                  board.model.GetPlacedLineSegmentCellPositions());
        EXPECT_EQ(board.hooks.linesText, "Lines 1/3");
    }
}

TEST(HintTest, ConnectionPassAfterTheRevealJoinsATouchingLine) {
    // Line 0 drawn along row 1 and down to (2,7), next to its end (1,8) only by a diagonal.
    // Line 1's solution (2,6) (2,7) (2,8) takes (2,7), which leaves line 0's tip at (1,7).
    auto level = LevelFromText(R"(touch
{"rows":3,"cols":9,"cells":[[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0]],
"line_coords":[[1,0,0,0,0,1,0,2,0,3,0,4,0,5,0,6,0,7,0,8,1,8],[2,6,2,7,2,8]]})");
    auto save = std::make_shared<LevelSaveData>();
    PositionList drawn;
    for (int c = 0; c <= 7; ++c)
        drawn.push_back(CellPos(1, c));
    // The path leaves the row here and the next entry is the far end. (2,7) and (1,8) touch by a
    // corner, which is no connection.
    drawn.push_back(CellPos(2, 7));
    drawn.push_back(CellPos(1, 8));
    save->placedLineSegments = PositionLists{drawn, {{2, 6}, {2, 8}}};
    Board board(level, save);
    // Checks the starting point: if the line were already joined, the test would prove nothing
    // about the pass after the hint.
    ASSERT_FALSE(board.Line(0).EndCell2().isEndConnected);
    board.nextRandom = 1;
    board.model.ShowHint();
    // Losing (2,7) makes (1,7) the tip, and (1,7) is a direct neighbour of the end (1,8). The line
    // gets joined without any gesture of its own.
    EXPECT_EQ(board.Line(0).Tip().cellPos, CellPos(1, 7));
    EXPECT_TRUE(board.Line(0).IsConnected());
    EXPECT_EQ(board.hooks.linesText, "Lines 2/2");
}

TEST(HintTest, RevealedLineReplacesItsOwnDrawingAndRunsFromTheSolutionsStart) {
    Board board("five_by_five");
    board.Draw({{2, 2}, {2, 3}});  // line 0 from its second end, into line 2's solution
    board.model.ShowHint();
    EXPECT_EQ(board.Positions(0), board.Solution(0));
    // The drawing started at (2,2); the reveal discards that direction and the first end is the
    // solution's start.
    EXPECT_EQ(board.Line(0).EndCell1().cellPos, CellPos(0, 0));
    EXPECT_EQ(board.model.GetCell({2, 3}).lineCell, nullptr);
}

TEST(HintTest, UndoTakesTheHintBackButNotItsEntry) {
    Board board("five_by_five");
    board.Draw({{0, 3}, {0, 4}});
    board.model.ShowHint();  // line 0
    EXPECT_EQ(board.hooks.movesText, "Moves 2");
    // Undo restores the lines, the move count and the last changed line to what they were after
    // the drawing. The hint list is not part of that.
    board.model.UndoLastMove();
    EXPECT_EQ(board.Positions(0), (PositionList{{0, 0}, {2, 2}}));
    EXPECT_EQ(board.Positions(1), (PositionList{{0, 3}, {0, 4}, {4, 3}}));
    EXPECT_EQ(board.hooks.movesText, "Moves 1");
    EXPECT_EQ(board.model.LastChangedLineIndex(), 1);
    EXPECT_EQ(board.snapshot->hintLineIndices, std::vector<std::int32_t>{0});
    board.model.ResetBoard();
    EXPECT_EQ(board.Positions(0), board.Solution(0));
    EXPECT_EQ(board.Positions(1), (PositionList{{0, 3}, {4, 3}}));
    EXPECT_EQ(board.hooks.movesText, "Moves 1");
}

TEST(ResetTest, ResetAfterThreeHintsShowsExactlyTheHintedLines) {
    Board board("five_by_five");
    for (int i = 0; i < 3; ++i)
        board.model.ShowHint();  // the first line not yet joined: 0, 1, 2
    EXPECT_EQ(board.snapshot->hintLineIndices, (std::vector<std::int32_t>{0, 1, 2}));
    board.Draw({{1, 1}, {1, 0}, {2, 0}});
    board.Draw({{2, 1}, {3, 1}});
    // Three hints and two drawn lines, each counted as a move.
    EXPECT_EQ(board.hooks.movesText, "Moves 5");

    board.model.ResetBoard();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(board.Positions(i), board.Solution(i));
        EXPECT_TRUE(board.Line(i).IsConnected());
    }
    EXPECT_EQ(board.Line(3).Count(), 2);
    EXPECT_EQ(board.Line(4).Count(), 2);
    // Only the hints still count after the reset; the two drawn moves are gone.
    EXPECT_EQ(board.hooks.movesText, "Moves 3");
    // The reset cannot be undone: the stored undo lines are dropped and the last changed line is
    // -1, meaning none.
    EXPECT_FALSE(board.hooks.undoInteractable);
    EXPECT_FALSE(board.level->undoPlacedLineSegments.has_value());
    EXPECT_EQ(board.model.LastChangedLineIndex(), -1);
    EXPECT_EQ(board.hooks.linesText, "Lines 3/5");
    EXPECT_EQ(*board.snapshot->placedLineSegments, board.model.GetPlacedLineSegmentCellPositions());
    EXPECT_EQ(board.Picture({2, 0}).piece, std::nullopt) << "redrawn without the drawing";
    EXPECT_TRUE(board.hooks.completions.empty()) << "a reset does not check for completion";

    // The next change counts: the reset forgot the last changed line.
    board.Draw({{0, 0}, {1, 0}});
    EXPECT_EQ(board.hooks.movesText, "Moves 4");
}

TEST(ResetTest, HintAndResetWaitForTheGestureToEnd) {
    Board board("five_by_five");
    board.Press({{0, 0}, {0, 1}});
    // Both calls are made with the pointer still down and must do nothing at all: no line is
    // chosen, no hint is noted, and the drawing keeps its three entries (0,0), (0,1) and the far
    // end (2,2).
    board.model.ShowHint();
    board.model.ResetBoard();
    EXPECT_TRUE(board.randomAsked.empty());
    EXPECT_TRUE(board.snapshot->hintLineIndices.empty());
    EXPECT_EQ(board.Line(0).Count(), 3);
    // The drag ends normally and counts as one move, so the ignored calls left no trace in the
    // counter.
    board.model.OnPointerUp(0);
    EXPECT_EQ(board.hooks.movesText, "Moves 1");
}

}  // namespace
}  // namespace BoardTest
