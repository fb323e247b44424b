#pragma once
// Days in a row on which the player solved the daily puzzle, and the best such run.
//
// Only the board of the day the device's clock says it is counts (older or later days' boards
// are practice). A solve of the day after the last counted one grows the streak; a later day
// starts a new streak of one (a day was missed); the same day again changes nothing. A day before
// the last counted one (the clock moved back) neither breaks nor grows the streak, and the last
// day stays where it was, so moving the clock back and forth cannot add days.
//
// Saved form, members in this order: "last_solved" ("YYYY-MM-DD", absent before the first solve),
// "streak", "best_streak".

#include <cstdint>
#include <optional>

#include "framework/JsonValue.h"
#include "platform/JsonNode.h"
#include "progression/daily/DailyDate.h"

namespace Hollowpine::Linkwell {

class DailyStreak {
public:
    /// Counts a solve of `board` on `today`; true when it counted (the streak may stay the same:
    /// a day solved twice counts once).
    bool RecordSolve(const DailyDate& board, const DailyDate& today);

    /// The streak as the player sees it on `today`: zero once a whole day has passed with no
    /// solve.
    int StreakOn(const DailyDate& today) const;
    int Streak() const { return streak_; }
    int BestStreak() const { return bestStreak_; }
    const std::optional<DailyDate>& LastSolved() const { return lastSolved_; }
    /// Whether `date`'s board has been counted (it is the last counted day).
    bool IsSolved(const DailyDate& date) const { return lastSolved_ == date; }

    JsonObject Save() const;
    /// Reads a saved section; values of the wrong kind or out of range read as a fresh start
    /// (a best below the streak is raised to it).
    static DailyStreak Load(const Platform::JsonNode& node);

private:
    std::optional<DailyDate> lastSolved_;
    int streak_ = 0;
    int bestStreak_ = 0;
};

}  // namespace Hollowpine::Linkwell
