/*
 * Counts consecutive days on which the daily board was solved, and keeps the best run. RecordSolve
 * moves the stored state forward, StreakOn reads it for a given day without changing it, and Save
 * and Load carry it through JSON.
 */
#include "progression/daily/DailyStreak.h"

#include <algorithm>
#include <string>

namespace Hollowpine::Linkwell {

namespace {

/// More days than the calendar the game knows holds: anything above is a damaged file.
constexpr std::int64_t kMaxStreak = 3000000;

// NaN fails both comparisons and gives 0 like other values out of range, and the test runs before
// the cast so the int cannot overflow. A fraction is cut off: 4.7 reads as 4.
int ReadCount(const Platform::JsonNode& node) {
    if (!node.IsNumber()) return 0;
    const double value = node.AsDouble();
    return value >= 0 && value <= kMaxStreak ? static_cast<int>(value) : 0;
}

}  // namespace

bool DailyStreak::RecordSolve(const DailyDate& board, const DailyDate& today) {
    if (!(board == today)) return false;
    const std::int64_t day = today.DayNumber();
    if (!lastSolved_) {
        streak_ = 1;
    } else {
        const std::int64_t last = lastSolved_->DayNumber();
        // A second solve on the same day returns true but adds nothing; a day before the last
        // solve, as after a clock set back, returns false.
        if (day <= last) return day == last;
        // With the last solve on day 100, day 101 extends the streak and day 103 starts again at
        // 1.
        streak_ = day == last + 1 ? streak_ + 1 : 1;
    }
    lastSolved_ = today;
    bestStreak_ = std::max(bestStreak_, streak_);
    return true;
}

int DailyStreak::StreakOn(const DailyDate& today) const {
    if (!lastSolved_) return 0;
    // A solve on day 100 still shows its streak on day 101, which can yet be solved; from day 102
    // it reads 0.
    return today.DayNumber() > lastSolved_->DayNumber() + 1 ? 0 : streak_;
}

JsonObject DailyStreak::Save() const {
    JsonObject section;
    if (lastSolved_) section.Add("last_solved", lastSolved_->ToString());
    section.Add("streak", streak_);
    section.Add("best_streak", bestStreak_);
    return section;
}

DailyStreak DailyStreak::Load(const Platform::JsonNode& node) {
    DailyStreak streak;
    if (!node.IsObject()) return streak;
    const Platform::JsonNode last = node["last_solved"];
    if (last.IsString()) streak.lastSolved_ = DailyDate::Parse(last.AsString());
    // A streak without the day it ended on cannot go on.
    streak.streak_ = streak.lastSolved_ ? ReadCount(node["streak"]) : 0;
    streak.bestStreak_ = std::max(ReadCount(node["best_streak"]), streak.streak_);
    return streak;
}

}  // namespace Hollowpine::Linkwell
