// The game's column on every kind of display: a phone's whole width, a tablet's whole width, a
// centred column of a tablet's shape on a desktop lying down, and never narrower than the
// smallest display the screens are laid out for (a phone lying down).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DisplayShapes.h"
#include "MenuScreensSupport.h"
#include "engine/ui/Canvas.h"

namespace {

using namespace LinkwellTest;

class GameAreaTest : public MenuScreensTest {};

TEST_F(GameAreaTest, TheColumnFitsTheDisplay) {
    struct Case {
        std::string what;
        TestDisplay display;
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

TEST_F(GameAreaTest, TheGameScreenKeepsClearOfTheTopBarOnEveryDisplay) {
    for (const LinkwellTest::Shape& shape : LinkwellTest::kDisplayShapes) {
        SCOPED_TRACE(shape.what);
        const LinkwellTest::Display& d = shape.display;
        Open(nullptr, "English", {d.width, d.height, d.dpi});
        const auto& pack = game->BundleInfos().at(0).packInfos.at(0);
        game->StartLevel(pack, pack.LevelDatas()[0]);
        Seconds(0.6f);
        Engine::GameObject& screen = Object("GameScreen");
        screen.Find("Solved")->SetActive(true);
        Frames(1);
        std::vector<std::pair<std::string, Engine::Rect>> parts = {
            {"top bar", Object("TopBar").rectTransform().WorldRect()}};
        for (const char* name : {"Title", "Previous", "Next", "Moves", "Lines", "Fill", "Solved",
                                 "Container", "Undo", "Hint", "Reset"})
            parts.push_back({name, screen.Find(name)->rectTransform().WorldRect()});
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(LinkwellTest::Overlap(parts[i].second, parts[j].second))
                    << parts[i].first << " and " << parts[j].first;
    }
}

}  // namespace
