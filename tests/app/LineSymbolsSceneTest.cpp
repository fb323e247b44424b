// The line symbols switch as a player meets it: in the settings popup of the game's scene, off at
// the first start, turned on with a tap, and still on at the next start.

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "Gallery.h"
#include "engine/ui/ScrollRect.h"
#include "framework/DisplaySettings.h"
#include "framework/SettingsButton.h"

namespace {

using Hollowpine::DisplaySettings;

class LineSymbolsSceneTest : public LinkwellTest::EngineTest {
protected:
    void Start() {
        Engine::HeadlessOptions options;
        options.display = {540, 960, 160.0f, {0, 0, 540, 960}};
        Boot(options);
        Linkwell::BuildScene("English");
        Frames(30);
    }
    void Tap(const std::string& name) {
        TapObject(name);
        Frames(29);
    }
    void OpenSettings() {
        scene()
            .Find("GalleryScroll")
            ->GetComponent<Engine::ScrollRect>()
            ->SetVerticalNormalizedPosition(0);  // the section is the last one
        Frames(1);
        Tap("ShowSettings");
    }
    bool SwitchShowsOn() {
        return scene().Find("LineSymbolsRow")->GetComponent<Hollowpine::SettingsButton>()->IsOn;
    }
};

TEST_F(LineSymbolsSceneTest, TurnedOnInTheSettingsAndKeptAtTheNextStart) {
    Start();
    Tap("DeclineButton");  // the question about personalised ads, first
    OpenSettings();
    EXPECT_FALSE(SwitchShowsOn());
    EXPECT_FALSE(DisplaySettings::Instance()->LineSymbols());
    Tap("LineSymbolsRow");
    EXPECT_TRUE(SwitchShowsOn());
    EXPECT_TRUE(DisplaySettings::Instance()->LineSymbols());

    runtime.reset();  // quitting writes the save file
    Start();
    EXPECT_TRUE(DisplaySettings::Instance()->LineSymbols());
    OpenSettings();
    EXPECT_TRUE(SwitchShowsOn());
}

}  // namespace
