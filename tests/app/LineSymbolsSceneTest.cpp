// The line symbols switch as a player meets it: in the settings popup of the game's scene, off at
// the first start, turned on with a tap, and still on at the next start.

#include <gtest/gtest.h>

#include <string>

#include "GalleryScene.h"
#include "framework/DisplaySettings.h"

namespace {

using Hollowpine::DisplaySettings;

class LineSymbolsSceneTest : public LinkwellTest::GallerySceneTest {};

TEST_F(LineSymbolsSceneTest, TurnedOnInTheSettingsAndKeptAtTheNextStart) {
    Start();
    Tap("DeclineButton");  // the question about personalised ads, first
    OpenSettings();
    EXPECT_FALSE(SwitchShowsOn("LineSymbolsRow"));
    EXPECT_FALSE(DisplaySettings::Instance()->LineSymbols());
    Tap("LineSymbolsRow");
    EXPECT_TRUE(SwitchShowsOn("LineSymbolsRow"));
    EXPECT_TRUE(DisplaySettings::Instance()->LineSymbols());

    runtime.reset();  // quitting writes the save file
    Start();
    EXPECT_TRUE(DisplaySettings::Instance()->LineSymbols());
    OpenSettings();
    EXPECT_TRUE(SwitchShowsOn("LineSymbolsRow"));
}

}  // namespace
