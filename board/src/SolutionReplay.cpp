/*
 * Plays a board from the player's lines to the level's solution. The constructor sets up a private
 * board and gives each solution line a start and an end time; the player's lines shrink first,
 * then the solution lines grow one after another. PositionsAt turns a time into cell lists without
 * changing any state, and ShowAt puts them on the private board.
 */
#include "board/SolutionReplay.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Hollowpine::Linkwell {

namespace {

/// A line shown with its first `cells` path cells of `full` (both end points always).
PositionList Prefix(const PositionList& full, int cells) {
    if (full.size() < 2) return full;
    // cells must lie between 0 and PathCells(full), which CellsAt ensures by clamping. Five
    // positions with cells = 2 give the start, two path cells and the far end.
    PositionList shown(full.begin(), full.begin() + 1 + cells);
    shown.push_back(full.back());
    return shown;
}

int PathCells(const PositionList& line) {
    return std::max(0, static_cast<int>(line.size()) - 2);
}

}  // namespace

SolutionReplay::SolutionReplay(const BoardModel& board)
    : from_(board.GetPlacedLineSegmentCellPositions()) {
    // A level of its own: the replay's set-up must not reach the player's level (its undo).
    auto level = board.CurrentLevelData() ? std::make_shared<LevelData>(*board.CurrentLevelData())
                                          : std::make_shared<LevelData>(std::nullopt, "", 0);
    level->undoPlacedLineSegments.reset();
    solution_ = level->LinePositions();
    board_.lineColors = board.lineColors;
    board_.showLineSymbols = board.showLineSymbols;
    board_.SetupLevel(level, std::make_shared<LevelSaveData>());

    float at = kWithdrawSeconds;
    std::vector<float> runs;
    float growing = 0.0f;
    for (const PositionList& line : solution_) {
        const int cells = PathCells(line);
        const float run =
            cells == 0 ? 0.0f
                       : std::min(kLineLongest, kLineShortest + kSecondsPerCell * float(cells));
        runs.push_back(run);
        growing += run * (1.0f - kOverlap);
    }
    // The loop counts each run without its overlap with the next line; the last line has no next
    // one, so its share is added back. With an overlap of 0.25, say, two runs of one second take
    // 0.75 + 0.75 + 0.25 = 1.75 seconds.
    if (!runs.empty()) growing += runs.back() * kOverlap;
    // This factor multiplies run times, so a value below 1 shortens all runs in the same
    // proportion to fit into kGrowLongest.
    const float speed = growing > kGrowLongest ? kGrowLongest / growing : 1.0f;
    for (float run : runs) {
        starts_.push_back(at);
        ends_.push_back(at + run * speed);
        at += run * speed * (1.0f - kOverlap);
    }
    const float last = ends_.empty() ? kWithdrawSeconds : ends_.back();
    duration_ = std::max(at, last) + kHoldSeconds;
}

float SolutionReplay::LineStart(int lineIndex) const {
    return lineIndex >= 0 && std::size_t(lineIndex) < starts_.size()
               ? starts_[std::size_t(lineIndex)]
               : 0.0f;
}

float SolutionReplay::LineEnd(int lineIndex) const {
    return lineIndex >= 0 && std::size_t(lineIndex) < ends_.size() ? ends_[std::size_t(lineIndex)]
                                                                   : 0.0f;
}

int SolutionReplay::CellsAt(float t, int cells) const {
    const float eased = ease_.Evaluate(std::clamp(t, 0.0f, 1.0f));
    // Rounds to the nearest whole cell: an eased value of 0.5 over 5 cells gives floor(3.0) = 3.
    return std::clamp(static_cast<int>(std::floor(eased * float(cells) + 0.5f)), 0, cells);
}

PositionLists SolutionReplay::PositionsAt(float seconds) const {
    PositionLists shown;
    shown.reserve(solution_.size());
    if (seconds < kWithdrawSeconds) {
        const float t = seconds / kWithdrawSeconds;
        for (const PositionList& line : from_) {
            const int cells = PathCells(line);
            shown.push_back(Prefix(line, cells - CellsAt(t, cells)));
        }
        return shown;
    }
    for (std::size_t i = 0; i < solution_.size(); ++i) {
        const PositionList& line = solution_[i];
        const float run = ends_[i] - starts_[i];
        // A line without path cells has a run of 0, so it must not be divided by.
        const float t =
            run > 0.0f ? (seconds - starts_[i]) / run : (seconds >= starts_[i] ? 1.0f : 0.0f);
        shown.push_back(Prefix(line, CellsAt(t, PathCells(line))));
    }
    return shown;
}

bool SolutionReplay::ShowAt(float seconds) {
    PositionLists shown = PositionsAt(seconds);
    // drawn_ makes the first call draw even when there are no lines, as shown_ starts out equal to
    // an empty result.
    if (drawn_ && shown == shown_) return false;
    board_.CreateLineCells(shown);
    board_.DrawLines();
    shown_ = std::move(shown);
    drawn_ = true;
    return true;
}

}  // namespace Hollowpine::Linkwell
