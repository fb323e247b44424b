// The game's column on every kind of display: a phone's whole width, a tablet's whole width, a
// centred column of a tablet's shape on a desktop lying down, and never narrower than the
// smallest display the screens are laid out for (a phone lying down).

#include <gtest/gtest.h>

#include <string>

#include "MenuScreensSupport.h"
#include "engine/ui/Canvas.h"

namespace {

using namespace LinkwellTest;

class GameAreaTest : public MenuScreensTest {};

TEST_F(GameAreaTest, TheColumnFitsTheDisplay) {
    struct Case {
        std::string what;
        Display display;
        float width;  // canvas units, the column centred
    };
    const Case cases[] = {
        {"phone", {1080, 1920, 420.0f}, 1080},
        {"small phone", {640, 960, 320.0f}, 960},
        {"tablet", {1536, 2048, 264.0f}, 1440},
        // 1920 units high; a tablet's 3:4 column of it (the diagonal counts it as a tablet).
        {"desktop window lying down", {1920, 1080, 96.0f}, 1440},
        // 2194 x 1234 units: a phone's 9:16 column would be 694, narrower than the smallest.
        {"phone lying down", {1920, 1080, 420.0f}, 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(nullptr, "English", c.display);
        Engine::GameObject& area = Object("GameArea");
        const Engine::Canvas* canvas = Engine::Canvas::Find(area);
        ASSERT_TRUE(canvas);
        const float scale = canvas->scaleFactor();
        const Engine::Rect world = area.rectTransform().WorldRect();
        EXPECT_NEAR(world.width / scale, c.width, 1.0f);
        EXPECT_NEAR(world.center().x, c.display.width * 0.5f, 1.0f);
        EXPECT_NEAR(world.height, c.display.height, 1.0f);
    }
}

}  // namespace
