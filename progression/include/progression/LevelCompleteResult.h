#pragma once
// What the level-complete popup shows: the game manager builds it when a level is completed and
// hands it to the popup as its show data, ten values in this order:
//
//   0 bool  the level is the last of its pack        5 bool  the pack's new furthest level
//   1 int   moves                                     6 bool  a gift (one hint) was awarded
//   2 int   lines of the level                        7 int   the pack's completed levels before
//   3 bool  the star was earned now                   8 int   this level's number (from 1)
//   4 bool  the level had its star before             9 int   the gift period (at least 1)
//
// and, only when the same result is shown once more (after the solution has been shown), an
// eleventh: 10 bool true. The popup then shows the outcome as it stands, without animating it.

#include <optional>

#include "framework/Popup.h"

namespace Hollowpine::Linkwell {

struct LevelCompleteResult {
    bool isLastLevel = false;
    int moves = 0;
    int lines = 0;
    bool earnedStarNow = false;
    bool hadStar = false;
    bool newFurthest = false;
    bool giftAwarded = false;
    int completedBefore = 0;
    int levelNumber = 1;
    int giftPeriod = 1;
    /// The popup has shown this result already: the star, the bar and the gift as they stand.
    bool shownAgain = false;

    bool operator==(const LevelCompleteResult&) const = default;

    /// The ten values, in the order above (eleven when shown again).
    Popup::Data ToData() const;
    /// The values read back; none when the list has another length or a value of another type.
    /// A gift period below 1 reads as 1.
    static std::optional<LevelCompleteResult> FromData(const std::optional<Popup::Data>& data);
};

}  // namespace Hollowpine::Linkwell
