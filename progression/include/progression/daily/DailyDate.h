#pragma once
// A calendar day of the daily puzzle, in UTC: every player on the same day gets the same board.
// Days are counted from 1970-01-01 (day 0), so a streak compares days by subtraction.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace Hollowpine::Linkwell {

struct DailyDate {
    int year = 1970;
    /// 1 to 12.
    int month = 1;
    /// 1 to the month's length.
    int day = 1;

    /// "YYYY-MM-DD" of a real day from 2000 to 9999, or nothing.
    static std::optional<DailyDate> Parse(const std::string& text);
    static DailyDate FromDayNumber(std::int64_t dayNumber);
    /// The UTC day of a moment (seconds since 1970-01-01 00:00 UTC).
    static DailyDate FromUnixTime(std::time_t seconds);
    /// Today, in UTC, by the device's clock.
    static DailyDate Today();

    /// Days since 1970-01-01.
    std::int64_t DayNumber() const;
    /// 0 Monday ... 6 Sunday.
    int Weekday() const;
    /// "YYYY-MM-DD".
    std::string ToString() const;

    friend bool operator==(const DailyDate&, const DailyDate&) = default;
};

}  // namespace Hollowpine::Linkwell
