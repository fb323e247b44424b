// The daily board: the same day gives the same board on every run and for any number of threads,
// other days give other boards, and each weekday's board has its size, a line count within the
// palette and exactly one solution.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/LevelData.h"
#include "progression/daily/DailyPuzzle.h"
#include "solver/Solver.h"

namespace {

using Hollowpine::Linkwell::DailyDate;
using Hollowpine::Linkwell::DailyPuzzle;
namespace Levels = Hollowpine::Linkwell::Levels;

DailyDate Day(const char* text) {
    return *DailyDate::Parse(text);
}

std::string BoardOf(const DailyDate& date, int threads) {
    const auto level = DailyPuzzle::Generate(date, threads);
    return level ? Levels::FormatLevel(*level) : std::string();
}

TEST(DailyDate, ReadsOnlyRealDaysAndCountsThemFrom1970) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"2026-12-25", true},   {"2024-02-29", true},  {"2000-01-01", true},  {"2023-02-29", false},
        {"2026-13-01", false},  {"2026-04-31", false}, {"1999-12-31", false}, {"2026-1-05", false},
        {"2026-01-05x", false}, {"2026/01/05", false}, {"+026-01-05", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyDate::Parse(c.text).has_value(), c.valid) << c.text;

    EXPECT_EQ(Day("2000-03-01").DayNumber(), 11017);
    EXPECT_EQ(DailyDate::FromDayNumber(Day("2026-12-25").DayNumber()).ToString(), "2026-12-25");
    EXPECT_EQ(DailyDate::FromUnixTime(1798243199).ToString(), "2026-12-25");  // 23:59:59 UTC
    EXPECT_EQ(DailyDate::FromUnixTime(1798243200).ToString(), "2026-12-26");
    EXPECT_EQ(Day("2026-12-28").Weekday(), 0) << "a Monday";
    EXPECT_EQ(Day("2026-12-25").Weekday(), 4) << "a Friday";
    EXPECT_EQ(Day("2027-01-03").Weekday(), 6) << "a Sunday";
}

TEST(DailyPuzzle, SameDaySameBoardForAnyThreadCount) {
    for (const char* day : {"2026-12-28", "2027-01-01", "2027-01-03"}) {
        SCOPED_TRACE(day);
        const std::string one = BoardOf(Day(day), 1);
        ASSERT_FALSE(one.empty());
        EXPECT_EQ(BoardOf(Day(day), 1), one) << "a second run";
        EXPECT_EQ(BoardOf(Day(day), 3), one);
        EXPECT_EQ(BoardOf(Day(day), 8), one);
    }
}

TEST(DailyPuzzle, OtherDaysGiveOtherBoards) {
    // Two weeks: the same weekday's size twice, and every size.
    std::set<std::string> shapes;
    const std::int64_t first = Day("2027-02-01").DayNumber();
    for (std::int64_t d = first; d < first + 14; ++d) {
        const auto level = DailyPuzzle::Generate(DailyDate::FromDayNumber(d));
        ASSERT_TRUE(level);
        // Rotations, reflections and renumbered lines would be the same board.
        shapes.insert(Levels::SymmetryKey(*level));
    }
    EXPECT_EQ(shapes.size(), 14u);
}

TEST(DailyPuzzle, EachWeekdayHasItsSizeAndOneSolution) {
    struct Case {
        const char* day;
        int side;
    };
    // Monday 2026-12-28 to Sunday 2027-01-03: small at the start of the week, large at its end.
    const Case week[] = {{"2026-12-28", 6}, {"2026-12-29", 7},  {"2026-12-30", 8},
                         {"2026-12-31", 9}, {"2027-01-01", 10}, {"2027-01-02", 12},
                         {"2027-01-03", 14}};
    constexpr size_t kPaletteSize = 24;
    for (const Case& c : week) {
        SCOPED_TRACE(c.day);
        const auto level = DailyPuzzle::Generate(Day(c.day));
        ASSERT_TRUE(level);
        EXPECT_EQ(level->rows, c.side);
        EXPECT_EQ(level->cols, c.side);
        EXPECT_EQ(level->id, std::string("daily_") + c.day);
        const auto params = DailyPuzzle::ParamsFor(Day(c.day));
        EXPECT_GE(static_cast<int>(level->lines.size()), params.lines.min);
        EXPECT_LE(static_cast<int>(level->lines.size()), params.lines.max);
        EXPECT_LE(level->lines.size(), kPaletteSize) << "every line has a colour of its own";
        EXPECT_TRUE(Levels::SolutionProblems(*level).empty());

        Levels::SolveOptions search;
        search.method = Levels::Method::Search;
        const Levels::SolveResult proof = Levels::Solve(Levels::PuzzleOf(*level), search);
        EXPECT_EQ(proof.verdict, Levels::Verdict::Unique);
        EXPECT_EQ(proof.satCalls, 0u) << "the web build has no SAT solver";

        // The game reads it as any level file.
        auto data = DailyPuzzle::ToLevelData(*level);
        EXPECT_FALSE(data->ParseError()) << *data->ParseError();
        EXPECT_EQ(data->GridRows(), c.side);
        EXPECT_EQ(data->LinePositions().size(), level->lines.size());
        EXPECT_EQ(data->Id().value_or(""), level->id);
        EXPECT_EQ(data->PackId(), DailyPuzzle::PackId);
    }
}

}  // namespace
