// The solution replayed over a solved board: the player's lines withdraw, the solution's lines
// grow one after the other along their paths, and the player's board, moves and snapshot are
// never touched.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardTestSupport.h"
#include "board/SolutionReplay.h"
#include "framework/Utilities.h"

namespace BoardTest {
namespace {

/// A board of five_by_five solved by the player, every line drawn from its second end point, so
/// the player's lines run the other way round from the level's solution.
struct SolvedBoard : Board {
    SolvedBoard() : Board("five_by_five") {
        for (int i = 0; i < 5; ++i) {
            const PositionList path = Reversed(Solution(i));
            bool first = true;
            for (const CellPos& cell : path) {
                if (first)
                    model.OnPointerDown(0, cell);
                else
                    model.OnDrag(0, cell);
                first = false;
            }
            model.OnPointerUp(0);
        }
    }
};

std::string SnapshotJson(const LevelSaveData& snapshot) {
    return Hollowpine::Utilities::ConvertToJsonString(snapshot.Save(), false);
}

int PathCells(const PositionList& line) {
    return static_cast<int>(line.size()) - 2;
}

TEST(SolutionReplayTest, ThePlayersLinesWithdrawThenTheSolutionGrowsLineByLine) {
    SolvedBoard board;
    ASSERT_TRUE(board.model.CheckLevelComplete());
    const PositionLists player = board.model.GetPlacedLineSegmentCellPositions();
    const SolutionReplay replay(board.model);

    EXPECT_EQ(replay.PositionsAt(0.0f), player) << "it starts from the player's board";
    const PositionLists withdrawn = replay.PositionsAt(SolutionReplay::kWithdrawSeconds * 0.5f);
    for (std::size_t i = 0; i < withdrawn.size(); ++i) {
        EXPECT_LT(withdrawn[i].size(), player[i].size()) << "line " << i << " is withdrawing";
        EXPECT_EQ(withdrawn[i].front(), player[i].front()) << "towards its first end point";
    }
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        const int line = static_cast<int>(i);
        const PositionList solution = board.Solution(line);
        // Only end points until the line starts; the whole solution once it has arrived.
        EXPECT_EQ(replay.PositionsAt(replay.LineStart(line))[i],
                  PositionList({solution.front(), solution.back()}));
        EXPECT_EQ(replay.PositionsAt(replay.LineEnd(line))[i], solution);
        if (i > 0) {
            EXPECT_GT(replay.LineStart(line), replay.LineStart(line - 1)) << "one after the other";
            EXPECT_LT(replay.LineStart(line), replay.LineEnd(line - 1)) << "a short stagger";
        }
        // Cell by cell along its path from its first end point, never back.
        int cells = 0;
        const float start = replay.LineStart(line), run = replay.LineEnd(line) - start;
        for (int step = 0; step <= 100; ++step) {
            const PositionList shown = replay.PositionsAt(start + run * float(step) / 100.0f)[i];
            ASSERT_GE(PathCells(shown), cells);
            cells = PathCells(shown);
            EXPECT_TRUE(std::equal(shown.begin(), shown.end() - 1, solution.begin()));
            EXPECT_EQ(shown.back(), solution.back());
        }
    }
    EXPECT_GE(replay.Duration(), replay.LineEnd(4) + SolutionReplay::kHoldSeconds);
}

TEST(SolutionReplayTest, TheReplayEndsOnThePictureOfThePlayersSolvedBoardAndLeavesItAlone) {
    SolvedBoard board;
    const PositionLists player = board.model.GetPlacedLineSegmentCellPositions();
    const std::string snapshot = SnapshotJson(*board.snapshot);
    const int moves = board.model.NumMoves();
    const int draws = board.hooks.drawPasses;
    const bool undo = board.model.UndoInteractable();
    const auto undoPositions = board.level->undoPlacedLineSegments;

    SolutionReplay replay(board.model);
    int pictures = 0;
    for (float t = 0.0f; t <= replay.Duration(); t += 1.0f / 60.0f)
        pictures += replay.ShowAt(t) ? 1 : 0;
    EXPECT_GT(pictures, 20) << "a picture for every cell the lines take";
    EXPECT_LT(pictures, 60) << "and none for frames that change nothing";
    EXPECT_FALSE(replay.ShowAt(replay.Duration()));

    // The unique solution is what the player drew: the last picture is the player's board.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(replay.Board().GetCell({r, c}).gridCell, board.Picture({r, c}))
                << CellPos(r, c).ToString();
    EXPECT_EQ(board.model.GetPlacedLineSegmentCellPositions(), player);
    EXPECT_EQ(board.model.NumMoves(), moves);
    EXPECT_EQ(SnapshotJson(*board.snapshot), snapshot);
    EXPECT_EQ(board.model.UndoInteractable(), undo);
    EXPECT_EQ(board.level->undoPlacedLineSegments, undoPositions);
    EXPECT_EQ(board.hooks.drawPasses, draws) << "the player's board was not drawn";
    EXPECT_TRUE(board.hooks.completions.size() == 1u) << "no second completion";
}

TEST(SolutionReplayTest, ALargeBoardIsReplayedWithinItsLongestTime) {
    Board board("grid_15x15_14_lines");
    const SolutionReplay replay(board.model);
    const float longest = SolutionReplay::kWithdrawSeconds + SolutionReplay::kGrowLongest +
                          SolutionReplay::kHoldSeconds;
    EXPECT_LE(replay.Duration(), longest + 1e-3f);
    EXPECT_GT(replay.Duration(), longest - 1.0f) << "sped up, not cut short";
    const auto& lines = board.level->LinePositions();
    const int last = static_cast<int>(lines.size()) - 1;
    EXPECT_EQ(replay.PositionsAt(replay.LineEnd(last)).back(), lines.back());

    // Eased in and out: the longest line takes its first and last quarter of cells slowly.
    std::size_t longestLine = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() > lines[longestLine].size()) longestLine = i;
    const int line = static_cast<int>(longestLine);
    const int cells = PathCells(lines[longestLine]);
    ASSERT_GE(cells, 12);
    auto shownAt = [&](float share) {
        const float start = replay.LineStart(line), run = replay.LineEnd(line) - start;
        return PathCells(replay.PositionsAt(start + run * share)[longestLine]);
    };
    EXPECT_LT(shownAt(0.25f), cells / 4 - 0.5f);
    EXPECT_NEAR(shownAt(0.5f), cells / 2.0f, 1.0f);
    EXPECT_GT(shownAt(0.75f), cells * 3 / 4 + 1.5f);
}

}  // namespace
}  // namespace BoardTest
