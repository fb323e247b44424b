/*
 * Checks CapitalizeWords() with a table of texts and locales, each row becoming a test of its own.
 * The function raises the first character of each word, lowers the rest and leaves the spacing
 * alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "localization/TextCase.h"

namespace {

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct CaseCase {
    const char* name;
    std::string input;
    std::string locale;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CaseCase.
void PrintTo(const CaseCase& c, std::ostream* os) {
    *os << c.name;
}

class Capitalization : public ::testing::TestWithParam<CaseCase> {};

TEST_P(Capitalization, UpperCasesTheFirstLetterOfEachWord) {
    EXPECT_EQ(Hollowpine::CapitalizeWords(GetParam().input, GetParam().locale),
              GetParam().expected);
}

// Only a blank splits words, so "inside" after a tab stays small. Only the very first character is
// raised: in "(abc)" that is the bracket, and the "a" is left alone. The result can be longer than
// the input, as when a lone sharp s becomes "SS", and the locale matters, as the Turkish dotted
// capital shows.
INSTANTIATE_TEST_SUITE_P(
    Words, Capitalization,
    ::testing::Values(
        CaseCase{"LatinMixedCase", "hello WORLD", "en", "Hello World"},
        CaseCase{"LatinAllUpper", "OUT OF HINTS", "en", "Out Of Hints"},
        CaseCase{"OneLetterWord", "a b cd", "en", "A B Cd"},
        CaseCase{"RunsOfBlanksKept", "  two  blanks ", "en", "  Two  Blanks "},
        CaseCase{"OnlyBlanksSplit", "tab\tinside", "en", "Tab\tinside"},
        CaseCase{"Placeholder", "LEVEL {0}", "en", "Level {0}"}, CaseCase{"Empty", "", "en", ""},
        CaseCase{
            "Greek",
            "\xCE\x95\xCE\xA0\xCE\x99\xCE\xA0\xCE\x95\xCE\x94\xCE\x9F \xCE\xB4\xCF\x8D\xCE\xBF",
            "el",
            "\xCE\x95\xCF\x80\xCE\xB9\xCF\x80\xCE\xB5\xCE\xB4\xCE\xBF \xCE\x94\xCF\x8D\xCE\xBF"},
        CaseCase{"GreekFinalSigma", "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "el",
                 "\xCE\x9F\xCE\xB4\xCE\xBF\xCF\x82"},
        CaseCase{"Cyrillic",
                 "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\x9C\xD0\x98\xD0\xA0", "ru",
                 "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\x9C\xD0\xB8\xD1\x80"},
        CaseCase{"OneLetterNonAscii", "\xD1\x8F \xC3\xA9", "ru", "\xD0\xAF \xC3\x89"},
        CaseCase{"OneLetterSharpS", "\xC3\x9F", "de", "SS"},
        CaseCase{"TwoCodePointsAreAWord", "e\xCC\x81", "fr", "E\xCC\x81"},
        CaseCase{"TurkishDottedI", "istanbul", "tr", "\xC4\xB0stanbul"},
        CaseCase{"FirstCharacterOnly", "(abc) 'quoted", "en", "(abc) 'quoted"},
        CaseCase{"UncasedScripts", "\xE3\x83\xAC\xE3\x83\x99\xE3\x83\xAB {0}", "ja",
                 "\xE3\x83\xAC\xE3\x83\x99\xE3\x83\xAB {0}"}),
    [](const ::testing::TestParamInfo<CaseCase>& info) { return info.param.name; });

}  // namespace
