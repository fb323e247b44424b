// Gestures: starting a line, walking towards the pointer, shortening, cuts and their removal.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace BoardTest {
namespace {

// The snake level: one line of 9 cells winding through a 3 x 3 board.
std::shared_ptr<LevelSaveData> SolvedSnake() {
    auto save = std::make_shared<LevelSaveData>();
    save->placedLineSegments =
        PositionLists{{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}};
    return save;
}

TEST(LineDrawingTest, TouchingACompleteLineKeepsTheLongerSide) {
    struct Case {
        int touchedIndex;
        PositionList after;
        bool endCell1IsFormerEndCell2;
    };
    const Case cases[] = {
        // Index 2 lies in the half next to EndCell1 (2 < floor(9 / 2)): the line turns around
        // and loses the one cell between the touch and its former EndCell1.
        {2, {{2, 2}, {2, 1}, {2, 0}, {1, 0}, {1, 1}, {1, 2}, {0, 2}, {0, 0}}, true},
        // Index 4 is not below floor(4.5): the three cells after it go, the touched one stays.
        {4, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {2, 2}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touchedIndex);
        Board board("snake_3x3", SolvedSnake());
        ASSERT_TRUE(board.Line(0).IsConnected());
        const CellPos touched = board.Line(0).lineSegments[std::size_t(c.touchedIndex)]->cellPos;
        board.Press({touched});
        EXPECT_EQ(board.model.GetDrawState(), DrawState::Active);
        EXPECT_EQ(board.Positions(0), c.after);
        EXPECT_FALSE(board.Line(0).EndCell2().isEndConnected);
        EXPECT_TRUE(board.Line(0).EndCell1().isEndConnected);
        EXPECT_EQ(board.Line(0).EndCell1().cellPos == CellPos(2, 2), c.endCell1IsFormerEndCell2);
        // The drag continues from the touched cell.
        EXPECT_EQ(board.Line(0).Tip().cellPos, touched);
    }
}

TEST(LineDrawingTest, TouchingAnEndPointRedrawsTheLineFromThere) {
    Board board("snake_3x3", SolvedSnake());
    board.Press({{2, 2}});
    EXPECT_EQ(board.Positions(0), (PositionList{{2, 2}, {0, 0}}));
    EXPECT_TRUE(board.Line(0).EndCell1().isEndConnected);
    EXPECT_FALSE(board.Line(0).EndCell2().isEndConnected);
    EXPECT_TRUE(board.hooks.cursorShown);
    EXPECT_EQ(board.hooks.cursorColor, Engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(board.hooks.sounds.size(), 1u) << "the path was removed: the tile sound plays";
}

TEST(LineDrawingTest, WalkTowardsAFarCell) {
    // Line 0 runs from (0,0) to (0,3) in the level; its solution is not on the board, so the
    // cells on the way are empty.
    const std::string lines = R"("line_coords":[[0,0,1,0,1,1,1,2,1,3,0,3],[2,0,2,1]]})";
    const std::string open = R"(walk
{"rows":3,"cols":4,"cells":[[0,0,0,0],[0,0,0,0],[0,0,0,0]],)" +
                             lines;
    const std::string blocked = R"(walk
{"rows":3,"cols":4,"cells":[[0,1,0,0],[0,0,0,0],[0,0,0,0]],)" +
                                lines;
    struct Case {
        const char* what;
        std::shared_ptr<LevelData> level;
        int lineIndex;
        CellPos from, to;
        PositionList after;
    };
    const Case cases[] = {
        // Two rows down and three columns right: right, right, down, right, down, since the
        // horizontal step goes first while the horizontal distance is at least the vertical.
        {"open board",
         LevelFromText(open),
         0,
         {0, 0},
         {2, 3},
         {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}, {0, 3}}},
        {"a block on the horizontal way goes vertical first",
         LevelFromText(blocked),
         0,
         {0, 0},
         {2, 3},
         {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 3}, {0, 3}}},
        // From line 3's end (3,2) towards (4,1): a block at (3,1), line 4's end point at (4,2).
        {"blocked on both axes stays at the tip",
         LoadLevel("blocks_and_blanks"),
         3,
         {3, 2},
         {4, 1},
         {{3, 2}, {3, 4}}},
        // From line 2's end (1,3) up-left to (0,2): the block at (1,2) sends it up first.
        {"tie with the horizontal way blocked",
         LoadLevel("blocks_and_blanks"),
         2,
         {1, 3},
         {0, 2},
         {{1, 3}, {0, 3}, {0, 2}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.level->ParseError().has_value()) << *c.level->ParseError();
        Board board(c.level, std::make_shared<LevelSaveData>());
        board.Press({c.from, c.to});
        EXPECT_EQ(board.Positions(c.lineIndex), c.after);
        board.model.OnPointerUp(0);
        EXPECT_EQ(board.Positions(c.lineIndex), c.after);
    }
}

TEST(LineDrawingTest, MovingBackOverTheLineShortensItAndOntoItsOwnStartClearsIt) {
    Board board("row_1x10");
    board.Press({{0, 0}, {0, 6}});
    EXPECT_EQ(board.Line(0).Count(), 8);
    board.Drag({{0, 3}});
    EXPECT_EQ(board.Positions(0), (PositionList{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 9}}));
    EXPECT_EQ(board.model.GetCell({0, 5}).lineCell, nullptr) << "freed cells are emptied";
    board.Drag({{0, 5}});
    EXPECT_EQ(board.Line(0).Count(), 7);
    board.Drag({{0, 0}});
    EXPECT_EQ(board.Positions(0), (PositionList{{0, 0}, {0, 9}}));
    EXPECT_TRUE(board.Line(0).EndCell1().isEndConnected);
}

TEST(LineDrawingTest, FastDragBackOverAConnectedLineShortensItFromItsStart) {
    // Two rows of six: line 0 along the top row, line 1 along the bottom one.
    const auto level = LevelFromText(R"(two_rows
{"rows":2,"cols":6,"cells":[[0,0,0,0,0,0],[0,0,0,0,0,0]],
 "line_coords":[[0,0,0,1,0,2,0,3,0,4,0,5],[1,0,1,1,1,2,1,3,1,4,1,5]]})");
    Board board(level, std::make_shared<LevelSaveData>());
    // Line 1 detours through the top row and enters its far end point, which connects it ...
    board.Press({{1, 0}, {1, 1}, {1, 2}, {0, 2}, {0, 3}, {0, 4}, {1, 4}, {1, 5}});
    ASSERT_TRUE(board.Line(1).EndCell2().isEndConnected);
    // ... then the finger jumps to (0,1): the walk goes left along the bottom row, back over the
    // line's own cells at (1,2) and (1,1), and up. Each step onto the line shortens it after that
    // cell, keeping its start at (1,0).
    board.Drag({{0, 1}});
    const PositionList expected{{1, 0}, {1, 1}, {0, 1}, {1, 5}};
    EXPECT_EQ(board.Positions(1), expected);
    EXPECT_FALSE(board.Line(1).EndCell2().isEndConnected);
    board.model.OnPointerUp(0);
    EXPECT_EQ(board.Positions(1), expected);
    EXPECT_EQ(board.hooks.movesText, "Moves 1");

    // The saved state fits the level and comes back whole after a restart.
    ASSERT_TRUE(board.snapshot->placedLineSegments.has_value());
    EXPECT_EQ(board.model.CheckPositionsFitLevel(*board.snapshot->placedLineSegments),
              std::nullopt);
    board.model.SetupLevel(board.level, board.snapshot);
    EXPECT_EQ(board.Positions(1), expected);
    EXPECT_EQ(board.model.NumMoves(), 1);
}

TEST(LineDrawingTest, ConnectingByEnteringTheEndOrByTouchingIt) {
    // Line 0 of the example runs (0,0) (0,1) (0,2) (1,2); line 4 of five_by_five runs (2,1)
    // (3,1) (3,2), with line 2's end point at (3,3) beyond it.
    struct Case {
        const char* what;
        const char* level;
        int lineIndex;
        std::vector<CellPos> drag;
        bool connectedBeforeRelease;
        int count;
        bool connectedAtRelease;
    };
    const Case cases[] = {
        {"entering the end point",
         "example_2x3",
         0,
         {{0, 0}, {0, 1}, {0, 2}, {1, 2}},
         true,
         4,
         true},
        {"stopping next to it", "example_2x3", 0, {{0, 0}, {0, 1}, {0, 2}}, false, 4, true},
        {"entering it and sliding past it",
         "five_by_five",
         4,
         {{2, 1}, {3, 1}, {3, 2}, {3, 3}},
         false,
         3,
         true},
        // The only way from the tip towards the block at (1,1) runs back over (0,1): the line
        // is shortened there, as touching (0,1) itself would do, and no longer reaches its end.
        {"entering it and sliding on into the block beside it",
         "example_2x3",
         0,
         {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}},
         false,
         3,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board(c.level);
        board.model.OnPointerDown(0, c.drag.front());
        for (std::size_t i = 1; i < c.drag.size(); ++i)
            board.model.OnDrag(0, c.drag[i]);
        const PlacedLine& line = board.Line(c.lineIndex);
        EXPECT_EQ(line.EndCell2().isEndConnected, c.connectedBeforeRelease);
        EXPECT_EQ(line.Count(), c.count);
        EXPECT_EQ(line.EndCell1().cellPos, c.drag.front()) << "drawn from where it started";
        board.model.OnPointerUp(0);
        EXPECT_EQ(line.IsConnected(), c.connectedAtRelease);
        const bool solves = c.connectedAtRelease && board.model.PlacedLines().size() == 1;
        EXPECT_EQ(board.hooks.completions, solves ? std::vector<int>{1} : std::vector<int>{});
    }
}

TEST(LineDrawingTest, GesturesThatDrawNothing) {
    struct Case {
        const char* what;
        std::vector<std::optional<CellPos>> path;
    };
    // In the example, (1,0) is a blank, (1,1) a block, line 0's end points (0,0) and (1,2).
    const Case cases[] = {
        {"starting on an empty cell", {CellPos(0, 1), CellPos(0, 0), CellPos(0, 1)}},
        {"starting on a block", {CellPos(1, 1), CellPos(1, 2), CellPos(0, 2)}},
        {"starting on a blank", {CellPos(1, 0), CellPos(0, 0), CellPos(0, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board("example_2x3");
        board.model.OnPointerDown(0, c.path.front());
        for (std::size_t i = 1; i < c.path.size(); ++i)
            board.model.OnDrag(0, c.path[i]);
        EXPECT_EQ(board.model.GetDrawState(), DrawState::Disabled);
        EXPECT_EQ(board.Line(0).Count(), 2);
        EXPECT_FALSE(board.hooks.cursorShown);
        board.model.OnPointerUp(0);
        EXPECT_EQ(board.model.GetDrawState(), DrawState::None);
        EXPECT_EQ(board.hooks.movesText, "Moves 0");
    }
}

TEST(LineDrawingTest, PressingOffTheCellsLetsTheFirstCellReachedDecide) {
    Board board("example_2x3");
    board.model.OnPointerDown(0, std::nullopt);
    EXPECT_EQ(board.model.GetDrawState(), DrawState::None);
    board.model.OnDrag(0, CellPos(9, 9));  // outside the grid counts as off the cells
    board.model.OnDrag(0, CellPos(0, 0));
    EXPECT_EQ(board.model.GetDrawState(), DrawState::Active);
    board.model.OnDrag(0, CellPos(0, 1));
    EXPECT_EQ(board.Line(0).Count(), 3);
    EXPECT_FALSE(board.hooks.cursorShown) << "only a pointer-down shows the cursor";
    board.model.OnPointerUp(0);
    EXPECT_EQ(board.hooks.movesText, "Moves 1");
}

TEST(LineDrawingTest, OnlyTheTrackedPointerDraws) {
    Board board("row_1x10");
    board.model.OnPointerDown(3, CellPos(0, 0));
    board.model.OnDrag(3, CellPos(0, 2));
    board.model.OnPointerDown(4, CellPos(0, 9));  // a second finger: ignored
    board.model.OnDrag(4, CellPos(0, 5));
    EXPECT_EQ(board.Positions(0), (PositionList{{0, 0}, {0, 1}, {0, 2}, {0, 9}}));
    board.model.OnPointerUp(4);  // its release neither ends nor commits the drag
    EXPECT_TRUE(board.model.IsPointerActive());
    EXPECT_TRUE(board.hooks.cursorShown);
    EXPECT_EQ(board.hooks.movesText, "Moves 0");
    board.model.OnDrag(3, CellPos(0, 4));
    board.model.OnPointerUp(3);
    EXPECT_FALSE(board.model.IsPointerActive());
    EXPECT_EQ(board.Line(0).Count(), 6);
    EXPECT_EQ(board.hooks.movesText, "Moves 1");
    EXPECT_EQ((*board.snapshot->placedLineSegments)[0], board.Positions(0));
}

TEST(LineDrawingTest, StayingInTheSameCellRedrawsNothing) {
    Board board("row_1x10");
    board.Press({{0, 0}, {0, 1}});
    const int passes = board.hooks.drawPasses;
    board.model.OnDrag(0, CellPos(0, 1));
    EXPECT_EQ(board.hooks.drawPasses, passes);
    board.model.OnDrag(0, std::nullopt);
    EXPECT_EQ(board.hooks.drawPasses, passes + 1) << "off the board redraws";
}

TEST(LineDrawingTest, TileSoundPlaysWhenTheLineChanged) {
    Board board("row_1x10");
    board.Press({{0, 0}});
    EXPECT_TRUE(board.hooks.sounds.empty()) << "a fresh line starts unchanged";
    board.model.OnDrag(0, CellPos(0, 1));
    board.model.OnDrag(0, CellPos(0, 1));
    board.model.OnDrag(0, CellPos(0, 3));
    EXPECT_EQ(board.hooks.sounds, (std::vector<std::string>(2, "tile-placed")));
    board.model.OnPointerUp(0);
    board.model.UndoLastMove();
    // The undo edited the line; the first event of the next gesture on it plays once more,
    // even though the touch itself changes nothing.
    board.Press({{0, 0}});
    EXPECT_EQ(board.hooks.sounds.size(), 3u);
}

// The crossing level: line 0 along row 1 from (1,0) to (1,8) when drawn, line 1 the column
// (0,2)-(2,2), line 2 the column (0,6)-(2,6).
std::shared_ptr<LevelSaveData> RowLine(bool complete) {
    auto save = std::make_shared<LevelSaveData>();
    PositionList row;
    for (int c = 0; c <= (complete ? 8 : 5); ++c)
        row.push_back(CellPos(1, c));
    if (!complete) row.push_back(CellPos(1, 8));
    save->placedLineSegments = PositionLists{row, {{0, 2}, {2, 2}}, {{0, 6}, {2, 6}}};
    return save;
}

TEST(LineDrawingTest, CutsAreProvisionalUntilRelease) {
    Board board("hint_push", RowLine(true));
    const PositionList before = board.Positions(0);
    board.Press({{0, 2}, {1, 2}});
    EXPECT_TRUE(board.Line(0).lineSegments[1]->isCut);
    EXPECT_TRUE(board.Line(0).lineSegments[2]->isCut);
    EXPECT_FALSE(board.Line(0).lineSegments[3]->isCut);
    EXPECT_EQ(board.hooks.fillText, "Fill 62%") << "cut cells still count: 8 of 13";
    board.model.OnDrag(0, CellPos(0, 2));
    EXPECT_FALSE(board.Line(0).lineSegments[2]->isCut) << "the crossing is gone";
    board.model.OnPointerUp(0);
    EXPECT_EQ(board.Positions(0), before);
    EXPECT_TRUE(board.Line(0).IsConnected());
    EXPECT_EQ(board.hooks.movesText, "Moves 0");
}

TEST(LineDrawingTest, ReleasingOverAnotherLineCutsIt) {
    struct Case {
        const char* what;
        bool complete;
        PositionList after;
        bool endCell1Connected;
    };
    const Case cases[] = {
        // Near EndCell1 of a complete line: the part from EndCell1 to the crossing goes and the
        // rest runs from the former EndCell2.
        {"complete line crossed near its EndCell1",
         true,
         {{1, 8}, {1, 7}, {1, 6}, {1, 5}, {1, 4}, {1, 3}, {1, 0}},
         true},
        // An open line loses everything from the crossing to its open end.
        {"open line", false, {{1, 0}, {1, 1}, {1, 8}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board("hint_push", RowLine(c.complete));
        board.Draw({{0, 2}, {1, 2}, {2, 2}});
        EXPECT_EQ(board.Positions(0), c.after);
        EXPECT_EQ(board.Line(0).EndCell1().isEndConnected, c.endCell1Connected);
        EXPECT_FALSE(board.Line(0).EndCell2().isEndConnected);
        EXPECT_TRUE(board.Line(1).IsConnected());
        EXPECT_EQ(board.Positions(1), (PositionList{{0, 2}, {1, 2}, {2, 2}}));
        for (const auto& cell : board.Line(0).lineSegments)
            EXPECT_FALSE(cell->isCut);
        // The commit saves the cut line too.
        EXPECT_EQ((*board.snapshot->placedLineSegments)[0], c.after);
        EXPECT_EQ(board.hooks.linesText, "Lines 1/3");
    }
}

TEST(LineDrawingTest, CutThatTakesTheWholePathLeavesBothEndsOpen) {
    auto save = std::make_shared<LevelSaveData>();
    save->placedLineSegments =
        PositionLists{{{1, 0}, {1, 1}, {1, 2}, {1, 8}}, {{0, 2}, {2, 2}}, {{0, 6}, {2, 6}}};
    Board board("hint_push", save);
    board.Draw({{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 2}});
    EXPECT_EQ(board.Positions(0), (PositionList{{1, 0}, {1, 8}}));
    EXPECT_FALSE(board.Line(0).EndCell1().isEndConnected);
    EXPECT_FALSE(board.Line(0).EndCell2().isEndConnected);
}

TEST(LineDrawingTest, CanMoveRefusesClosedCellsAndEndPoints) {
    Board board("blocks_and_blanks");
    struct Case {
        CellPos from;
        int rowInc, colInc;
        bool allowed;
    };
    const Case cases[] = {
        {{1, 1}, 0, 1, false},   // block at (1,2)
        {{1, 0}, -1, 0, false},  // blank at (0,0)
        {{0, 2}, 0, -1, false},  // end point of line 0 at (0,1)
        {{0, 2}, 0, 1, true},    // open
        {{0, 1}, -1, 0, false},  // off the board
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString());
        EXPECT_EQ(board.model.CanMove(c.from, c.rowInc, c.colInc), c.allowed);
    }
}

}  // namespace
}  // namespace BoardTest
