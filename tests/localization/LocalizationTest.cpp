/*
 * Tests Localization on small in-memory sheets, given to Load() directly or through a loader
 * callback, so that lookups, lazy loading, errors and notifications are seen apart from the asset
 * files. A lookup loads the sheets when nothing has been loaded yet, then searches the table of
 * the current language. Load() and SetLanguage() both notify subscribers, and the order in which
 * these are called decides what the notification tests expect. The last test writes a folder of
 * its own to check ReadSheetFiles().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "localization/Localization.h"

namespace {

using Hollowpine::LanguageChangedToken;
using Hollowpine::Localization;
using Hollowpine::LocalizationError;
using Hollowpine::TextResource;
using Hollowpine::TranslationSheetError;

// Two resources, so lookups have to work across files. The odd casing of "out OF hints" and "keine
// TIPPS mehr" makes a plain lookup differ from a capitalised one.
const std::vector<TextResource> kSheets = {
    {"Game.csv",
     "Key,English,German,Russian\n"
     "Button.Play,Play,Spielen,\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\xD1\x82\xD1\x8C\n"
     "OUT OF HINTS,out OF hints,keine TIPPS mehr,\xD0\x9D\xD0\x95\xD0\xA2 "
     "\xD0\x9F\xD0\x9E\xD0\x94\xD0\xA1\xD0\x9A\xD0\x90\xD0\x97\xD0\x9E\xD0\x9A\n"},
    {"More.csv",
     "Key,English,German,Russian\nGameInfo.Moves,Moves,Z\xC3\xBCge,"
     "\xD0\xA5\xD0\xBE\xD0\xB4\xD1\x8B\n"},
};

TEST(Localization, LooksTextsUpInTheCurrentLanguage) {
    Localization l10n;
    l10n.Load(kSheets);
    EXPECT_EQ(l10n.Language(), "English");
    EXPECT_EQ(l10n.Translate("Button.Play"), "Play");
    l10n.SetLanguage("German");
    EXPECT_EQ(l10n.Translate("GameInfo.Moves"), "Z\xC3\xBCge");
    EXPECT_EQ(l10n.Localize("OUT OF HINTS", false), "keine TIPPS mehr");
    EXPECT_EQ(l10n.Localize("OUT OF HINTS", true), "Keine Tipps Mehr");
    l10n.SetLanguage("Russian");
    EXPECT_EQ(l10n.Localize("OUT OF HINTS", true),
              "\xD0\x9D\xD0\xB5\xD1\x82 "
              "\xD0\x9F\xD0\xBE\xD0\xB4\xD1\x81\xD0\xBA\xD0\xB0\xD0\xB7\xD0\xBE\xD0\xBA");
}

TEST(Localization, MissingLanguageOrKeyIsAnError) {
    Localization l10n;
    l10n.Load(kSheets);
    try {
        l10n.Translate("No.Such.Key");
        FAIL();
    } catch (const LocalizationError& error) {
        EXPECT_STREQ(error.what(), "Translation not found: No.Such.Key");
    }
    // SetLanguage() accepts a name no sheet has; the error only comes with the next lookup that
    // needs the sheet.
    l10n.SetLanguage("Klingon");
    try {
        l10n.Localize("Button.Play", true);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Language not found: Klingon");
    }
}

TEST(Localization, NumbersComeBackWithoutTheSheet) {
    int loads = 0;
    Localization l10n([&] {
        ++loads;
        return std::vector<TextResource>{};
    });
    // With an unknown language any lookup in the sheet would throw, so getting "15" back shows
    // that the sheet was not consulted.
    l10n.SetLanguage("Klingon");
    EXPECT_EQ(l10n.Translate("15"), "15");
    EXPECT_EQ(l10n.Localize("20", true), "20");
    EXPECT_EQ(l10n.Translate("30"), "30");
    EXPECT_EQ(loads, 0);
    // Not every number is passed through: "25" goes to the sheet, which runs the loader for the
    // first time and then fails.
    EXPECT_THROW(l10n.Translate("25"), LocalizationError);
    EXPECT_EQ(loads, 1);
}

TEST(Localization, LoadsOnceOnFirstLookupOrLoad) {
    int loads = 0;
    Localization l10n([&] {
        ++loads;
        return kSheets;
    });
    EXPECT_FALSE(l10n.IsLoaded());
    EXPECT_EQ(l10n.Translate("Button.Play"), "Play");
    l10n.Load();
    // Both Load() calls come after the lookup has already loaded the sheets, so neither has an
    // effect: the loader count stays at 1 and "X" remains unknown.
    l10n.Load(std::vector<TextResource>{{"Other.csv", "Key,English\nX,x\n"}});
    EXPECT_EQ(loads, 1);
    EXPECT_THROW(l10n.Translate("X"), LocalizationError);
}

TEST(Localization, BadSheetStopsTheLoadKeepingEarlierEntries) {
    Localization l10n;
    const std::vector<TextResource> sheets = {
        {"A.csv", "Key,English\nFirst,1st\nFirst,again\nLater,late\n"},
        {"B.csv", "Key,English\nNever,read\n"},
    };
    bool notified = false;
    // Subscribed before the load, because a successful Load() announces the language and a failed
    // one must not.
    l10n.SubscribeLanguageChanged([&](const std::string&) { notified = true; });
    EXPECT_THROW(l10n.Load(sheets), TranslationSheetError);
    EXPECT_EQ(l10n.Translate("First"), "1st");
    EXPECT_THROW(l10n.Translate("Later"), LocalizationError);
    EXPECT_THROW(l10n.Translate("Never"), LocalizationError);
    EXPECT_FALSE(notified);
}

TEST(Localization, LanguageChangesAreAnnounced) {
    Localization l10n;
    std::vector<std::string> seen;
    const LanguageChangedToken token = l10n.SubscribeLanguageChanged(
        [&](const std::string& language) { seen.push_back(language); });
    l10n.Load(kSheets);
    l10n.SetLanguage("German");
    l10n.SetLanguage("German");
    l10n.UnsubscribeLanguageChanged(token);
    l10n.SetLanguage("Russian");
    // Load() announces "English", and setting German twice announces it twice, since an unchanged
    // language is not filtered out. Russian comes after the unsubscribe and is missing.
    EXPECT_THAT(seen, ::testing::ElementsAre("English", "German", "German"));
}

TEST(Localization, SubscribersMayLeaveDuringANotification) {
    Localization l10n;
    std::vector<std::string> calls;
    // Declared ahead of the first callback, which captures it by reference and reads the real
    // token only when it runs.
    LanguageChangedToken second = 0;
    const LanguageChangedToken first = l10n.SubscribeLanguageChanged([&](const std::string&) {
        calls.push_back("first");
        l10n.UnsubscribeLanguageChanged(second);  // a label destroyed by another's refresh
    });
    second = l10n.SubscribeLanguageChanged([&](const std::string&) { calls.push_back("second"); });
    l10n.SubscribeLanguageChanged([&](const std::string&) {
        calls.push_back("third");
        // A subscriber added during a round waits for the next one. The third callback adds
        // another "late" each time, yet the Russian round shows just one: the one added in the
        // German round.
        l10n.SubscribeLanguageChanged([&](const std::string&) { calls.push_back("late"); });
    });
    l10n.SetLanguage("German");
    EXPECT_THAT(calls, ::testing::ElementsAre("first", "third"));
    l10n.UnsubscribeLanguageChanged(first);
    calls.clear();
    l10n.SetLanguage("Russian");
    EXPECT_THAT(calls, ::testing::ElementsAre("third", "late"));
}

TEST(Localization, ReadsTheSheetFilesOfAFolder) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("linkwell-l10n-" + std::to_string(std::random_device()()));
    fs::create_directories(dir);
    // Each temporary stream closes at the end of its statement, so the contents are on disk before
    // the folder is read.
    std::ofstream(dir / "B.csv") << "Key,English\nFromB,b\n";
    // Written after B.csv but expected first: the result is ordered by name, and the extension
    // matches in either case.
    std::ofstream(dir / "A.CSV") << "Key,English\nFromA,a\n";
    std::ofstream(dir / "README") << "not a sheet, never loaded\n";
    // A directory whose name ends in .csv must not be taken for a sheet.
    fs::create_directories(dir / "nested.csv");

    const auto resources = Hollowpine::ReadSheetFiles(dir);
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0].name, "A.CSV");
    EXPECT_EQ(resources[1].name, "B.csv");

    Localization l10n([&] { return Hollowpine::ReadSheetFiles(dir); });
    EXPECT_EQ(l10n.Translate("FromA"), "a");
    EXPECT_EQ(l10n.Translate("FromB"), "b");
    fs::remove_all(dir);

    // A folder that does not exist throws instead of giving an empty list.
    EXPECT_THROW(Hollowpine::ReadSheetFiles(dir), fs::filesystem_error);
}

}  // namespace
