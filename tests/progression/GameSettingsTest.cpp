/*
 * Checks how settings are read from JSON: the shipped file, files that cannot be read, and objects
 * with good, bad or unknown keys. The first two tests call GameSettings::Load with an AssetsRoot
 * set up beforehand; the table-driven one hands parsed JSON straight to GameSettings::Read. A
 * LogCapture exists before either call, so the log is judged along with the values. A refused
 * value costs one warning and keeps its default, while the other keys of the object still apply.
 */
#include "progression/GameSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "EngineFixture.h"
#include "ProgressTestSupport.h"

namespace {

using Hollowpine::Linkwell::GameSettings;
using LinkwellTest::LogCapture;
using ProgressTest::AssetsRoot;

TEST(GameSettingsFile, TheShippedOneHoldsTheDefaults) {
    AssetsRoot root(LINKWELL_TEST_ASSETS_DIR);
    LogCapture log;
    const GameSettings settings = GameSettings::Load();
    // A bad value would fall back to its default and still pass the comparison below; the empty
    // log rules that out.
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(settings, GameSettings());
    // Literal numbers, because comparing with GameSettings() alone would still pass if the file
    // and the struct changed together.
    EXPECT_EQ(settings.startingHints, 5);
    EXPECT_EQ(settings.numLevelsForGift, 25);
    EXPECT_EQ(settings.numLevelsBetweenAds, 0);
    EXPECT_FALSE(settings.unlockAllPacks || settings.unlockAllLevels || settings.freeHints);
    EXPECT_EQ(settings.startingStars, 0);
}

TEST(GameSettingsFile, OneThatCannotBeReadGivesTheDefaultsWithOneWarning) {
    LinkwellTest::TempDir assets;
    AssetsRoot root(assets.str());
    // The closing brace is missing, so the 9 must not reach the result. The temporary stream
    // closes at the end of the statement, before the file is loaded.
    std::ofstream(assets.path() / "broken.json") << R"({"startingHints": 9)";
    // game.json is never written to this directory, so it stands for the missing file.
    for (const char* file : {"game.json", "broken.json"}) {
        LogCapture log;
        EXPECT_EQ(GameSettings::Load(file), GameSettings()) << file;
        ASSERT_EQ(log.entries.size(), 1u) << file;
        EXPECT_EQ(log.entries[0].type, Engine::LogType::Warning);
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(log.entries[0].message.rfind(std::string("[GameSettings] ") + file + ": ", 0), 0u)
            << log.entries[0].message;
    }
}

struct SettingsCase {
    const char* name;
    const char* json;
    GameSettings expected;
    const char* warning;  // part of the one warning; nullptr: none
};
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

// Starts from the defaults, so an expected value names only the fields that differ.
GameSettings With(void (*change)(GameSettings&)) {
    GameSettings settings;
    change(settings);
    return settings;
}

class SettingsValueTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsValueTest, ReadsOrKeepsTheDefault) {
    const SettingsCase& c = GetParam();
    LogCapture log;
    EXPECT_EQ(GameSettings::Read(ProgressTest::Parse(c.json), "game.json"), c.expected);
    if (!c.warning) {
        EXPECT_TRUE(log.entries.empty());
        return;
    }
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Warning);
    EXPECT_NE(log.entries[0].message.find(c.warning), std::string::npos) << log.entries[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsValueTest,
    ::testing::Values(
        SettingsCase{"Empty", "{}", GameSettings(), nullptr},
        SettingsCase{"Every key", R"({"startingHints": 0, "numLevelsForGift": 1,
                       "numLevelsBetweenAds": -3, "unlockAllPacks": true, "unlockAllLevels": true,
                       "freeHints": true, "startingStars": 12})",
                     GameSettings{0, 1, -3, true, true, true, 12}, nullptr},
        SettingsCase{"No gift period", R"({"numLevelsForGift": 0})", GameSettings(),
                     R"("numLevelsForGift" must be a whole number of 1 or more; it stays 25)"},
        SettingsCase{"Negative hints", R"({"startingHints": -1, "freeHints": true})",
                     With([](GameSettings& s) { s.freeHints = true; }),
                     R"("startingHints" must be a whole number of 0 or more; it stays 5)"},
        SettingsCase{"Hints with a fraction", R"({"startingHints": 2.5})", GameSettings(),
                     R"("startingHints" must be a whole number)"},
        SettingsCase{"Hints as text", R"({"startingHints": "7"})", GameSettings(),
                     R"("startingHints" must be a whole number)"},
        SettingsCase{"Switch as text", R"({"unlockAllLevels": "yes"})", GameSettings(),
                     R"("unlockAllLevels" must be true or false; it stays false)"},
        SettingsCase{"Misspelt key", R"({"startingHint": 3, "startingStars": 4})",
                     With([](GameSettings& s) { s.startingStars = 4; }),
                     R"(unknown setting "startingHint" is ignored)"}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) {
        // GoogleTest allows only letters, digits and underscores here, so "No gift period" becomes
        // "No_gift_period".
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
