/*
 * Feeds CSV text to CsvReader and compares the rows that come back. Most tests go through ReadAll,
 * which drains a reader into a list of rows; the table of cases runs with the default settings,
 * and the single tests cover empty lines, other delimiters and quotes, list reuse, errors and
 * closing. ReadRow fills a list owned by the caller and returns false when there is no further
 * row, so the tests check both the list and the result. A test that needs a stream builds its own,
 * so no reading position carries over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "csv/CsvReader.h"

namespace {

using Tarnwick::Csv::CsvReader;
using Tarnwick::Csv::EmptyLineBehavior;
using Rows = std::vector<std::vector<std::string>>;

Rows ReadAll(const std::string& text, EmptyLineBehavior behavior = EmptyLineBehavior::NoColumns,
             char delimiter = ',') {
    std::istringstream in(text);
    CsvReader reader(in, behavior);
    // Set only when it differs from the comma, so the other cases also show how an untouched
    // reader splits.
    if (delimiter != ',') reader.SetDelimiter(delimiter);
    Rows rows;
    std::vector<std::string> columns;
    // ReadRow refills the same list on each pass; push_back stores a copy, so earlier rows keep
    // their content.
    while (reader.ReadRow(columns))
        rows.push_back(columns);
    EXPECT_FALSE(reader.ReadRow(columns)) << "a reader at its end stays there";
    return rows;
}

struct ReadCase {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique and made of
    // letters, digits or underscores.
    const char* name;
    // A std::string and not a plain pointer, because the UTF-16 cases hold zero bytes.
    std::string input;
    Rows expected;
};

// GoogleTest finds this function by argument lookup and prints the case's name in a failure;
// otherwise it would dump the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvReaderCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvReaderCases, ReadsRows) {
    EXPECT_EQ(ReadAll(GetParam().input), GetParam().expected);
}

// Inside quotes a doubled quote gives one quote and a CR LF pair comes back as a single LF. The
// UTF-16 inputs pass their length of 10 because the plain constructor would stop at the first zero
// byte. The little-endian literal is split after \xFE since the letter a would otherwise be read
// as another hex digit. In the big-endian case the units D83D and DE00 are a surrogate pair:
// together they make U+1F600, which is F0 9F 98 80 in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CsvReaderCases,
    ::testing::Values(
        ReadCase{"TrailingDelimiterGivesEmptyColumn", "a,b,\n", {{"a", "b", ""}}},
        ReadCase{"EmptyLineIsRowWithoutCells", "a\n\nb\n", {{"a"}, {}, {"b"}}},
        ReadCase{"QuotedCommaQuoteAndLineBreak",
                 "\"x,\"\"y\"\"\r\nz\",next\n",
                 {{"x,\"y\"\nz", "next"}}},
        ReadCase{"LeadingBlankKept", " lead, trail \n", {{" lead", " trail "}}},
        ReadCase{"TextAfterClosingQuoteAppended", "\"abc\"def,g\n", {{"abcdef", "g"}}},
        ReadCase{"UnclosedQuoteRunsToEnd", "a,\"open\nrest,more\n", {{"a", "open\nrest,more"}}},
        ReadCase{"QuoteInsideUnquotedIsText", "a\"b,c\n", {{"a\"b", "c"}}},
        ReadCase{"EmptyQuotedValue", "\"\",x\n", {{"", "x"}}},
        ReadCase{"QuotedEmptyLineInsideValue", "\"a\n\nb\"\n", {{"a\n\nb"}}},
        ReadCase{"CrLfLineEnds", "a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
        ReadCase{"LoneCarriageReturnEndsLine", "a\rb\r\rc", {{"a"}, {"b"}, {}, {"c"}}},
        ReadCase{"LastLineWithoutLineEnd", "a\nb", {{"a"}, {"b"}}},
        ReadCase{"EmptyInputHasNoRows", "", {}},
        ReadCase{"Utf8ByteOrderMarkSkipped",
                 "\xEF\xBB\xBFk\xC3\xA9y,\xCE\xB1\n",
                 {{"k\xC3\xA9y", "\xCE\xB1"}}},
        ReadCase{"BrokenByteOrderMarkIsText", "\xEF\xBBx\n", {{"\xEF\xBBx"}}},
        ReadCase{"Utf16LittleEndianDecoded",
                 std::string("\xFF\xFE"
                             "a\0,\0\xB1\x03\n\0",
                             10),
                 {{"a", "\xCE\xB1"}}},
        ReadCase{"Utf16BigEndianDecoded",
                 std::string("\xFE\xFF\0a\0,\xD8\x3D\xDE\x00", 10),
                 {{"a", "\xF0\x9F\x98\x80"}}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(CsvReader, EmptyLineBehaviors) {
    const std::string input = "a\n\nb\n";
    EXPECT_EQ(ReadAll(input, EmptyLineBehavior::NoColumns), (Rows{{"a"}, {}, {"b"}}));
    EXPECT_EQ(ReadAll(input, EmptyLineBehavior::EmptyColumn), (Rows{{"a"}, {""}, {"b"}}));
    EXPECT_EQ(ReadAll(input, EmptyLineBehavior::Ignore), (Rows{{"a"}, {"b"}}));
    // Reading stops for good at the empty line, so the b after it is not reported.
    EXPECT_EQ(ReadAll(input, EmptyLineBehavior::EndOfFile), (Rows{{"a"}}));
    // A value cast from a plain number is accepted and gives the same rows as EmptyColumn.
    EXPECT_EQ(ReadAll(input, static_cast<EmptyLineBehavior>(7)), (Rows{{"a"}, {""}, {"b"}}));
}

TEST(CsvReader, ReusesCallersListAndDropsSurplusEntries) {
    std::istringstream in("1,2,3,4\nx,y\n");
    CsvReader reader(in);
    // The list starts with one old entry, grows to four and then shrinks to two, so leftovers from
    // either step would show in the comparisons.
    std::vector<std::string> columns{"stale"};
    ASSERT_TRUE(reader.ReadRow(columns));
    EXPECT_THAT(columns, ::testing::ElementsAre("1", "2", "3", "4"));
    ASSERT_TRUE(reader.ReadRow(columns));
    EXPECT_THAT(columns, ::testing::ElementsAre("x", "y"));
    EXPECT_FALSE(reader.ReadRow(columns));
}

TEST(CsvReader, UnclosedQuoteEndsTheInput) {
    // The open quote swallows the line break, so both lines become one value in one row and
    // nothing is left for a second call.
    std::istringstream in("\"never closed\nstill inside");
    CsvReader reader(in);
    std::vector<std::string> columns;
    ASSERT_TRUE(reader.ReadRow(columns));
    EXPECT_THAT(columns, ::testing::ElementsAre("never closed\nstill inside"));
    EXPECT_FALSE(reader.ReadRow(columns));
}

TEST(CsvReader, SemicolonDelimiterSplitsAtSemicolonsOnly) {
    // The comma is plain text here, and the quoted semicolon does not split.
    EXPECT_EQ(ReadAll("a,b;c;\"d;e\"\n", EmptyLineBehavior::NoColumns, ';'),
              (Rows{{"a,b", "c", "d;e"}}));
}

TEST(CsvReader, OtherQuoteCharacter) {
    // With the single quote in charge, '' inside the value stands for one ', and the double quotes
    // around x are ordinary text that stays.
    std::istringstream in("'it''s, fine',\"x\"\n");
    CsvReader reader(in);
    reader.SetQuote('\'');
    std::vector<std::string> columns;
    ASSERT_TRUE(reader.ReadRow(columns));
    EXPECT_THAT(columns, ::testing::ElementsAre("it's, fine", "\"x\""));
}

TEST(CsvReader, RefusesDelimitersThatWouldBreakParsing) {
    std::istringstream in;
    CsvReader reader(in);
    // Refused because it is the current quote character; the SetQuote call below is the same clash
    // from the other side.
    EXPECT_THROW(reader.SetDelimiter('"'), std::invalid_argument);
    EXPECT_THROW(reader.SetDelimiter('\n'), std::invalid_argument);
    // 0xC3 is the first byte of a two-byte UTF-8 character, so splitting there would cut such
    // characters in half.
    EXPECT_THROW(reader.SetDelimiter('\xC3'), std::invalid_argument);
    EXPECT_THROW(reader.SetQuote(','), std::invalid_argument);
    // A refused call leaves the earlier settings in force.
    EXPECT_EQ(reader.Delimiter(), ',');
    EXPECT_EQ(reader.Quote(), '"');
}

TEST(CsvReader, MissingFileIsAFileSystemError) {
    try {
        CsvReader reader(std::filesystem::path("no/such/folder/file.csv"));
        FAIL() << "opening a missing file must fail";
    } catch (const std::filesystem::filesystem_error& error) {
        // Comparing with std::errc matches by meaning, so the test does not depend on the
        // platform's own error number.
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
        EXPECT_EQ(error.path1(), std::filesystem::path("no/such/folder/file.csv"));
    }
}

TEST(CsvReader, ReadErrorIsReportedAndClosesTheReader) {
    // A stream whose buffer fails on the first read.
    struct FailingBuffer : std::streambuf {
        // The caller must see ios_base::failure; this runtime_error passing straight through would
        // not satisfy the check.
        int_type underflow() override { throw std::runtime_error("device gone"); }
    } buffer;
    std::istream in(&buffer);
    CsvReader reader(in);
    std::vector<std::string> columns;
    EXPECT_THROW(reader.ReadRow(columns), std::ios_base::failure);
    // After the failure the reader counts as finished: it returns false and does not throw a
    // second time.
    EXPECT_FALSE(reader.ReadRow(columns));
}

TEST(CsvReader, DisposeEndsReading) {
    std::istringstream in("a\nb\n");
    CsvReader reader(in);
    std::vector<std::string> columns;
    ASSERT_TRUE(reader.ReadRow(columns));
    // The row b is still unread here, so the false below comes from closing and not from the end
    // of the input.
    reader.Dispose();
    EXPECT_FALSE(reader.ReadRow(columns));
}

}  // namespace
