/*
 * Writes rows through CsvWriter into a string stream and compares the exact text, mostly with the
 * help of Write. The cases fix when a value gets quotes, how the delimiter and quote settings
 * change that, and what a failing stream or path does. One test sends the text back through
 * CsvReader, which ties the writer's quoting to the reader's rules.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "csv/CsvReader.h"
#include "csv/CsvWriter.h"

namespace {

using Tarnwick::Csv::CsvReader;
using Tarnwick::Csv::CsvWriter;

std::string Write(const std::vector<std::vector<std::string>>& rows, char delimiter = ',',
                  char quote = '"') {
    std::ostringstream out;
    CsvWriter writer(out);
    if (quote != '"') writer.SetQuote(quote);
    if (delimiter != ',') writer.SetDelimiter(delimiter);
    for (const auto& row : rows)
        writer.WriteRow(row);
    // The text is taken only after closing, so the tests do not depend on when rows reach the
    // stream.
    writer.Dispose();
    return out.str();
}

TEST(CsvWriter, QuotesOnlyWhatNeedsIt) {
    struct Case {
        std::vector<std::string> row;
        std::string expected;
    };
    // Quotes appear for a delimiter, a quote, LF or CR in the value; blanks, tabs, empty values
    // and Greek letters go out bare. A row without values is just a line end.
    const std::vector<Case> cases = {
        {{"a", "b"}, "a,b\n"},
        {{"x,\"y\"\nz"}, "\"x,\"\"y\"\"\nz\"\n"},
        {{" lead", "trail ", "in\tside"}, " lead,trail ,in\tside\n"},
        {{"", "a", ""}, ",a,\n"},
        {{}, "\n"},
        {{"cr\rhere"}, "\"cr\rhere\"\n"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\"\n"},
        {{"\xCE\xB1\xCE\xB2"}, "\xCE\xB1\xCE\xB2\n"},
        // A first value starting with U+FEFF would read back as a byte-order mark.
        {{"\xEF\xBB\xBFk", "\xEF\xBB\xBFv"}, "\"\xEF\xBB\xBFk\",\xEF\xBB\xBFv\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Write({c.row}), c.expected);
    }
}

TEST(CsvWriter, SemicolonDelimiterChangesWhatIsQuoted) {
    EXPECT_EQ(Write({{"a,b", "c;d", "e"}}, ';'), "a,b;\"c;d\";e\n");
}

TEST(CsvWriter, FollowsAChangedQuote) {
    std::ostringstream out;
    CsvWriter writer(out);
    // The same values go out under both settings: it's is bare at first and becomes 'it''s' after
    // the change, while "q" then needs no quoting.
    writer.WriteRow({"it's", "a,b"});
    writer.SetQuote('\'');
    writer.WriteRow({"it's", "a,b", "\"q\""});
    writer.Dispose();
    EXPECT_EQ(out.str(), "it's,\"a,b\"\n'it''s','a,b',\"q\"\n");
}

TEST(CsvWriter, WhatIsWrittenReadsBackUnchanged) {
    // The first literal is split because the f of first would be taken as a hex digit of \xBF. The
    // empty row comes back empty because the reader's default gives no columns for an empty line.
    const std::vector<std::vector<std::string>> rows = {
        {"\xEF\xBB\xBF"
         "first",
         "plain", " blank ", ""},
        {"comma,inside", "quote\"inside", "line\nbreak", "\"\""},
        {},
        {"last"},
    };
    std::istringstream in(Write(rows));
    CsvReader reader(in);
    std::vector<std::vector<std::string>> back;
    std::vector<std::string> columns;
    while (reader.ReadRow(columns))
        back.push_back(columns);
    EXPECT_EQ(back, rows);
}

TEST(CsvWriter, WriteErrorIsReportedAndClosesTheWriter) {
    // Refuses single characters and whole blocks alike, so the write fails whichever way the
    // stream hands over its data.
    struct FullDisk : std::streambuf {
        int_type overflow(int_type) override { return traits_type::eof(); }
        std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    } buffer;
    std::ostream out(&buffer);
    CsvWriter writer(out);
    EXPECT_THROW(writer.WriteRow({"a"}), std::ios_base::failure);
    // A closed writer throws again, so a caller cannot lose later rows without noticing.
    EXPECT_THROW(writer.WriteRow({"b"}), std::ios_base::failure);
}

TEST(CsvWriter, UnwritableFileIsAFileSystemError) {
    // The constructor itself must throw, before any row is written.
    EXPECT_THROW(CsvWriter(std::filesystem::path("no/such/folder/out.csv")),
                 std::filesystem::filesystem_error);
}

}  // namespace
