/*
 * Handles calendar days as year, month and day, and converts them to and from a count of days
 * since 1970-01-01. Parsing and ToString share the ten-character form with dashes, while the
 * weekday and the conversion from Unix time go through the day count, where plain integer
 * arithmetic is enough.
 */
#include "progression/daily/DailyDate.h"

#include <cstdio>

namespace Hollowpine::Linkwell {

namespace {

constexpr int kFirstYear = 2000;
constexpr int kLastYear = 9999;

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

/// Digits only, exactly `count` of them.
bool ReadNumber(const std::string& text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<DailyDate> DailyDate::Parse(const std::string& text) {
    // The length test must come first: it makes the fixed positions read here and in ReadNumber
    // valid.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    DailyDate date;
    if (!ReadNumber(text, 0, 4, date.year) || !ReadNumber(text, 5, 2, date.month) ||
        !ReadNumber(text, 8, 2, date.day))
        return std::nullopt;
    // The month is checked before DaysInMonth runs, since that uses month - 1 as an array index.
    if (date.year < kFirstYear || date.year > kLastYear || date.month < 1 || date.month > 12 ||
        date.day < 1 || date.day > DaysInMonth(date.year, date.month))
        return std::nullopt;
    return date;
}

// The civil calendar's days, counted in 400-year eras of 146097 days from 0000-03-01.
std::int64_t DailyDate::DayNumber() const {
    // Years start in March here, so the leap day falls at the end. For 1970-01-01: y = 1969, era
    // 4, yearOfEra 369, m = 10, dayOfYear 306, dayOfEra 135080, and 4 * 146097 + 135080 - 719468 =
    // 0.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t m = month > 2 ? month - 3 : month + 9;
    const std::int64_t dayOfYear = (153 * m + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

DailyDate DailyDate::FromDayNumber(std::int64_t dayNumber) {
    // Undoes DayNumber step by step. Day 0 gives era 4, dayOfEra 135080, yearOfEra 369, dayOfYear
    // 306 and m = 10, which is January 1; January and February then add the year back, giving
    // 1970.
    const std::int64_t z = dayNumber + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t m = (5 * dayOfYear + 2) / 153;
    DailyDate date;
    date.day = static_cast<int>(dayOfYear - (153 * m + 2) / 5 + 1);
    date.month = static_cast<int>(m < 10 ? m + 3 : m - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

// Days change at midnight UTC, not local midnight. Second -1 gives (-1 - 86399) / 86400 = -1, the
// day before the epoch.
DailyDate DailyDate::FromUnixTime(std::time_t seconds) {
    const std::int64_t s = static_cast<std::int64_t>(seconds);
    // Floor division: a moment before 1970 belongs to the day before.
    return FromDayNumber(s >= 0 ? s / 86400 : (s - 86399) / 86400);
}

DailyDate DailyDate::Today() {
    return FromUnixTime(std::time(nullptr));
}

int DailyDate::Weekday() const {
    // 1970-01-01 was a Thursday (3, counting from Monday).
    const std::int64_t w = (DayNumber() + 3) % 7;
    // The remainder of a negative number is negative in C++: day -4 gives -1, which becomes 6, a
    // Sunday.
    return static_cast<int>(w >= 0 ? w : w + 7);
}

std::string DailyDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

}  // namespace Hollowpine::Linkwell
