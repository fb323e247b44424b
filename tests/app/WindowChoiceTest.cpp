// Where the window may open: only on a display a player can see, and at a size that fits the
// screen.

#include <gtest/gtest.h>

#include "sdl/VideoDrivers.h"
#include "sdl/WindowFit.h"

namespace {

using Engine::ChooseVideoDrivers;
using Engine::FitWindow;
using Engine::WindowSize;

// An empty environment variable counts the same as an unset one, and the driver list keeps its
// order of preference, so "x11,wayland" tries X first. A driver requested by name skips the
// display check: "offscreen" with no display gives an empty list and noDisplay false.
TEST(VideoDriversTest, TheWindowIsTriedOnlyOnTheDisplaysTheEnvironmentNames) {
    struct Case {
        const char* what;
        const char* requested;
        const char* x11;
        const char* wayland;
        const char* drivers;
        bool noDisplay;
    };
    const Case cases[] = {
        {"no display at all", nullptr, nullptr, nullptr, "", true},
        {"empty variables are unset", "", "", "", "", true},
        {"an X display", nullptr, ":0", nullptr, "x11", false},
        {"a Wayland display", nullptr, nullptr, "wayland-0", "wayland", false},
        {"both: X first, Wayland if X fails", nullptr, ":0", "wayland-0", "x11,wayland", false},
        {"a driver chosen by hand is SDL's business", "offscreen", nullptr, nullptr, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto choice = ChooseVideoDrivers(c.requested, c.x11, c.wayland);
        EXPECT_EQ(choice.drivers, c.drivers);
        EXPECT_EQ(choice.noDisplay, c.noDisplay);
        // A reason is given exactly when there is no display, so callers can show it without
        // checking anything else.
        EXPECT_EQ(choice.reason.empty(), !c.noDisplay);
    }
    EXPECT_TRUE(Engine::IsInvisibleVideoDriver("offscreen"));
    EXPECT_TRUE(Engine::IsInvisibleVideoDriver("dummy"));
    EXPECT_FALSE(Engine::IsInvisibleVideoDriver("x11"));
}

TEST(WindowFitTest, AWindowTooLargeForTheScreenShrinksInItsOwnShape) {
    struct Case {
        const char* what;
        WindowSize requested, available, expected;
    };
    // One scale serves both sides, the smaller of the two ratios and never above 1, and fractions
    // are cut off. For 1080 x 1920 in 1366 x 728 the height gives 728 / 1920 = 0.379, and 1080
    // times that is 409.5, so the width is 409.
    const Case cases[] = {
        {"fits as asked", {540, 960}, {1920, 1080}, {540, 960}},
        {"exactly the screen", {1280, 1024}, {1280, 1024}, {1280, 1024}},
        {"a phone on a laptop: the height decides", {1080, 1920}, {1366, 728}, {409, 728}},
        {"a tablet on a small screen", {1536, 2048}, {1280, 1024}, {768, 1024}},
        {"landscape on a portrait screen: the width decides",
         {1920, 1080},
         {800, 1280},
         {800, 450}},
        {"never larger than asked", {100, 100}, {50, 4000}, {50, 50}},
        {"a screen with no room still gets a pixel", {1080, 1920}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowSize got = FitWindow(c.requested, c.available);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
        // The floor of 1 matches the row with a 0 x 0 screen, where the result is one pixel and so
        // larger than the space available.
        EXPECT_LE(got.width, std::max(1, c.available.width));
        EXPECT_LE(got.height, std::max(1, c.available.height));
    }
}

}  // namespace
