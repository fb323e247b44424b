// Thousands of seeded random gestures, hints, undos, resets and re-entries on the fixture levels,
// with the board's invariants checked after every step.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "BoardTestSupport.h"
#include "engine/Random.h"
#include "framework/Utilities.h"

namespace BoardTest {
namespace {

// Same cells in the same or the opposite order, line by line.
bool SameLines(const PositionLists& a, const PositionLists& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && a[i] != Reversed(b[i])) return false;
    return true;
}

// The fill value computed independently of the board, in double precision: exact wherever
// the true percentage is a whole number, which is where the rounding rule matters.
int ExpectedFill(int pathCells, int total) {
    if (total == 0) return 100;
    const double p = pathCells * 100.0 / total;
    return static_cast<int>(p > 99 ? std::floor(p) : std::ceil(p));
}

class Soak {
public:
    Soak(const std::string& levelName, std::uint64_t seed)
        : rng(seed), board(levelName), solutions(board.level->LinePositions()) {
        board.model.SetRandom(
            [this](int n) { return static_cast<int>(rng.Below(std::uint64_t(n))); });
        for (const PositionList& s : solutions) {
            ends.insert(s.front());
            ends.insert(s.back());
        }
    }

    void Run(int steps) {
        for (step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
            const std::size_t completionsBefore = board.hooks.completions.size();
            const bool committing = Act();
            Check(committing, completionsBefore);
        }
    }

private:
    int Below(int n) { return static_cast<int>(rng.Below(std::uint64_t(n))); }

    // Any cell, now and then one just off the board, or none at all.
    std::optional<CellPos> RandomCell() {
        const int rows = board.model.Rows();
        const int cols = board.model.Cols();
        if (Below(20) == 0) return std::nullopt;
        return CellPos(Below(rows + 2) - 1, Below(cols + 2) - 1);
    }

    std::optional<CellPos> NearbyCell() {
        if (!lastCell) return RandomCell();
        static const int steps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        const int* d = steps[Below(4)];
        return CellPos(lastCell->row + d[0], lastCell->col + d[1]);
    }

    // A cell of the line being drawn or one beside it, or its far end point: a fast drag back
    // over the line, before or after it has reached its end.
    std::optional<CellPos> CellOfActiveLine() {
        const PlacedLine* line = board.model.ActivePlacedLine();
        if (line == nullptr) return NearbyCell();
        if (Below(3) == 0) return line->EndCell2().cellPos;
        CellPos pos = line->lineSegments[std::size_t(Below(line->Count()))]->cellPos;
        if (Below(2) == 0) {
            static const int steps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
            const int* d = steps[Below(4)];
            pos = CellPos(pos.row + d[0], pos.col + d[1]);
        }
        return pos;
    }

    // Performs one random action; true when it is one that must send the completion event if
    // it leaves the board solved (a release that ends a drawing gesture, or a hint).
    bool Act() {
        BoardModel& model = board.model;
        const int roll = Below(100);
        trackedDrag = false;
        trace = "step " + std::to_string(step) + ": ";
        if (roll < 18) {
            const int pointer = Below(4) == 0 ? 1 : 0;
            lastCell = RandomCell();
            trace += "down p" + std::to_string(pointer) + " " + Describe(lastCell);
            model.OnPointerDown(pointer, lastCell);
            return false;
        }
        if (roll < 60) {
            const int pointer = Below(10) == 0 ? 1 : 0;
            const int kind = Below(3);
            lastCell = kind == 0 ? RandomCell() : kind == 1 ? NearbyCell() : CellOfActiveLine();
            trace += "drag p" + std::to_string(pointer) + " " + Describe(lastCell);
            trackedDrag = model.IsPointerActive() && model.ActivePointerId() == pointer;
            model.OnDrag(pointer, lastCell);
            return false;
        }
        if (roll < 78) {
            const int pointer = Below(6) == 0 ? 1 : 0;
            trace += "up p" + std::to_string(pointer);
            const bool commits = model.IsPointerActive() && model.ActivePointerId() == pointer &&
                                 model.ActivePlacedLine() != nullptr;
            model.OnPointerUp(pointer);
            return commits;
        }
        if (roll < 86) {
            trace += "hint";
            const bool shows = !model.IsPointerActive();
            model.ShowHint();
            return shows;
        }
        if (roll < 94) {
            trace += "undo";
            model.UndoLastMove();
            return false;
        }
        if (roll < 97) {
            trace += "reset";
            model.ResetBoard();
            return false;
        }
        if (!model.IsPointerActive()) {
            // Leave the level and come back through the saved form, as after a restart.
            trace += "re-enter";
            const std::string saved =
                Hollowpine::Utilities::ConvertToJsonString(board.snapshot->Save(), false);
            auto node = Platform::JsonNode::Parse(saved);
            auto restored = std::make_shared<LevelSaveData>(LevelSaveData::Load(*node));
            const PositionLists before = model.GetPlacedLineSegmentCellPositions();
            board.snapshot = restored;
            model.SetupLevel(board.level, restored);
            EXPECT_TRUE(SameLines(model.GetPlacedLineSegmentCellPositions(), before)) << trace;
        }
        return false;
    }

    static std::string Describe(const std::optional<CellPos>& cell) {
        return cell ? cell->ToString() : std::string("off");
    }

    static std::string LineText(const PlacedLine& line) {
        std::string text;
        for (const LineCellPtr& cell : line.lineSegments)
            text += (text.empty() ? "" : ",") + cell->cellPos.ToString();
        return text;
    }

    // Each line is one path of side-by-side cells from its EndCell1 to its tip, and on to its
    // EndCell2 when that is marked as reached.
    static void ExpectContiguous(const PlacedLine& line) {
        const int last = line.EndCell2().isEndConnected ? line.Count() - 1 : line.Count() - 2;
        for (int k = 1; k <= last; ++k)
            if (!BoardModel::AreCellsAdjacent(line.lineSegments[std::size_t(k - 1)]->cellPos,
                                              line.lineSegments[std::size_t(k)]->cellPos)) {
                ADD_FAILURE() << "line " << line.lineIndex << " breaks at index " << k << ": "
                              << LineText(line);
                return;
            }
    }

    void Check(bool committing, std::size_t completionsBefore) {
        SCOPED_TRACE(trace);
        const BoardModel& model = board.model;
        const auto& lines = model.PlacedLines();
        ASSERT_EQ(lines.size(), solutions.size());
        const bool idle = !model.IsPointerActive();
        std::unordered_map<CellPos, int, CellPosHash> owner;
        int pathCells = 0;
        int connected = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const PlacedLine& line = lines[i];
            const PositionList& solution = solutions[i];
            ASSERT_EQ(line.lineIndex, int(i));
            ASSERT_GE(line.Count(), 2);
            const LineCell& e1 = line.EndCell1();
            const LineCell& e2 = line.EndCell2();
            // Its own end points, one at each end.
            EXPECT_TRUE(e1.isEnd && e2.isEnd);
            EXPECT_TRUE((e1.cellPos == solution.front() && e2.cellPos == solution.back()) ||
                        (e1.cellPos == solution.back() && e2.cellPos == solution.front()));
            // Path cells: open cells that are no end points, mapped exactly.
            EXPECT_EQ(line.lineSegmentMapping.size(), std::size_t(line.Count() - 2));
            for (int k = 1; k <= line.Count() - 2; ++k) {
                const LineCellPtr& cell = line.lineSegments[std::size_t(k)];
                EXPECT_FALSE(cell->isEnd);
                EXPECT_EQ(cell->lineIndex, int(i));
                EXPECT_TRUE(model.IsInside(cell->cellPos));
                EXPECT_EQ(board.level->CellCodeAt(cell->cellPos), kCellOpen);
                EXPECT_EQ(ends.count(cell->cellPos), 0u) << cell->cellPos.ToString();
                auto mapped = line.lineSegmentMapping.find(cell->cellPos);
                EXPECT_TRUE(mapped != line.lineSegmentMapping.end() && mapped->second == cell);
                if (idle) {
                    EXPECT_FALSE(cell->isCut);
                    auto [it, fresh] = owner.emplace(cell->cellPos, int(i));
                    EXPECT_TRUE(fresh) << cell->cellPos.ToString() << " belongs to lines "
                                       << it->second << " and " << i;
                }
            }
            ExpectContiguous(line);
            // A line with a path is drawn from its EndCell1.
            if (line.Count() > 2) {
                EXPECT_TRUE(e1.isEndConnected) << "line " << i;
            }
            pathCells += line.Count() - 2;
            if (e1.isEndConnected && e2.isEndConnected) ++connected;
        }

        // Counters.
        EXPECT_EQ(model.MovesText(), "Moves " + std::to_string(board.snapshot->numMoves));
        // A pointer-down leaves the fill counter to the drag or release that follows.
        if (idle || trackedDrag) {
            EXPECT_EQ(
                model.FillText(),
                "Fill " + std::to_string(ExpectedFill(pathCells, model.TotalBlankCells())) + "%");
        }
        if (idle) {
            EXPECT_EQ(model.LinesText(),
                      "Lines " + std::to_string(connected) + "/" + std::to_string(lines.size()));
        }
        EXPECT_EQ(model.UndoInteractable(), board.level->undoPlacedLineSegments.has_value());
        EXPECT_EQ(model.CursorVisible(), board.hooks.cursorShown);

        if (!idle) return;
        // Between gestures the snapshot is the board, and the cells show the lines.
        ASSERT_TRUE(board.snapshot->placedLineSegments.has_value());
        EXPECT_TRUE(SameLines(*board.snapshot->placedLineSegments,
                              model.GetPlacedLineSegmentCellPositions()));
        bool allCovered = true;
        for (int r = 0; r < model.Rows(); ++r)
            for (int c = 0; c < model.Cols(); ++c) {
                const CellPos pos(r, c);
                const LineCellPtr& shown = model.GetCell(pos).lineCell;
                const bool isEnd = ends.count(pos) != 0;
                const bool onPath = owner.count(pos) != 0;
                EXPECT_EQ(shown != nullptr, isEnd || onPath) << pos.ToString();
                if (shown && onPath) {
                    EXPECT_EQ(shown->lineIndex, owner[pos]) << pos.ToString();
                    EXPECT_EQ(lines[std::size_t(owner[pos])].lineSegmentMapping.at(pos), shown);
                }
                EXPECT_EQ(model.GetCell(pos).gridCell.piece.has_value() || !shown, true);
                if (board.level->CellCodeAt(pos) == kCellOpen && !isEnd && !onPath)
                    allCovered = false;
            }
        const bool complete = connected == int(lines.size()) && allCovered;
        EXPECT_EQ(model.CheckLevelComplete(), complete);
        const std::size_t sent = board.hooks.completions.size() - completionsBefore;
        if (committing && complete) {
            ASSERT_EQ(sent, 1u) << "a solved board sends the event once";
            EXPECT_EQ(board.hooks.completions.back(), board.snapshot->numMoves);
            ++completions;
        } else {
            EXPECT_EQ(sent, 0u);
        }
    }

    Engine::SeededRandom rng;
    Board board;
    PositionLists solutions;
    std::unordered_set<CellPos, CellPosHash> ends;
    std::optional<CellPos> lastCell;
    std::string trace;
    bool trackedDrag = false;
    int step = 0;

public:
    int completions = 0;
};

TEST(SoakTest, RandomGesturesKeepTheBoardConsistent) {
    struct Case {
        const char* level;
        std::uint64_t seed;
        int steps;
    };
    const Case cases[] = {
        {"five_by_five", 1, 4000},        {"blocks_and_blanks", 2, 4000}, {"hint_push", 3, 3000},
        {"snake_3x3", 4, 2000},           {"adjacent_ends", 5, 1500},     {"example_2x3", 6, 1000},
        {"grid_15x15_14_lines", 7, 3000},
    };
    int solved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " seed " + std::to_string(c.seed));
        Soak soak(c.level, c.seed);
        soak.Run(c.steps);
        solved += soak.completions;
    }
    EXPECT_GT(solved, 0) << "the run reaches solved boards too";
}

}  // namespace
}  // namespace BoardTest
