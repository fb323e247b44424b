/*
 * Checks the helpers that need no running engine: easing, time, characters, divisors, list
 * functions, rotation and text splitting. The tests are independent, share no fixture and mostly
 * walk a table of inputs and expected results. Where a helper changes its arguments, as Filter and
 * CompareLists do, the test passes copies so that the table stays intact. Several rows pin down
 * behaviour that differs from what the function name suggests, so look at the tables before
 * changing a helper.
 */
#include "framework/Utilities.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Hollowpine::Utilities;
using Hollowpine::Vector2Extension;

TEST(Easing, CubicInAndOut) {
    struct Case {
        float t;
        float easeIn;
        float easeOut;
    };
    // The curves are t^3 and 1 - (1 - t)^3, so 0.2 gives 0.008 and 1 - 0.512 = 0.488. Input
    // outside 0 to 1 is not clamped: easing out at 1.5 gives 1 + 0.125 = 1.125.
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 0.0f}, {0.2f, 0.008f, 0.488f},    {0.5f, 0.125f, 0.875f},
        {1.0f, 1.0f, 1.0f}, {-0.5f, -0.125f, -2.375f}, {1.5f, 3.375f, 1.125f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Utilities::EaseIn(c.t), c.easeIn, 1e-6f) << c.t;
        EXPECT_NEAR(Utilities::EaseOut(c.t), c.easeOut, 1e-6f) << c.t;
    }
}

TEST(SystemTime, MillisecondsSinceTheUnixEpoch) {
    // Taken before the call under test and cut to whole milliseconds, so the helper's time must
    // not be smaller.
    const double before =
        static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count());
    const double now = Utilities::SystemTimeInMilliseconds();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 5000.0);
    // 2020-01-01 00:00 UTC in milliseconds: a clock counting seconds would be far below it.
    EXPECT_GT(now, 1577836800000.0);
}

TEST(CharToLower, OnlyAsciiCapitalsChange) {
    // Besides letters, the text holds the direct neighbours of the letter ranges: @ and [ around A
    // to Z, ` and { around a to z. The last two bytes are one capital letter in UTF-8 and have to
    // pass through unchanged, or the text would be damaged.
    const std::string in = "AZaz09 @[`{~\xc3\x89";
    const std::string expected = "azaz09 @[`{~\xc3\x89";
    for (std::size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(Utilities::CharToLower(in[i]), expected[i]) << "index " << i;
    }
}

TEST(GCD, GreatestCommonDivisorAboveOne) {
    struct Case {
        int a;
        int b;
        int gcd;
    };
    // When either number is zero or negative the result is 1, so (0, 5) gives 1 and not the
    // mathematical 5. In the last row the product of the numbers would not fit in a 32-bit int, so
    // a solution that multiplies them would fail there.
    const std::vector<Case> cases = {
        {12, 18, 6},       {18, 12, 6},
        {7, 13, 1},        {0, 5, 1},
        {5, 0, 1},         {1, 1, 1},
        {1, 8, 1},         {8, 8, 8},
        {2, 4, 2},         {9, 27, 9},
        {-4, 8, 1},        {-6, -9, 1},
        {1080, 1920, 120}, {46340, 92680, 46340},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::GCD(c.a, c.b), c.gcd) << c.a << ", " << c.b;
    }
}

TEST(Map, MakesANewListInOrder) {
    const std::vector<int> levels = {3, 1, 2};
    const std::vector<std::string> names =
        Utilities::Map(levels, [](int i) { return "level_" + std::to_string(i); });
    EXPECT_EQ(names, (std::vector<std::string>{"level_3", "level_1", "level_2"}));
    // The source list is left as it was; the results go into a new one.
    EXPECT_EQ(levels, (std::vector<int>{3, 1, 2}));

    // MapFunc names the result type first and the argument type second: this one takes an int and
    // returns a float.
    const Hollowpine::MapFunc<float, int> half = [](int i) { return i * 0.5f; };
    EXPECT_EQ(Utilities::Map(levels, half), (std::vector<float>{1.5f, 0.5f, 1.0f}));
    EXPECT_TRUE(Utilities::Map(std::vector<int>{}, half).empty());
}

TEST(Filter, RemovesTheMatchesInPlace) {
    // A match is removed, not kept, which is the reverse of many filter functions: with this
    // predicate the odd numbers remain.
    const auto even = [](int i) { return i % 2 == 0; };
    struct Case {
        std::vector<int> list;
        std::vector<int> remaining;
    };
    const std::vector<Case> cases = {
        {{1, 2, 3, 4}, {1, 3}},       {{2, 4}, {}}, {{1, 3}, {1, 3}}, {{}, {}},
        {{4, 1, 1, 4, 5}, {1, 1, 5}},
    };
    for (const Case& c : cases) {
        std::vector<int> list = c.list;
        Utilities::Filter(list, even);
        EXPECT_EQ(list, c.remaining);
    }

    // The predicate sees the elements from the last to the first.
    std::vector<std::string> list = {"a", "b", "c"};
    std::string seen;
    // Records its calls, so the test also notices an element that is skipped or visited twice when
    // "b" is removed in the middle of the walk.
    const Hollowpine::FilterFunc<std::string> remember = [&seen](std::string s) {
        seen += s;
        return s == "b";
    };
    Utilities::Filter(list, remember);
    EXPECT_EQ(seen, "cba");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "c"}));
}

TEST(CompareLists, SameElementsInAnyOrderAndBothListsAreConsumed) {
    struct Case {
        std::vector<int> list1;
        std::vector<int> list2;
        bool same;
        // What remains in the lists after the call. An early mismatch leaves them partly consumed,
        // so callers must not rely on their contents afterwards.
        std::vector<int> left1;
        std::vector<int> left2;
    };
    // Elements of the first list are taken from its end. For {1, 1, 2} and {1, 2, 2} the 2 finds a
    // partner, then one 1 does, and the other 1 finds none, which leaves {1} and {2}.
    const std::vector<Case> cases = {
        {{1, 2, 2}, {2, 1, 2}, true, {}, {}},
        {{}, {}, true, {}, {}},
        {{1, 2}, {1, 3}, false, {1, 2}, {1, 3}},  // 2 finds no partner: nothing removed yet
        {{3, 1}, {1, 3}, true, {}, {}},
        {{1, 1, 2}, {1, 2, 2}, false, {1}, {2}},        // repeats are counted
        {{1, 2}, {1, 2, 3}, false, {1, 2}, {1, 2, 3}},  // different counts: untouched
    };
    for (const Case& c : cases) {
        std::vector<int> list1 = c.list1;
        std::vector<int> list2 = c.list2;
        EXPECT_EQ(Utilities::CompareLists(list1, list2), c.same);
        EXPECT_EQ(list1, c.left1);
        EXPECT_EQ(list2, c.left2);
    }
}

TEST(SwapValue, ExchangesFloatsAndColours) {
    float from = 0.0f;
    float to = 1.0f;
    Utilities::SwapValue(from, to);
    EXPECT_EQ(from, 1.0f);
    EXPECT_EQ(to, 0.0f);

    Color a = Color::White();
    Color b(0.1f, 0.2f, 0.3f, 0.4f);
    Utilities::SwapValue(a, b);
    EXPECT_EQ(a, Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(b, Color::White());
}

TEST(Rotate, TurnsCounterClockwiseByDegrees) {
    struct Case {
        Vector2 v;
        float degrees;
        Vector2 expected;
    };
    // The sine and cosine of 45 degrees, about 0.7071.
    const float h = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {{1, 0}, 90, {0, 1}}, {{0, 1}, 90, {-1, 0}}, {{1, 0}, 180, {-1, 0}}, {{1, 0}, -90, {0, -1}},
        {{2, 3}, 0, {2, 3}},  {{1, 0}, 45, {h, h}},  {{3, 4}, 360, {3, 4}},  {{0, 0}, 33, {0, 0}},
    };
    for (const Case& c : cases) {
        // The helper exists in two classes; both have to give the same result for the same input.
        for (const Vector2 r :
             {Utilities::Rotate(c.v, c.degrees), Vector2Extension::Rotate(c.v, c.degrees)}) {
            // Compared with a tolerance because the sine and cosine of angles such as 90 degrees
            // are not exact in floating point.
            EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.degrees;
            EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.degrees;
        }
    }
}

TEST(ParseCSVFile, SplitsAtLineFeedsAndDelimitersOnly) {
    using Rows = std::vector<std::vector<std::string>>;
    struct Case {
        std::string text;
        char delimiter;
        Rows rows;
    };
    // Rows are one more than the line feeds, so a final line feed adds a row with a single empty
    // field, and empty text still gives one row. Quotes, spaces and carriage returns stay in the
    // fields: a file with Windows line ends yields "value\r" in its last column, which callers
    // have to strip themselves.
    const std::vector<Case> cases = {
        {"a,b\nc", ',', {{"a", "b"}, {"c"}}},
        {"a,b\nc\n", ',', {{"a", "b"}, {"c"}, {""}}},
        {"", ',', {{""}}},
        {"\n", ',', {{""}, {""}}},
        {",", ',', {{"", ""}}},
        {"a,,b,", ',', {{"a", "", "b", ""}}},
        {"key;value\r\nnext;one\r\n", ';', {{"key", "value\r"}, {"next", "one\r"}, {""}}},
        {"\"quoted, not special\"", ',', {{"\"quoted", " not special\""}}},
        {" spaced , kept ", ',', {{" spaced ", " kept "}}},
        {"a\tb", ',', {{"a\tb"}}},
        {"a\tb\tc", '\t', {{"a", "b", "c"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::ParseCSVFile(c.text, c.delimiter), c.rows) << '"' << c.text << '"';
    }
}

}  // namespace
