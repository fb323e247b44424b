/*
 * Checks how the text of one cell is turned into a string, an integer, a floating-point number or
 * a truth value, and which exception a caller gets when that fails. Text that lacks the form of
 * the requested type gives std::invalid_argument, while a well-formed number too large for the
 * type gives std::out_of_range. The cells are built straight from literals, so no document or file
 * takes part.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <locale>
#include <string>

#include "csv/Cell.h"

namespace {

using Tarnwick::Csv::Cell;

TEST(Cell, ConvertsToAndFromText) {
    const Cell empty;
    EXPECT_EQ(empty.Data, "");
    Cell cell = std::string("value");
    const std::string& text = cell;
    EXPECT_EQ(text, "value");
    EXPECT_EQ(cell.ToString(), "value");
    EXPECT_EQ(cell.GetData<std::string>(), "value");
}

TEST(Cell, ReadsNumbers) {
    EXPECT_EQ(Cell("42").GetData<int>(), 42);
    EXPECT_EQ(Cell(" -7 ").GetData<int>(), -7);
    EXPECT_EQ(Cell("+3").GetData<long long>(), 3);
    // Streams treat this type as a character and would yield '2'; it has to be read as a number.
    EXPECT_EQ(Cell("255").GetData<std::uint8_t>(), 255);
    EXPECT_EQ(Cell("18446744073709551615").GetData<std::uint64_t>(),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_DOUBLE_EQ(Cell("3.25").GetData<double>(), 3.25);
    EXPECT_DOUBLE_EQ(Cell("-1e3").GetData<double>(), -1000.0);
    EXPECT_FLOAT_EQ(Cell("0.5").GetData<float>(), 0.5f);
}

TEST(Cell, NumbersIgnoreTheProgramLocale) {
    // A program-wide locale with a decimal comma and digit grouping must not change reading.
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The new locale owns the facet and deletes it. The old global locale is kept so that the last
    // line can restore it for later tests in this process.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_DOUBLE_EQ(Cell("2.5").GetData<double>(), 2.5);
    EXPECT_THROW(Cell("2,5").GetData<double>(), std::invalid_argument);
    EXPECT_EQ(Cell("1000").GetData<int>(), 1000);
    EXPECT_THROW(Cell("1.000").GetData<int>(), std::invalid_argument);
    std::locale::global(previous);
}

TEST(Cell, RefusesTextThatIsNotTheType) {
    for (const char* text : {"", "  ", "abc", "12x", "1 2", "+-1", "++1", "0x10", "3.5"}) {
        EXPECT_THROW(Cell(text).GetData<int>(), std::invalid_argument) << '"' << text << '"';
    }
    EXPECT_THROW(Cell("2,5").GetData<double>(), std::invalid_argument);
    // A sign on an unsigned type counts as wrong form, not as out of range, and must not wrap to a
    // huge value.
    EXPECT_THROW(Cell("-1").GetData<unsigned>(), std::invalid_argument);
    // One above the largest 32-bit signed value, 2147483647.
    EXPECT_THROW(Cell("2147483648").GetData<std::int32_t>(), std::out_of_range);
    EXPECT_THROW(Cell("256").GetData<std::uint8_t>(), std::out_of_range);
    EXPECT_THROW(Cell("1e999").GetData<double>(), std::out_of_range);
}

TEST(Cell, ReadsTruthValues) {
    EXPECT_TRUE(Cell("true").GetData<bool>());
    EXPECT_TRUE(Cell("TRUE").GetData<bool>());
    EXPECT_TRUE(Cell(" 1").GetData<bool>());
    EXPECT_FALSE(Cell("False").GetData<bool>());
    EXPECT_FALSE(Cell("0").GetData<bool>());
    EXPECT_THROW(Cell("yes").GetData<bool>(), std::invalid_argument);
}

}  // namespace
