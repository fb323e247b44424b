/*
 * Tests how TranslationSheet parses CSV text into one table per language, and what remains when a
 * sheet is faulty. Each case starts with an empty sheet, passes resources to Read() and looks the
 * result up with Find(), which gives null for an unknown language or key. Read() adds to what
 * earlier calls stored, so several files build up one sheet, and a failure throws without removing
 * the entries already taken.
 */
#include <gtest/gtest.h>

#include <string>

#include "localization/LocalizationError.h"
#include "localization/TranslationSheet.h"

namespace {

using Hollowpine::TextResource;
using Hollowpine::TranslationSheet;
using Hollowpine::TranslationSheetError;

// One text to parse and one lookup in it. The name ends up in the test's name and must be unique.
struct SheetCase {
    const char* name;
    std::string sheet;
    std::string language;
    std::string key;
    std::string expected;
};

// Makes GoogleTest print the short name in place of the whole sheet text.
void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.name;
}

class SheetCases : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetCases, ReadsTheText) {
    TranslationSheet sheet;
    sheet.Read({"Test.csv", GetParam().sheet});
    const std::string* text = sheet.Find(GetParam().language, GetParam().key);
    // A fatal check, because the pointer is dereferenced on the next line.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, GetParam().expected);
}

// Quotes protect commas and line breaks, and a quoted CR LF is stored as a plain line feed. The
// [Newline] marker becomes a line feed inside its cell without ending the row, so "c" is still
// found under French. Blanks around cells are trimmed, wide and non-breaking ones included, and
// empty lines are dropped even before the header. Quotes count only as a pair around at least one
// character: an unclosed quote and a bare pair both stay in the text as written.
INSTANTIATE_TEST_SUITE_P(
    Format, SheetCases,
    ::testing::Values(
        SheetCase{"PlainCells", "Key,English,German\nHello,Hello,Hallo\n", "German", "Hello",
                  "Hallo"},
        SheetCase{"QuotedComma", "Key,English\nList,\"one, two\"\n", "English", "List", "one, two"},
        SheetCase{"QuotedLineBreak", "Key,English\nTwo,\"first\nsecond\"\nNext,x\n", "English",
                  "Two", "first\nsecond"},
        SheetCase{"QuotedCrLfLineBreak", "Key,English\r\nTwo,\"first\r\nsecond\"\r\n", "English",
                  "Two", "first\nsecond"},
        SheetCase{"LineAfterQuotedLineBreak", "Key,English\nTwo,\"a\nb\"\nNext,x\n", "English",
                  "Next", "x"},
        SheetCase{"NewlineMarker", "Key,English\nM,Tap[Newline]to start\n", "English", "M",
                  "Tap\nto start"},
        SheetCase{"NewlineMarkerKeepsTheRow", "Key,English,French\nM,a[Newline]b,c\n", "French",
                  "M", "c"},
        SheetCase{"CellMarkers", "Key,English\nM,a[comma] b[newline]c\n", "English", "M",
                  "a, b\nc"},
        SheetCase{"CellsTrimmed", "Key , English \n  Hi ,\t Hello  \n", "English", "Hi", "Hello"},
        SheetCase{"UnicodeBlanksTrimmed", "Key,Japanese\nHi,\xE3\x80\x80\xE3\x81\xAF\xC2\xA0\n",
                  "Japanese", "Hi", "\xE3\x81\xAF"},
        SheetCase{"CarriageReturnTrimmed", "Key,English\r\nHi,Hello\r\n", "English", "Hi", "Hello"},
        SheetCase{"EmptyLinesDropped", "\n\nKey,English\n\n\r\nHi,Hello\n\n", "English", "Hi",
                  "Hello"},
        SheetCase{"ExtraCellsIgnored", "Key,English\nHi,Hello,spare,more\n", "English", "Hi",
                  "Hello"},
        SheetCase{"PlaceholdersKept", "Key,English\nLEVEL {0},\"Level {0}, go\"\n", "English",
                  "LEVEL {0}", "Level {0}, go"},
        SheetCase{"UnclosedQuoteIsText", "Key,English\nQ,say \"hi\n", "English", "Q", "say \"hi"},
        SheetCase{"QuoteNeedsOneCharacter", "Key,English\nQ,\"\"\n", "English", "Q", "\"\""}),
    [](const ::testing::TestParamInfo<SheetCase>& info) { return info.param.name; });

TEST(TranslationSheet, KeepsOneTablePerLanguage) {
    TranslationSheet sheet;
    sheet.Read({"A.csv", "Key,English,Greek\nYes,Yes,\xCE\x9D\xCE\xB1\xCE\xB9\n"});
    // This header has no English column, which is allowed: cells are filed under the language
    // their own header names, so "No" exists in Greek only.
    sheet.Read({"B.csv", "Key,Greek\nNo,\xCE\x8C\xCF\x87\xCE\xB9\n"});
    EXPECT_EQ(sheet.Languages(), (std::vector<std::string>{"English", "Greek"}));
    EXPECT_NE(sheet.Find("Greek", "No"), nullptr);
    EXPECT_EQ(sheet.Find("English", "No"), nullptr);
    EXPECT_EQ(sheet.Find("Dutch", "Yes"), nullptr);
}

// The sheets are read in order and the one at the zero-based index failingSheet must throw. The
// line is counted from 1 within that sheet. The kept and missing keys are looked up in English
// only, so each sheet needs an English column for them.
struct FailureCase {
    const char* name;
    std::vector<std::string> sheets;
    int failingSheet;
    int line;
    std::string messagePart;
    std::vector<std::string> keptKeys;
    std::vector<std::string> missingKeys;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SheetFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SheetFailures, StopWithAnErrorAndKeepWhatWasRead) {
    const FailureCase& c = GetParam();
    TranslationSheet sheet;
    for (int i = 0; i < static_cast<int>(c.sheets.size()); ++i) {
        const TextResource resource{"Sheet" + std::to_string(i) + ".csv", c.sheets[i]};
        // The other sheets are read outside the try block, so an unexpected exception from one of
        // them fails the test.
        if (i != c.failingSheet) {
            sheet.Read(resource);
            continue;
        }
        try {
            sheet.Read(resource);
            // Reached only if Read() did not throw. FAIL() returns from the test, so the key
            // checks below are then skipped.
            FAIL() << "the sheet must not load";
        } catch (const TranslationSheetError& error) {
            EXPECT_EQ(error.ResourceName(), resource.name);
            EXPECT_EQ(error.LineNumber(), c.line);
            // Only a part of the message is compared, leaving its remaining wording free to
            // change.
            EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos)
                << error.what();
        }
    }
    // Entries ahead of the faulty line must survive, even those from the same sheet, while nothing
    // after it may be stored.
    for (const std::string& key : c.keptKeys)
        EXPECT_NE(sheet.Find("English", key), nullptr) << key;
    for (const std::string& key : c.missingKeys)
        EXPECT_EQ(sheet.Find("English", key), nullptr) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Load, SheetFailures,
    ::testing::Values(FailureCase{"RepeatedKey",
                                  {"Key,English,German\nA,a,a\nB,b,b\nA,again,wieder\nC,c,c\n"},
                                  0,
                                  4,
                                  "repeated key \"A\" for English",
                                  {"A", "B"},
                                  {"C"}},
                      FailureCase{"RepeatedKeyAcrossSheets",
                                  {"Key,English\nA,a\n", "Key,English\nB,b\n\"A\",again\nC,c\n"},
                                  1,
                                  3,
                                  "repeated key \"A\"",
                                  {"A", "B"},
                                  {"C"}},
                      FailureCase{"ShortLine",
                                  {"Key,English,German\nA,a,a\n\"B\nstill B\",b\nC,c,c\n"},
                                  0,
                                  3,
                                  "entry has 2 cells, the header has 3",
                                  {"A"},
                                  {"B", "C"}},
                      FailureCase{"LanguageTwiceInHeader",
                                  {"Key,English,English\nA,a,b\n"},
                                  0,
                                  1,
                                  "language \"English\" appears twice",
                                  {},
                                  {"A"}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
