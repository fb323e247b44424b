/*
 * Runs checks on the sheet files in the test assets' Localization folder rather than on made-up
 * text. The suite loads them once into a single shared Localization and keeps a load error as
 * text, so one test reports it while the others carry on with the entries that were read. Most
 * tests go straight to Sheet() with an explicit language name and so do not depend on the current
 * language. The last one goes through Localize() and leaves the shared object's language and
 * locale changed for whatever runs after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "localization/Localization.h"
#include "localization/SystemLanguage.h"

namespace {

using Hollowpine::Localization;
using Hollowpine::TranslationSheet;

const std::filesystem::path kFolder =
    std::filesystem::path(LINKWELL_TEST_ASSETS_DIR) / "Localization";

// Keys the game's code and its screens look up.
const char* const kRequiredKeys[] = {
    "GameInfo.Moves",
    "GameInfo.Fill",
    "GameInfo.Lines",
    "CollectStars",
    "PopUp.LevelCompleteHeaderMessage",
    "PopUp.LevelCompleteMessage1",
    "Levels",
    "LEVEL {0}",
    "ADS_NOT_AVB_TITLE",
    "ADS_NOT_AVB_MSG",
    "NOINTERNET_TITLE",
    "NOINTERNET_MSG",
    "PUSH_TITLE",
    "PUSH_MSG",
    "STORE",
    "OUT OF HINTS",
    "PopUp.GetMoreHints",
    "Button.Play",
    "Button.Home",
    "Button.Settings",
    "Button.Next",
    "Button.Replay",
    "Button.LevelList",
    "Button.Bundles",
    "Button.Back",
    "Button.Undo",
    "Button.Hint",
    "Button.Reset",
    "Button.Store",
    "Button.GetHints",
    "Button.Close",
    "Button.Ok",
    "Button.Cancel",
    "Button.Rate",
    "Button.MoreGames",
    "Settings.Title",
    "Settings.Music",
    "Settings.Sound",
    "Settings.On",
    "Settings.Off",
    "Settings.Version",
    "Pack.Locked",
    "Pack.WatchVideoToUnlock",
    "Pack.Complete",
    "PopUp.Solved",
    "PopUp.StarEarned",
    "PopUp.Gift",
    "PopUp.GiftAwarded",
    "PopUp.PackLockedTitle",
    "PopUp.PackLockedMessage",
    "PopUp.RewardGrantedTitle",
    "PopUp.RewardGrantedMessage",
    "Common.Loading",
};

class GameSheet : public ::testing::Test {
protected:
    // Parsing once for the suite spares each test a reload. An exception is caught and kept here
    // so that LoadsWithoutErrors can show its message as an ordinary failed comparison.
    static void SetUpTestSuite() {
        l10n = new Localization([] { return Hollowpine::ReadSheetFiles(kFolder); });
        try {
            l10n->Load();
        } catch (const std::exception& error) {
            loadError = error.what();
        }
    }
    static void TearDownTestSuite() {
        delete l10n;
        l10n = nullptr;
    }

    // Union of the keys over the languages, so a key that only one language holds is still
    // returned and the callers can notice where it is lacking.
    static std::set<std::string> AllKeys() {
        std::set<std::string> keys;
        for (const std::string& language : l10n->Sheet().Languages()) {
            // The dereference relies on the name coming from Languages() of the same sheet, so a
            // table for it exists.
            for (const auto& [key, text] : *l10n->Sheet().Language(language))
                keys.insert(key);
        }
        return keys;
    }

    // Every "{n}" of the text.
    static std::set<std::string> Placeholders(const std::string& text) {
        std::set<std::string> found;
        // The search resumes one character after the opening brace, not after the match. In "{{0}"
        // the first brace finds no digit and yields nothing, then the second yields "{0}".
        for (std::size_t open = text.find('{'); open != std::string::npos;
             open = text.find('{', open + 1)) {
            std::size_t end = open + 1;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9')
                ++end;
            // At least one digit is required, which rules out "{}", and the bounds check covers a
            // text that ends inside the braces, such as "{12".
            if (end > open + 1 && end < text.size() && text[end] == '}') {
                found.insert(text.substr(open, end - open + 1));
            }
        }
        return found;
    }

    static Localization* l10n;
    static std::string loadError;
};

Localization* GameSheet::l10n = nullptr;
std::string GameSheet::loadError;

TEST_F(GameSheet, LoadsWithoutErrors) {
    EXPECT_EQ(loadError, "");
    // The raw first line is compared because the column order cannot be seen in the set comparison
    // of the next test.
    std::ifstream game(kFolder / "Game.csv");
    std::string header;
    std::getline(game, header);
    EXPECT_EQ(header,
              "Key,English,Arabic,Chinese,French,German,Greek,Italian,Japanese,Korean,Portuguese,"
              "Russian,Spanish");
}

TEST_F(GameSheet, HoldsExactlyTheTwelveLanguages) {
    const std::vector<std::string> languages = l10n->Sheet().Languages();
    // Compared as sets, so order is ignored but both a missing and an additional language fail.
    const std::set<std::string> expected(Hollowpine::kSheetLanguages.begin(),
                                         Hollowpine::kSheetLanguages.end());
    EXPECT_EQ(std::set<std::string>(languages.begin(), languages.end()), expected);
}

TEST_F(GameSheet, EveryKeyHasATextInEveryLanguage) {
    std::set<std::string> keys = AllKeys();
    for (const char* key : kRequiredKeys) {
        EXPECT_TRUE(keys.count(key) != 0) << "missing key " << key;
        // A required key that no sheet holds is added after being reported, so the loop below also
        // lists it for each language.
        keys.insert(key);
    }
    for (const std::string& key : keys) {
        for (std::string_view language : Hollowpine::kSheetLanguages) {
            const std::string* text = l10n->Sheet().Find(std::string(language), key);
            EXPECT_TRUE(text != nullptr && !text->empty()) << key << " in " << language;
        }
    }
}

TEST_F(GameSheet, TranslationsKeepTheEnglishPlaceholders) {
    for (const std::string& key : AllKeys()) {
        const std::string* english = l10n->Sheet().Find("English", key);
        // Texts that are absent are skipped here and below, since EveryKeyHasATextInEveryLanguage
        // already reports them.
        if (english == nullptr) continue;
        const std::set<std::string> expected = Placeholders(*english);
        for (std::string_view language : Hollowpine::kSheetLanguages) {
            const std::string* text = l10n->Sheet().Find(std::string(language), key);
            if (text == nullptr) continue;
            // Sets are compared, so a translation may reorder or repeat "{0}" and "{1}" but may
            // not drop one or add another.
            EXPECT_EQ(Placeholders(*text), expected) << key << " in " << language << ": " << *text;
        }
    }
}

TEST_F(GameSheet, KeysListedInTheReadmeExist) {
    std::ifstream readme(kFolder / "README");
    ASSERT_TRUE(readme.is_open());
    int listed = 0;
    for (std::string line; std::getline(readme, line);) {
        // Only README lines with a tab count as entries, the key being what stands before the
        // first tab; other lines are prose.
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        ++listed;
        EXPECT_NE(l10n->Sheet().Find("English", line.substr(0, tab)), nullptr) << line;
    }
    // Without this, a README that had lost its tabs would pass with nothing checked.
    EXPECT_GT(listed, 0);
}

TEST_F(GameSheet, CapitalisedTitlesReadWell) {
    l10n->SetCultureLocale("en");
    l10n->SetLanguage("English");
    EXPECT_EQ(l10n->Localize("OUT OF HINTS", true), "Out Of Hints");
    EXPECT_EQ(l10n->Localize("LEVEL {0}", true), "Level {0}");
    // The culture locale stays "en" while the language turns Greek, and the Greek word must still
    // be recased with "{0}" untouched.
    l10n->SetLanguage("Greek");
    EXPECT_EQ(l10n->Localize("LEVEL {0}", true),
              "\xCE\x95\xCF\x80\xCE\xAF\xCF\x80\xCE\xB5\xCE\xB4\xCE\xBF {0}");
}

}  // namespace
