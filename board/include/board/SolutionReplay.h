#pragma once
// The level's solution drawn again over time, for a player who has solved the level and wants to
// see how it goes. First the lines on the board withdraw into their first end points, all at
// once; then the solution's lines grow one after the other, in line-index order, each from its
// first end point to its second, cell by cell, eased in and out, the next line starting a little
// before the one before it arrives; once the last line has arrived the picture holds for a moment.
//
// The replay draws on a board model of its own, with a copy of the level, so the player's board,
// moves, snapshot and undo are never touched. A view mirrors Board().Grid() after ShowAt.
//
// Times: a line of n path cells takes min(kLineLongest, kLineShortest + n x kSecondsPerCell); a
// line without path cells takes no time. When the growing would run past kGrowLongest, every line
// is sped up alike so that it ends there.

#include <vector>

#include "board/BoardModel.h"
#include "framework/AnimationCurve.h"

namespace Hollowpine::Linkwell {

class SolutionReplay {
public:
    static constexpr float kWithdrawSeconds = 0.45f;
    static constexpr float kLineShortest = 0.3f;
    static constexpr float kLineLongest = 1.1f;
    static constexpr float kSecondsPerCell = 0.07f;
    /// The share of a line's run during which the next line has already started.
    static constexpr float kOverlap = 0.3f;
    static constexpr float kGrowLongest = 9.0f;
    static constexpr float kHoldSeconds = 0.8f;

    /// A replay of the level on `board`, starting from the lines as they stand there (with the
    /// board's colours and symbols). The board must have a level set up.
    explicit SolutionReplay(const BoardModel& board);

    /// Seconds from the start to the end of the hold.
    float Duration() const { return duration_; }
    /// When line `lineIndex` starts and ends growing.
    float LineStart(int lineIndex) const;
    float LineEnd(int lineIndex) const;

    /// Per line, the positions shown at `seconds` (from EndCell1 to EndCell2, as the board lists
    /// them): the player's lines withdrawing, then the solution's growing.
    PositionLists PositionsAt(float seconds) const;
    /// Draws the picture of `seconds` on the replay's board; false when it is the same as the
    /// last one drawn (nothing to mirror).
    bool ShowAt(float seconds);

    const BoardModel& Board() const { return board_; }

private:
    /// The number of path cells of a line of `cells` shown at progress `t` in [0, 1], eased.
    int CellsAt(float t, int cells) const;

    BoardModel board_;
    PositionLists from_;
    PositionLists solution_;
    std::vector<float> starts_, ends_;
    float duration_ = 0.0f;
    AnimationCurve ease_ = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    PositionLists shown_;
    bool drawn_ = false;
};

}  // namespace Hollowpine::Linkwell
