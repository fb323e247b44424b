// The daily streak's rules, as a table of solves (the board's day and the device's day), and its
// save section read back, damaged ones included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Utilities.h"
#include "platform/JsonNode.h"
#include "progression/daily/DailyStreak.h"

namespace {

using Hollowpine::Linkwell::DailyDate;
using Hollowpine::Linkwell::DailyStreak;

// Day 1 is 2026-12-01, hence the - 1. Numbers past 31 run on into the next year: Day(32) is
// 2027-01-01.
DailyDate Day(int day) {
    // Days of December 2026 (and on into January).
    return DailyDate::FromDayNumber(DailyDate::Parse("2026-12-01")->DayNumber() + day - 1);
}

// One call of RecordSolve: the day the board belongs to, the day on the device, and the expected
// result.
struct Solve {
    int board;
    int today;
    bool counts;
};

struct Case {
    const char* name;
    std::vector<Solve> solves;
    // Streak() after all the solves. It stays as recorded when a day is missed: solved on days 5
    // and 6, it is still 2 on day 8, while StreakOn gives 0.
    int streak;
    int best;
    /// Today for StreakOn, and what it shows then.
    int lookDay;
    int shown;
};

TEST(DailyStreak, FollowsTheDaysSolved) {
    // A streak still shows on the day after the last solve, as that day can yet be solved: days 5
    // to 7 show 3 on day 8. With the clock moved back, boards 9 and 10 are refused after 11 and
    // the last day stays 11, so 12 makes 3. Solving day 6 again returns true but adds nothing.
    const Case cases[] = {
        {"first ever", {{5, 5, true}}, 1, 1, 5, 1},
        {"days in a row", {{5, 5, true}, {6, 6, true}, {7, 7, true}}, 3, 3, 8, 3},
        {"across the month's end", {{30, 30, true}, {31, 31, true}, {32, 32, true}}, 3, 3, 32, 3},
        {"a missed day starts again", {{5, 5, true}, {6, 6, true}, {8, 8, true}}, 1, 2, 8, 1},
        {"a missed day shows no streak", {{5, 5, true}, {6, 6, true}}, 2, 2, 8, 0},
        {"a day solved twice counts once",
         {{5, 5, true}, {6, 6, true}, {6, 6, true}, {7, 7, true}},
         3,
         3,
         7,
         3},
        {"the clock moved back neither breaks nor grows it",
         {{10, 10, true}, {11, 11, true}, {9, 9, false}, {10, 10, false}, {12, 12, true}},
         3,
         3,
         12,
         3},
        {"a clock moved back is still today's streak",
         {{10, 10, true}, {11, 11, true}},
         2,
         2,
         4,
         2},
        {"another day's board is practice",
         {{5, 5, true}, {4, 6, false}, {7, 6, false}, {6, 6, true}},
         2,
         2,
         6,
         2},
        {"nothing solved yet", {}, 0, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyStreak streak;
        for (const Solve& s : c.solves)
            EXPECT_EQ(streak.RecordSolve(Day(s.board), Day(s.today)), s.counts)
                << "board " << s.board << " on day " << s.today;
        EXPECT_EQ(streak.Streak(), c.streak);
        EXPECT_EQ(streak.BestStreak(), c.best);
        EXPECT_EQ(streak.StreakOn(Day(c.lookDay)), c.shown);
    }
}

// Text that does not parse is passed on as an empty node, so Load has to cope with a section that
// holds nothing.
DailyStreak Reload(const std::string& json) {
    const auto node = Platform::JsonNode::Parse(json);
    return DailyStreak::Load(node ? *node : Platform::JsonNode());
}

TEST(DailyStreak, ItsSaveSectionReadsBack) {
    DailyStreak streak;
    // Days 3 to 5 make a streak of 3, the gap starts again at 1 on day 9, and day 10 makes 2.
    // Streak and best thus differ, and a mix-up of the two would show.
    for (int day : {3, 4, 5, 9, 10})
        streak.RecordSolve(Day(day), Day(day));
    const std::string saved = Hollowpine::Utilities::ConvertToJsonString(streak.Save(), false);
    EXPECT_EQ(saved, R"({"last_solved":"2026-12-10","streak":2,"best_streak":3})");
    const DailyStreak back = Reload(saved);
    EXPECT_EQ(back.Streak(), 2);
    EXPECT_EQ(back.BestStreak(), 3);
    ASSERT_TRUE(back.LastSolved());
    EXPECT_EQ(back.LastSolved()->ToString(), "2026-12-10");
    // It goes on where it stopped.
    DailyStreak next = back;
    EXPECT_TRUE(next.RecordSolve(Day(11), Day(11)));
    EXPECT_EQ(next.Streak(), 3);

    struct Damaged {
        const char* json;
        int streak;
        int best;
    };
    // Each field is judged by itself. Without a real last day the streak drops to 0, but the best
    // of 7 stays. Negative numbers, texts and numbers too large, such as 1e30, read as 0. The best
    // is never below the streak: 9 with a best of 2 reads as 9 and 9.
    const Damaged damaged[] = {
        {R"({"streak":5,"best_streak":7})", 0, 7},  // no day: the streak cannot go on
        {R"({"last_solved":"2026-02-30","streak":5,"best_streak":7})", 0, 7},
        {R"({"last_solved":"2026-12-10","streak":-4,"best_streak":"many"})", 0, 0},
        {R"({"last_solved":"2026-12-10","streak":9,"best_streak":2})", 9, 9},
        {R"({"last_solved":"2026-12-10","streak":1e30,"best_streak":3})", 0, 3},
        {R"([1,2,3])", 0, 0},
    };
    for (const Damaged& d : damaged) {
        SCOPED_TRACE(d.json);
        const DailyStreak read = Reload(d.json);
        EXPECT_EQ(read.Streak(), d.streak);
        EXPECT_EQ(read.BestStreak(), d.best);
    }
}

}  // namespace
