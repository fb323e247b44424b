// Releases commit the drawn line: move counting, connections, completion, counters and undo.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace BoardTest {
namespace {

// A 2 x 3 board with one line that must make a U from (0,0) to (1,0); the short way round
// joins the ends but leaves two cells open.
const char* kUTurn = R"(u_turn
{"rows":2,"cols":3,"cells":[[0,0,0],[0,0,0]],"line_coords":[[0,0,0,1,0,2,1,2,1,1,1,0]]})";

// Every line gets its full solution, so a board set up with this snapshot starts solved. The move
// count keeps its default.
std::shared_ptr<LevelSaveData> SolvedFiveByFive(std::shared_ptr<LevelData> level) {
    auto save = std::make_shared<LevelSaveData>();
    save->placedLineSegments = level->LinePositions();
    return save;
}

// A move is counted when a release changes a different line from the one changed last. Carrying on
// with the same line is free, but coming back to it after another line costs a move again.
TEST(CommitTest, MovesCountChangesOfAnotherLineThanTheLastOne) {
    Board board("five_by_five");
    struct Step {
        std::vector<CellPos> gesture;
        const char* moves;
    };
    const Step steps[] = {
        {{{0, 0}, {0, 1}}, "Moves 1"},  // line 0
        {{{0, 3}, {0, 4}}, "Moves 2"},  // line 1
        {{{0, 4}, {1, 4}}, "Moves 2"},  // line 1 again, from its tip: free
        {{{0, 1}, {0, 2}}, "Moves 3"},  // line 0 again
    };
    // The gesture is played by hand because Board::Draw takes an initializer list, which cannot be
    // made from a vector.
    for (const Step& step : steps) {
        board.model.OnPointerDown(0, step.gesture.front());
        for (std::size_t i = 1; i < step.gesture.size(); ++i)
            board.model.OnDrag(0, step.gesture[i]);
        board.model.OnPointerUp(0);
        EXPECT_EQ(board.hooks.movesText, step.moves);
    }
    EXPECT_EQ(board.snapshot->numMoves, 3);
    EXPECT_EQ(board.model.LastChangedLineIndex(), 0);
}

TEST(CommitTest, RedrawingTheSameCellsFromTheOtherEndIsNoChange) {
    Board board("five_by_five");
    board.Draw({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}});
    board.Draw({{1, 1}, {1, 0}});
    // The dereference copies the lists, so the comparison below is with the state before the
    // redraw.
    const PositionLists undoBefore = *board.level->undoPlacedLineSegments;
    board.Draw({{2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}});
    EXPECT_EQ(board.hooks.movesText, "Moves 2");
    EXPECT_EQ(board.model.LastChangedLineIndex(), 3);
    EXPECT_EQ(*board.level->undoPlacedLineSegments, undoBefore) << "undo is as it was";
    EXPECT_EQ(board.Line(0).EndCell1().cellPos, CellPos(2, 2)) << "the model keeps the new order";
    EXPECT_EQ(BoardTest::Reversed((*board.snapshot->placedLineSegments)[0]), board.Positions(0));
}

TEST(CommitTest, TouchThatChangesNoCellCountsNothing) {
    Board board("five_by_five");
    board.Draw({{0, 0}, {0, 1}, {0, 2}});
    board.Draw({{0, 3}, {0, 4}});
    board.Draw({{0, 2}});  // line 0's tip: nothing after it to remove
    EXPECT_EQ(board.hooks.movesText, "Moves 2");
    EXPECT_EQ(board.model.LastChangedLineIndex(), 1);
}

// A line and its reverse are equal, but order still counts otherwise: the last row has the same
// three cells in another sequence and is a change.
TEST(CommitTest, LineChangeComparison) {
    const PositionList a{{0, 0}, {0, 1}, {0, 2}};
    struct Case {
        PositionList other;
        bool changed;
    };
    const Case cases[] = {
        {a, false},
        {BoardTest::Reversed(a), false},
        {{{0, 0}, {0, 1}}, true},
        {{{0, 0}, {1, 1}, {0, 2}}, true},
        {{{0, 1}, {0, 0}, {0, 2}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardModel::CheckLineChanged(a, c.other), c.changed);
}

// Two conditions must both hold. The first stroke joins the ends through (0,1) and (1,1) but
// leaves (0,2) and (1,2) open, so the line counter is full and the level is still not complete.
TEST(CompletionTest, CompleteOnlyWhenEveryLineIsJoinedAndEveryOpenCellCovered) {
    Board board(LevelFromText(kUTurn), std::make_shared<LevelSaveData>());
    board.Draw({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_TRUE(board.Line(0).IsConnected());
    EXPECT_EQ(board.hooks.linesText, "Lines 1/1");
    EXPECT_FALSE(board.model.CheckLevelComplete());
    EXPECT_TRUE(board.hooks.completions.empty());

    board.Draw({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}});
    EXPECT_TRUE(board.model.CheckLevelComplete());
    EXPECT_EQ(board.hooks.completions, std::vector<int>{1}) << "the same line again: one move";
    EXPECT_EQ(board.hooks.fillText, "Fill 100%");
}

// The second stroke commits no change, yet the event is sent again with the same move count.
// Whatever receives it must expect repeats.
TEST(CompletionTest, SolvedBoardSendsTheEventAfterEveryCommittingRelease) {
    Board board("example_2x3");
    board.Draw({{0, 0}, {0, 1}, {0, 2}, {1, 2}});
    board.Draw({{1, 2}, {0, 2}, {0, 1}, {0, 0}});  // same cells: no move, still solved
    EXPECT_EQ(board.hooks.completions, (std::vector<int>{1, 1}));
}

// Fractions round up below full and down above it, so a small start shows at once, while 100
// appears early in neither direction. 1 of 200 is 0.5 and shows 1; 199 of 200 is 99.5 but is held
// at 99; 9 of 8 is 112.5 and shows 112. A total of zero counts as full.
TEST(CountersTest, FillValueArithmetic) {
    struct Case {
        int pathCells, total, shown;
    };
    const Case cases[] = {
        {7, 8, 88},  {1, 200, 1}, {199, 200, 99}, {200, 200, 100}, {3, 5, 60},
        {3, 10, 30}, {0, 8, 0},   {0, 0, 100},    {9, 8, 112},     {201, 200, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pathCells) + " of " + std::to_string(c.total));
        EXPECT_EQ(BoardModel::ComputeFillValue(c.pathCells, c.total), c.shown);
    }
}

TEST(CountersTest, FillFollowsEveryDragAndCanPassAHundredWhileCrossing) {
    Board board("row_1x10");
    // The drag jumps from (0,0) to (0,7) in one event and the board fills in the cells between,
    // which gives seven path cells.
    board.Press({{0, 0}, {0, 7}});
    EXPECT_EQ(board.hooks.fillText, "Fill 88%") << "7 of 8";
    board.model.OnPointerUp(0);

    auto level = LoadLevel("five_by_five");
    Board solved(level, SolvedFiveByFive(level));
    EXPECT_EQ(solved.hooks.fillText, "Fill 100%");
    // Line 2 redrawn from (1,3) over three cells of line 1.
    solved.Press({{1, 3}, {1, 4}, {2, 4}, {3, 4}});
    EXPECT_EQ(solved.hooks.fillText, "Fill 113%") << "17 of 15 until the release";
    solved.model.OnPointerUp(0);
    EXPECT_EQ(solved.hooks.fillText, "Fill 87%") << "13 of 15 once the cut is removed";
    EXPECT_EQ(solved.Positions(1), (PositionList{{0, 3}, {0, 4}, {4, 3}}));
    EXPECT_TRUE(solved.Line(2).IsConnected());
    EXPECT_EQ(solved.hooks.linesText, "Lines 4/5");
}

TEST(CountersTest, TextsComeFromTheTranslatedKeys) {
    Board board("five_by_five");
    EXPECT_EQ(board.model.MovesText(), "Moves 0");
    EXPECT_EQ(board.model.LinesText(), "Lines 0/5");
    EXPECT_EQ(board.model.FillText(), "Fill 0%");
    BoardModel plain;  // no hooks: the keys themselves
    plain.SetupLevel(LoadLevel("five_by_five"), std::make_shared<LevelSaveData>());
    EXPECT_EQ(plain.MovesText(), "GameInfo.Moves 0");
    EXPECT_EQ(plain.LinesText(), "GameInfo.Lines 0/5");
    EXPECT_EQ(plain.FillText(), "GameInfo.Fill 0%");
}

// There is a single undo step. It brings back the lines, the move count and the line changed last
// together, and writes the restored lines to the snapshot as well.
TEST(UndoTest, UndoRestoresTheBoardBeforeTheLastCommitOnce) {
    Board board("five_by_five");
    EXPECT_FALSE(board.hooks.undoInteractable);
    board.Draw({{0, 0}, {0, 1}});
    EXPECT_TRUE(board.hooks.undoInteractable);
    board.Draw({{0, 3}, {0, 4}, {1, 4}});
    const PositionList line0 = board.Positions(0);

    board.model.UndoLastMove();
    EXPECT_FALSE(board.hooks.undoInteractable);
    EXPECT_EQ(board.Positions(1), (PositionList{{0, 3}, {4, 3}}));
    EXPECT_EQ(board.Positions(0), line0);
    EXPECT_EQ(board.hooks.movesText, "Moves 1");
    EXPECT_EQ(board.model.LastChangedLineIndex(), 0);
    // Only (0,1) is left on a path: 1 of 15 is 6.7 percent, rounded up.
    EXPECT_EQ(board.hooks.fillText, "Fill 7%");
    EXPECT_EQ(*board.snapshot->placedLineSegments, board.model.GetPlacedLineSegmentCellPositions());
    EXPECT_EQ(board.Picture({0, 4}).piece, std::nullopt) << "redrawn";

    board.model.UndoLastMove();  // nothing left to undo
    EXPECT_EQ(board.Positions(0), line0);
    EXPECT_EQ(board.hooks.movesText, "Moves 1");

    // Line 0 again after the undo counts no move: the undo brought back line 0 as the last one.
    board.Draw({{0, 1}, {0, 2}});
    EXPECT_EQ(board.hooks.movesText, "Moves 1");
}

// The pointer is still down after Press, so undo is refused and the button stays enabled. Each
// count of 3 is two ends and one path cell, which shows that neither line was touched.
TEST(UndoTest, UndoDuringAGestureDoesNothing) {
    Board board("five_by_five");
    board.Draw({{0, 0}, {0, 1}});
    board.Press({{0, 3}, {0, 4}});
    board.model.UndoLastMove();
    EXPECT_EQ(board.Line(0).Count(), 3);
    EXPECT_EQ(board.Line(1).Count(), 3);
    EXPECT_TRUE(board.hooks.undoInteractable);
}

// The undo state is kept in the level object and not in the snapshot, so it outlives the first
// board as long as both boards share the same level.
TEST(UndoTest, ReplayingACompletedLevelInTheSameRunKeepsItsUndo) {
    auto level = LoadLevel("example_2x3");
    {
        Board first(level, std::make_shared<LevelSaveData>());
        first.Draw({{0, 0}, {0, 1}});
        first.Draw({{0, 1}, {0, 2}, {1, 2}});
        EXPECT_EQ(first.hooks.completions, std::vector<int>{1});
    }
    // The game drops the completed level's snapshot; the next start begins with a new one.
    Board again(level, std::make_shared<LevelSaveData>());
    EXPECT_EQ(again.Positions(0), (PositionList{{0, 0}, {1, 2}}));
    EXPECT_TRUE(again.hooks.undoInteractable);
    again.model.UndoLastMove();
    EXPECT_EQ(again.Positions(0), (PositionList{{0, 0}, {0, 1}, {1, 2}}));
    // The new snapshot started without moves, so this 1 comes from the undo state, which holds the
    // move count next to the lines.
    EXPECT_EQ(again.hooks.movesText, "Moves 1");
}

TEST(UndoTest, UndoSnapshotThatNoLongerFitsIsDropped) {
    auto level = LoadLevel("example_2x3");
    // The cell (5,5) is off a board of two rows and three columns. The state is planted before the
    // board is built because set-up is where it is checked.
    level->undoPlacedLineSegments = PositionLists{{{0, 0}, {5, 5}, {1, 2}}};
    Board board(level, std::make_shared<LevelSaveData>());
    EXPECT_FALSE(level->undoPlacedLineSegments.has_value());
    EXPECT_FALSE(board.hooks.undoInteractable);
}

}  // namespace
}  // namespace BoardTest
