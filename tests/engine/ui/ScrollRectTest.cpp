// Scroll views: dragging, the mouse wheel, the ends (elastic, clamped, unrestricted), inertia
// under the fixed step, value changes and input clipping by the viewport.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

using namespace Engine;
using LinkwellTest::UITest;

namespace {

class ScrollRectTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Build();
    }

    // A 600 x 800 view at (100, 200) (so y 200..1000) over content 2000 high: it scrolls 1200.
    void Build() {
        GameObject& view = Box("scroll", {100, 200, 600, 800});
        view.AddComponent<Image>();
        scroll = &view.AddComponent<ScrollRect>();
        GameObject& viewport = GameObject::Create("viewport", &view);
        viewport.rectTransform().StretchToParent();
        viewport.AddComponent<RectMask2D>();
        content = &GameObject::Create("content", &viewport);
        auto& rt = content->rectTransform();
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {0, 2000};
        scroll->content = content;
        scroll->viewport = &viewport;
        Frames(1);
    }

    float y() const { return content->rectTransform().anchoredPosition.y; }

    // Presses at (400, fromY) and moves `step` pixels up per frame, `steps` times; the pointer
    // stays down.
    void DragUp(float fromY, float step, int steps) {
        Down(400, fromY);
        for (int i = 1; i <= steps; ++i)
            MoveTo(400, fromY + step * static_cast<float>(i));
        lastY_ = fromY + step * static_cast<float>(steps);
    }
    void Release() { Up(400, lastY_); }
    void Wheel(float x, float y, float notches, float sideways = 0) {
        headless->Wheel(x, y, notches, sideways);
        Frames(1);
    }

    // Runs frames until the content rests; returns the frames it took (or -1).
    int SettleFrames(int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            float before = y();
            Frames(1);
            if (y() == before && scroll->velocity == Vector2::Zero()) return i;
        }
        return -1;
    }

    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
    float lastY_ = 0;
};

TEST_F(ScrollRectTest, ContentFollowsTheFingerFromWhereTheDragBegan) {
    Down(400, 500);
    MoveTo(405, 505);  // inside the drag threshold: nothing moves
    EXPECT_EQ(y(), 0);
    MoveTo(430, 520);  // the drag begins here
    MoveTo(470, 760);
    EXPECT_FLOAT_EQ(y(), 240);
    EXPECT_FLOAT_EQ(content->rectTransform().anchoredPosition.x, 0);  // vertical only
    EXPECT_TRUE(scroll->isDragging());
    Up(470, 760);
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollRectTest, TheWheelScrollsTheViewItIsOverAndStopsAtTheEnds) {
    // A button in the list: the wheel over it scrolls the list and clicks nothing.
    GameObject& item = Box("item", {0, -100, 600, 100}, content);
    auto& rt = item.rectTransform();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
    item.AddComponent<Image>();
    int clicks = 0;
    item.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    Frames(1);
    std::vector<float> reported;
    scroll->onValueChanged.AddListener([&](Vector2 v) { reported.push_back(v.y); });

    struct Step {
        const char* what;
        float x, y, notches;
        float expectedY;
    };
    const Step steps[] = {
        {"towards the player, over the button: down the list", 400, 850, -3, 360},
        {"outside the view: nothing moves", 900, 500, -3, 360},
        {"away, past the top: stops at the top", 400, 500, 5, 0},
        {"a touchpad's fraction of a notch", 400, 500, -0.25f, 30},
        {"far towards the player: stops at the bottom", 400, 500, -40, 1200},
    };
    for (const Step& s : steps) {
        Wheel(s.x, s.y, s.notches);
        EXPECT_FLOAT_EQ(y(), s.expectedY) << s.what;
    }
    Frames(30);
    EXPECT_FLOAT_EQ(y(), 1200) << "a wheel at an end does not spring or glide";
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(reported.back(), 0.0f) << "the bottom end";

    // A view that scrolls sideways only takes the ordinary wheel for it.
    scroll->vertical = false;
    scroll->horizontal = true;
    content->rectTransform().sizeDelta = {1400, 2000};  // 2000 wide: 1400 more than the view
    Frames(1);
    Wheel(400, 500, -2);
    EXPECT_FLOAT_EQ(content->rectTransform().anchoredPosition.x, -240);
    EXPECT_FLOAT_EQ(y(), 1200);
}

TEST_F(ScrollRectTest, EndsHoldByMovementType) {
    struct Case {
        std::string name;
        ScrollRect::MovementType type;
        float step;  // per frame, 10 frames; positive drags the content up
        float minY, maxY;
    };
    using T = ScrollRect::MovementType;
    const Case cases[] = {
        {"clamped at the top", T::Clamped, -30, 0, 0},
        {"clamped at the bottom", T::Clamped, 200, 1200, 1200},
        {"clamped in the middle", T::Clamped, 50, 450, 450},
        {"elastic past the top gives way less than the finger", T::Elastic, -30, -250, -20},
        {"elastic past the bottom", T::Elastic, 200, 1220, 1700},
        {"unrestricted follows the finger", T::Unrestricted, -30, -270, -270},
    };
    for (const Case& c : cases) {
        SetUp();
        scroll->movementType = c.type;
        // The first move begins the drag, the nine after it move the content.
        DragUp(c.step < 0 ? 900 : 300, c.step, 10);
        EXPECT_GE(y(), c.minY - 1e-3f) << c.name;
        EXPECT_LE(y(), c.maxY + 1e-3f) << c.name;
        Release();
    }
}

TEST_F(ScrollRectTest, ElasticEndsSpringBackWithoutOvershootAfterRelease) {
    DragUp(900, -30, 10);  // pulled down past the top
    Frames(60);            // held still: the drag's speed fades
    float pulled = y();
    ASSERT_LT(pulled, -20);
    Release();
    float previous = pulled;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        EXPECT_LE(y(), 1e-3f) << "frame " << i;  // never past the rest position
        EXPECT_GE(y(), previous - 0.05f) << "frame " << i;
        previous = y();
    }
    EXPECT_NEAR(y(), 0, 0.01f);
    // Back within a pixel in about four spring times.
    SetUp();
    DragUp(900, -30, 10);
    Frames(60);
    Release();
    Frames(24);  // 0.4 s
    EXPECT_GT(y(), -1.0f);
}

TEST_F(ScrollRectTest, AFlingGlidesOnAndSlowsDeterministically) {
    auto fling = [&] {
        DragUp(300, 40, 6);
        float releaseVelocity = scroll->velocity.y;
        float releaseY = y();
        Release();
        return std::pair<float, float>{releaseVelocity, releaseY};
    };
    auto [v0, y0] = fling();
    ASSERT_GT(v0, 500);
    // It keeps going the same way, ever slower, and stops.
    float previousY = y(), previousV = scroll->velocity.y;
    int frames = 0;
    while (scroll->velocity.y != 0 && frames < 600) {
        Frames(1);
        ++frames;
        EXPECT_GE(y(), previousY);
        EXPECT_LE(scroll->velocity.y, previousV);
        previousY = y();
        previousV = scroll->velocity.y;
    }
    ASSERT_LT(frames, 600);
    // Speed times 0.135 each second: the glide covers about v0 / ln(1 / 0.135) ~ 0.5 v0.
    float glide = y() - y0;
    EXPECT_GT(glide, 0.45f * v0);
    EXPECT_LT(glide, 0.52f * v0);
    float restY = y();
    Frames(10);
    EXPECT_EQ(y(), restY);

    // The same gesture under the same fixed step ends at exactly the same place.
    SetUp();
    fling();
    EXPECT_EQ(SettleFrames(), frames);
    EXPECT_EQ(y(), restY);
}

TEST_F(ScrollRectTest, StopMovementAndATouchEndAGlide) {
    DragUp(300, 40, 6);
    Release();
    Frames(3);
    scroll->StopMovement();
    float stopped = y();
    Frames(5);
    EXPECT_EQ(y(), stopped);

    SetUp();
    DragUp(300, 40, 6);
    Release();
    Frames(3);
    Down(400, 600);  // a finger on the gliding list
    EXPECT_EQ(scroll->velocity, Vector2::Zero());
    float held = y();
    Frames(5);
    EXPECT_EQ(y(), held);
}

TEST_F(ScrollRectTest, ValueChangesAreReportedAsNormalizedPositions) {
    std::vector<float> values;
    scroll->onValueChanged.AddListener([&](Vector2 p) { values.push_back(p.y); });
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top
    Frames(5);
    EXPECT_TRUE(values.empty());  // at rest: nothing to report

    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(y(), 900);
    Frames(1);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 0.25f);

    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(y(), 1200);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

    values.clear();
    scroll->SetVerticalNormalizedPosition(1);
    DragUp(300, 20, 5);            // begins at the first move; four moves of 20
    EXPECT_EQ(values.size(), 5u);  // the jump to the top, then one per moving frame
    EXPECT_NEAR(values.back(), 1 - 80.0f / 1200.0f, 1e-5f);

    // The content's size counts too: growing it moves the normalized position.
    Release();
    scroll->StopMovement();
    Frames(1);
    values.clear();
    float at = y();
    content->rectTransform().sizeDelta.y = 3200;
    Frames(1);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 1 - at / 2400.0f, 1e-5f);
}

TEST_F(ScrollRectTest, ADisabledScrollViewNeitherDragsNorSprings) {
    scroll->content->rectTransform().anchoredPosition.y = -100;  // past the top
    scroll->SetEnabled(false);
    Frames(30);
    EXPECT_EQ(y(), -100);
    DragUp(300, 40, 6);
    Release();
    EXPECT_EQ(y(), -100);
    scroll->SetEnabled(true);
    Frames(120);
    EXPECT_NEAR(y(), 0, 0.01f);
}

TEST_F(ScrollRectTest, AViewportWithoutAClipperIsGivenOne) {
    GameObject& bare = Box("bare", {0, 0, 100, 100});
    auto& other = bare.AddComponent<ScrollRect>();
    other.content = &Box("content", {0, 0, 100, 300}, &bare);
    EXPECT_FALSE(ClipsChildren(bare));
    Frames(1);
    EXPECT_TRUE(ClipsChildren(bare));  // the scroll view is its own viewport
    EXPECT_EQ(bare.GetComponents<RectMask2D>().size(), 1u);
}

TEST_F(ScrollRectTest, TheViewportClipsInputToTheVisibleItems) {
    Target("floor", {0, 0, 1080, 190});  // behind, below the view
    GameObject& item = Box("item", {0, 0, 600, 100}, content);
    auto& rt = item.rectTransform();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
    rt.anchoredPosition = {0, -850};  // at y 50..150, below the view
    item.AddComponent<Image>();
    auto& button = item.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Frames(1);

    // The item lies under (400, 100) but outside the viewport: the floor gets the tap.
    Tap(400, 100);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(journal, (LinkwellTest::Journal{"floor.down#0", "floor.up#0", "floor.click#0"}));

    content->rectTransform().anchoredPosition.y = 150;  // scrolled: the item shows at y 200..300
    Tap(400, 250);
    EXPECT_EQ(clicks, 1);
    // A drag that starts on the item scrolls the list and does not click.
    DragUp(250, -30, 5);
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(y(), 150);
}

}  // namespace
