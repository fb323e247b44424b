// The engine's demo scene: built headless, clicked and scrolled through the injected pointer.

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DemoScene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"

using namespace Engine;

namespace {

// Builds the engine's demo scene on a headless platform and uses it as a player would, by
// injecting pointer events and looking at logs and rectangles. BuildDemoScene() needs a frame
// after it before positions are read, because TapCentreOf aims at an object's current world
// rectangle. A tap takes two frames, one for the press and one for the release. The ASSERT in
// TapCentreOf leaves only that helper, so the calling test goes on after a missing object.
class DemoSceneTest : public LinkwellTest::EngineTest {
protected:
    void TapCentreOf(const std::string& name) {
        GameObject* o = scene().Find(name);
        ASSERT_NE(o, nullptr) << name;
        Vector2 c = o->rectTransform().WorldRect().center();
        headless->PointerDown(c.x, c.y);
        Frames(1);
        headless->PointerUp(c.x, c.y);
        Frames(1);
    }
};

TEST_F(DemoSceneTest, ThePlayButtonLogsItsClickOnEveryDisplay) {
    for (auto size : {std::pair{1080, 1920}, std::pair{720, 1280}, std::pair{1600, 2560}}) {
        HeadlessOptions options;
        options.display.width = size.first;
        options.display.height = size.second;
        // Each size gets a newly booted engine, so scene and display state do not carry over from
        // the previous size.
        Boot(options);
        BuildDemoScene();
        Frames(1);
        LinkwellTest::LogCapture log;
        TapCentreOf("LevelsButton");
        TapCentreOf("PlayButton");
        // Two buttons were tapped but one message is expected, so a tap on one of them must not
        // log this text.
        EXPECT_EQ(log.Count("Demo button clicked"), 1) << size.first;
        ASSERT_FALSE(log.entries.empty());
        EXPECT_EQ(log.entries.back().type, LogType::Info);
    }
}

TEST_F(DemoSceneTest, HoldsAGridAndAScrollingListOfThirtyItems) {
    GameObject& canvasObject = BuildDemoScene();
    Frames(1);
    EXPECT_NE(canvasObject.GetComponent<Canvas>(), nullptr);
    EXPECT_NE(EventSystem::current(), nullptr);
    GameObject* grid = scene().Find("ColourGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->childCount(), 15);
    // Five columns: the sixth colour starts the second row under the first.
    Rect first = grid->GetChild(0).rectTransform().WorldRect();
    // World y points up, so the second row lies below the first: the top edge of the sixth cell is
    // 20 under the bottom edge of the first.
    Rect sixth = grid->GetChild(5).rectTransform().WorldRect();
    EXPECT_FLOAT_EQ(sixth.x, first.x);
    EXPECT_FLOAT_EQ(sixth.yMax(), first.y - 20);

    GameObject* content = scene().Find("Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->childCount(), 30);
    // Padding of 40, thirty rows of 120 and 29 gaps of 16 make 40 + 3600 + 464 = 4104.
    EXPECT_NEAR(content->rectTransform().rect().height, 40 + 30 * 120 + 29 * 16, 1e-2f);

    // Dragging the list up scrolls it.
    Rect view = scene().Find("ScrollView")->rectTransform().WorldRect();
    Vector2 c = view.center();
    headless->PointerDown(c.x, c.y);
    for (int i = 1; i <= 10; ++i) {
        // The frame runs before each move, spreading the drag over many frames; the last move gets
        // its own frame after the loop.
        Frames(1);
        headless->PointerMove(c.x, c.y + 30.0f * static_cast<float>(i));
    }
    Frames(1);
    headless->PointerUp(c.x, c.y + 300);
    Frames(1);
    auto* scroll = scene().Find("ScrollView")->GetComponent<ScrollRect>();
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
    // The pointer travels 300 upwards; the check asks only for more than 200, not for an exact
    // match.
    EXPECT_GT(content->rectTransform().anchoredPosition.y, 200);
}

}  // namespace
