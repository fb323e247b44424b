// Setting a level up: grid, lines, restoring a snapshot, snapshots that do not fit, the palette
// and the line operations.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "EngineFixture.h"

namespace BoardTest {
namespace {

// The steps build on each other and their order matters: HasChanged resets the flag it reports, so
// each check covers only what happened since the previous one.
TEST(PlacedLineTest, InsertRemoveClearAndChangeFlag) {
    PlacedLine line(3);
    auto end1 = std::make_shared<LineCell>(0, 0, 3);
    auto end2 = std::make_shared<LineCell>(0, 3, 3);
    end1->isEnd = end2->isEnd = true;
    end1->isEndConnected = end2->isEndConnected = true;
    // The ends are put straight into the list, not through InsertLineSegment, so they are in
    // neither the mapping nor the changed flag when Clear runs.
    line.lineSegments = {end1, end2};

    line.Clear();
    EXPECT_EQ(line.Count(), 2) << "a line without path keeps its two ends";
    EXPECT_FALSE(end1->isEndConnected);
    EXPECT_FALSE(end2->isEndConnected);
    EXPECT_FALSE(line.HasChanged());

    // Indices 1 and 2 lie between the two ends, so the list becomes (0,0), (0,1), (0,2), (0,3).
    line.InsertLineSegment(1, std::make_shared<LineCell>(0, 1, 3));
    line.InsertLineSegment(2, std::make_shared<LineCell>(0, 2, 3));
    EXPECT_TRUE(line.Covers(CellPos(0, 1)));
    EXPECT_FALSE(line.Covers(CellPos(0, 0))) << "the mapping never holds the ends";
    EXPECT_TRUE(line.HasChanged());
    EXPECT_FALSE(line.HasChanged()) << "reading clears the flag";

    line.Reverse();
    EXPECT_EQ(line.EndCell1().cellPos, CellPos(0, 3));
    EXPECT_EQ(line.lineSegmentMapping.size(), 2u);
    EXPECT_FALSE(line.HasChanged()) << "reversing changes no cell";

    // After the reversal the list runs (0,3), (0,2), (0,1), (0,0), so index 1 is now (0,2) and no
    // longer (0,1).
    line.RemoveLineSegmentAt(1);
    EXPECT_FALSE(line.Covers(CellPos(0, 2)));
    // Three cells are left and the range asks for more than follow index 1. It is cut short, and
    // it takes the far end cell with it: unlike Clear, this call does not spare the ends.
    line.RemoveLineSegmentRange(1, 5);
    EXPECT_EQ(line.Count(), 1) << "the range stops at the end of the list";
    EXPECT_TRUE(line.HasChanged());
}

// Set-up writes into the snapshot it is given: one that arrives without lines leaves with the two
// end points of each line, which the second set-up below then reads back.
TEST(BoardSetupTest, FreshLevelShowsEndPointsAndStoresThemInTheSnapshot) {
    Board board("five_by_five");
    EXPECT_EQ(board.model.Rows(), 5);
    EXPECT_EQ(board.model.Cols(), 5);
    EXPECT_FLOAT_EQ(board.model.CurrentCellSize(), 120.0f);
    EXPECT_EQ(board.model.PlacedLines().size(), 5u);
    // 25 cells less the 10 end points of five lines; end points never count towards the fill.
    EXPECT_EQ(board.model.TotalBlankCells(), 15);
    ASSERT_TRUE(board.snapshot->placedLineSegments.has_value());
    for (int i = 0; i < 5; ++i) {
        const PositionList solution = board.Solution(i);
        EXPECT_EQ((*board.snapshot->placedLineSegments)[std::size_t(i)],
                  (PositionList{solution.front(), solution.back()}));
        // Pointers are compared, not positions: the grid cell and the line share one LineCell
        // object, so a change made through either is seen by both.
        EXPECT_EQ(board.model.GetCell(solution.front()).lineCell.get(),
                  board.Line(i).lineSegments.front().get());
        EXPECT_EQ(board.Picture(solution.front()).piece, LinePiece::EndUnConnected);
    }
    EXPECT_EQ(board.hooks.movesText, "Moves 0");
    EXPECT_EQ(board.hooks.linesText, "Lines 0/5");
    EXPECT_EQ(board.hooks.fillText, "Fill 0%");
    EXPECT_FALSE(board.hooks.undoInteractable);
    EXPECT_EQ(board.hooks.gridBuilds, 1);
    // An index of -1 stands for no line, both for the line changed last and for the one being
    // drawn.
    EXPECT_EQ(board.model.LastChangedLineIndex(), -1);
    EXPECT_EQ(board.model.ActiveLineIndex(), -1);

    // A second set-up with the same snapshot restores exactly the end points.
    board.model.SetupLevel(board.level, board.snapshot);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(board.Line(i).Count(), 2);
}

// A border marks the outside of the board, a line separates two cells of it. Blanks count as
// outside, blocks do not.
TEST(BoardSetupTest, GridCellsFollowTheLevelsBlocksAndBlanks) {
    Board board("blocks_and_blanks");
    const GridCellPicture& blank = board.Picture({0, 0});
    // A blank cell draws nothing at all, so its picture equals a default-constructed one.
    EXPECT_EQ(blank, GridCellPicture{});
    const GridCellPicture& block = board.Picture({1, 2});
    EXPECT_TRUE(block.background);
    EXPECT_TRUE(block.block);
    const GridCellPicture& besideBlank = board.Picture({1, 0});
    EXPECT_TRUE(besideBlank.topBorder) << "the blank above faces it";
    EXPECT_TRUE(besideBlank.leftBorder) << "the board's edge";
    EXPECT_TRUE(besideBlank.topLeftCorner);
    EXPECT_TRUE(besideBlank.rightLine);
    EXPECT_TRUE(besideBlank.bottomLine);
    // The block at (1,2) lies directly above this cell, which still gets a plain line on top and
    // no border.
    const GridCellPicture& inner = board.Picture({2, 2});
    EXPECT_TRUE(inner.topLine && inner.bottomLine && inner.leftLine && inner.rightLine)
        << "a block is still a cell of the board";
    EXPECT_FALSE(inner.topBorder || inner.bottomBorder || inner.leftBorder || inner.rightBorder);
}

TEST(BoardSetupTest, RestoresSavedPathsWithTheirEndsAndMarks) {
    auto save = std::make_shared<LevelSaveData>();
    save->numMoves = 6;
    // Each list runs from one end point to the other with the path cells between. The last path
    // cell need not touch the closing end point, so an unfinished line can be saved too.
    save->placedLineSegments = PositionLists{
        // line 0 complete, saved from its second end point: the ends swap
        {{2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}},
        // line 1 anchored at its first end, not touching the second
        {{0, 3}, {0, 4}, {1, 4}, {4, 3}},
        // line 2 without path cells: neither end marked, even though the ends are close
        {{1, 3}, {3, 3}},
        {{1, 1}, {4, 2}},
        {{2, 1}, {3, 2}},
    };
    Board board("five_by_five", save);

    // The saved order wins over the level's: the list starts at (2,2), so that becomes the first
    // end and the positions read back exactly as saved.
    const PlacedLine& line0 = board.Line(0);
    EXPECT_EQ(line0.EndCell1().cellPos, CellPos(2, 2));
    EXPECT_TRUE(line0.EndCell1().isEndConnected);
    EXPECT_TRUE(line0.EndCell2().isEndConnected);
    EXPECT_EQ(board.Positions(0), (*save->placedLineSegments)[0]);

    const PlacedLine& line1 = board.Line(1);
    // An end is marked when the path touches it: (0,4) is beside (0,3), but the tip (1,4) is not
    // beside (4,3). Count takes in both ends, hence 4.
    EXPECT_TRUE(line1.EndCell1().isEndConnected);
    EXPECT_FALSE(line1.EndCell2().isEndConnected);
    EXPECT_EQ(line1.Count(), 4);

    EXPECT_FALSE(board.Line(2).EndCell1().isEndConnected);
    EXPECT_FALSE(board.Line(2).EndCell2().isEndConnected);

    EXPECT_EQ(board.hooks.movesText, "Moves 6");
    EXPECT_EQ(board.hooks.linesText, "Lines 1/5");
    EXPECT_EQ(board.hooks.fillText, "Fill 34%") << "5 of 15 path cells, rounded up";
    EXPECT_EQ(board.Picture({0, 1}).piece, LinePiece::StraightHorizontal);
    EXPECT_EQ(board.Picture({1, 4}).piece, LinePiece::UnconnectedTop);
}

// One bad list discards the whole snapshot, the good lists included, and the save object is
// repaired in place, so its owner sees the reset values.
TEST(BoardSetupTest, SnapshotThatDoesNotFitIsDiscardedWithOneWarning) {
    const PositionList line1{{0, 3}, {4, 3}};
    const PositionList line2{{1, 3}, {3, 3}};
    const PositionList line3{{1, 1}, {4, 2}};
    const PositionList line4{{2, 1}, {3, 2}};
    struct Case {
        const char* what;
        PositionList line0;
        bool dropLine4;
        const char* reason;
    };
    const Case cases[] = {
        {"fewer lists than lines", {{0, 0}, {2, 2}}, true, "it holds 4 lines, the level has 5"},
        {"not its end points", {{0, 0}, {0, 1}, {2, 1}}, false, "does not run between"},
        {"a lone end point", {{0, 0}}, false, "fewer than two cells"},
        {"off the board", {{0, 0}, {-1, 0}, {2, 2}}, false, "off the board"},
        {"broken path", {{0, 0}, {0, 1}, {1, 2}, {2, 2}}, false, "not side by side"},
        {"through an end point", {{0, 0}, {1, 0}, {1, 1}, {2, 2}}, false, "is an end point"},
        {"a cell used twice", {{0, 0}, {0, 1}, {0, 2}, {0, 1}, {2, 2}}, false, "used twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto save = std::make_shared<LevelSaveData>();
        save->numMoves = 9;
        save->hintLineIndices = {3, 7, -1, 0};
        save->placedLineSegments = PositionLists{c.line0, line1, line2, line3};
        if (!c.dropLine4) save->placedLineSegments->push_back(line4);
        // The capture has to exist before the board, because the board's constructor runs the
        // set-up that logs the warning.
        LinkwellTest::LogCapture log;
        Board board("five_by_five", save);
        // This has to be an ASSERT: the checks below index the first entry, which would be out of
        // range if nothing had been logged.
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].type, Engine::LogType::Warning);
        EXPECT_NE(log.entries[0].message.find("[GameGrid] Saved state of level"),
                  std::string::npos);
        EXPECT_NE(log.entries[0].message.find(c.reason), std::string::npos)
            << log.entries[0].message;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(board.Line(i).Count(), 2) << "the level starts clean";
        EXPECT_EQ(save->numMoves, 0);
        EXPECT_EQ(save->hintLineIndices, (std::vector<std::int32_t>{3, 0}))
            << "hints that name lines of the level stay";
        // The rejected lists are replaced by fresh ones holding the end points, so even the case
        // that came with four lists ends with five.
        ASSERT_TRUE(save->placedLineSegments.has_value());
        EXPECT_EQ(save->placedLineSegments->size(), 5u);
        EXPECT_EQ(board.hooks.movesText, "Moves 0");
    }
}

// The text declares two rows but gives one, so the level is rejected and the board has no cells.
// Gestures, hint, undo and reset must all cope with that.
TEST(BoardSetupTest, RejectedLevelGivesAnEmptyBoardThatStaysUsable) {
    LinkwellTest::LogCapture log;
    auto bad = LevelFromText("bad\n{\"rows\":2,\"cols\":2,\"cells\":[[0,0]]}", "bad.txt");
    auto save = std::make_shared<LevelSaveData>();
    Board board(bad, save);
    EXPECT_EQ(log.CountContaining("[LevelData] Level file \"bad.txt\" rejected"), 1);
    EXPECT_EQ(board.model.Rows(), 0);
    EXPECT_TRUE(board.model.PlacedLines().empty());
    // With no cells to cover the fill is 100 percent by definition, which avoids a division by
    // zero. Even so, no completion is sent below.
    EXPECT_EQ(board.hooks.fillText, "Fill 100%");
    EXPECT_EQ(board.hooks.linesText, "Lines 0/0");
    board.Draw({{0, 0}, {0, 1}});
    board.model.ShowHint();
    board.model.UndoLastMove();
    board.model.ResetBoard();
    EXPECT_TRUE(board.randomAsked.empty()) << "no line to pick";
    EXPECT_TRUE(board.hooks.completions.empty());

    // The same board then plays a good level.
    board.model.SetupLevel(LoadLevel("example_2x3"), std::make_shared<LevelSaveData>());
    EXPECT_EQ(board.model.Rows(), 2);
    // One stroke covers the board and joins both ends, so the completion arrives on release with a
    // count of one move.
    board.Draw({{0, 0}, {0, 1}, {0, 2}, {1, 2}});
    EXPECT_EQ(board.hooks.completions, std::vector<int>{1});
}

// Without a palette every index gives the grey. With five colours the index wraps by remainder: 7
// becomes 2, the blue one.
TEST(BoardSetupTest, PaletteWrapsAroundAndDefaultsToMidGrey) {
    BoardModel model;
    EXPECT_EQ(model.GetLineColor(4), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    model.lineColors = {Engine::Color::FromRgb(0xff0000), Engine::Color::FromRgb(0x00ff00),
                        Engine::Color::FromRgb(0x0000ff), Engine::Color::FromRgb(0xffff00),
                        Engine::Color::FromRgb(0x00ffff)};
    EXPECT_EQ(model.GetLineColor(7), Engine::Color::FromRgb(0x0000ff));
    EXPECT_EQ(model.GetLineColor(0), Engine::Color::FromRgb(0xff0000));
}

// Neighbours differ by exactly one step in row or column, so a cell is not its own neighbour and a
// diagonal or a distance of two does not count.
TEST(BoardSetupTest, AdjacencyIsOrthogonalOnly) {
    EXPECT_TRUE(BoardModel::AreCellsAdjacent({2, 2}, {2, 3}));
    EXPECT_TRUE(BoardModel::AreCellsAdjacent({2, 2}, {1, 2}));
    EXPECT_FALSE(BoardModel::AreCellsAdjacent({2, 2}, {3, 3}));
    EXPECT_FALSE(BoardModel::AreCellsAdjacent({2, 2}, {2, 2}));
    EXPECT_FALSE(BoardModel::AreCellsAdjacent({2, 2}, {2, 4}));
}

}  // namespace
}  // namespace BoardTest
