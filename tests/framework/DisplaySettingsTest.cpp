/*
 * Checks the line symbols switch: its default, its change event and its place in the save file.
 * The fixture builds a save manager and the settings on a booted headless engine. Tests then
 * either flip the switch in code or put a save file in the data folder before the managers exist,
 * and read back what was loaded.
 */
#include "framework/DisplaySettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "framework/SaveManager.h"

namespace {

using Engine::GameObject;
using Hollowpine::DisplaySettings;
using Hollowpine::SaveManager;

class DisplaySettingsTest : public LinkwellTest::EngineTest {
protected:
    // The save manager comes first, since the settings take their stored state from it. Callers
    // read the switch straight away, with no frame in between.
    DisplaySettings& CreateManagers() {
        GameObject::Create("SaveManager").AddComponent<SaveManager>();
        return GameObject::Create("DisplaySettings").AddComponent<DisplaySettings>();
    }
};

TEST_F(DisplaySettingsTest, LineSymbolsStartOffAndTellWhenTheyChange) {
    auto& settings = CreateManagers();
    EXPECT_FALSE(settings.LineSymbols());
    std::vector<bool> changes;
    settings.onLineSymbolsChanged.AddListener([&changes](bool on) { changes.push_back(on); });
    settings.SetLineSymbols(true);
    settings.SetLineSymbols(true);
    settings.SetLineSymbols(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false})) << "a switch set to itself says nothing";
}

TEST_F(DisplaySettingsTest, LineSymbolsSurviveARestart) {
    CreateManagers().SetLineSymbols(true);
    Frames(1);
    // The changed switch has to be in the save file before Boot starts the engine again; the pause
    // and the frame after it leave room for that.
    headless->Pause();
    Frames(1);

    Boot();
    EXPECT_TRUE(CreateManagers().LineSymbols());
}

struct SectionCase {
    const char* name;
    const char* file;
    bool lineSymbols;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplaySectionTest : public DisplaySettingsTest,
                           public ::testing::WithParamInterface<SectionCase> {};

TEST_P(DisplaySectionTest, SwitchReadFromTheSaveFile) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the managers are created.
    std::ofstream(data.str() + "/save.json") << GetParam().file;
    EXPECT_EQ(CreateManagers().LineSymbols(), GetParam().lineSymbols);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, DisplaySectionTest,
    ::testing::Values(SectionCase{"On", R"({"display_settings":{"line_symbols":true}})", true},
                      SectionCase{"Off", R"({"display_settings":{"line_symbols":false}})", false},
                      SectionCase{"OlderSaveWithoutTheSection", R"({"sound_manager":{}})", false},
                      SectionCase{"NotABoolean", R"({"display_settings":{"line_symbols":"yes"}})",
                                  false},
                      SectionCase{"SectionOfAnotherKind", R"({"display_settings":[true]})", false}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return info.param.name; });

}  // namespace
