// Rect-transform arithmetic (anchors, pivots, offsets, scale) and screen <-> local conversions.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

using namespace Engine;

namespace {

// Builds small trees of game objects, sets their rect transforms and compares the results with
// figures worked out by hand. Two rules carry most of the numbers: a side is the anchors' span of
// the parent plus sizeDelta, and the pivot sits at its anchor point plus anchoredPosition.
// Rotation and scale then act about that pivot and pass down to children. A rect without a parent
// takes anchoredPosition as its screen position, with y pointing up. The last tests run the chain
// backwards, from the screen into a rect, and end with a scale that has no inverse.
class RectTransformTest : public LinkwellTest::EngineTest {};

// The checks are non-fatal, so a wrong rectangle reports all its bad components at once; the label
// tells which case of a loop failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST_F(RectTransformTest, AnchorsPivotsOffsetsAndScalePlaceTheRectangle) {
    // The parent is 400 x 200 with its pivot (its centre) at screen (500, 300): it covers
    // x 300..700, y 200..400.
    struct Case {
        std::string name;
        std::function<void(RectTransform&)> set;
        // Its corner is minus the pivot times the size, so neither position nor scale shows here:
        // pivot (0.25, 0.75) with size 80 x 40 gives (-20, -30).
        Rect local;  // rect(): origin at the pivot
        // Lower-left corner and size on screen, with scale applied.
        Rect world;
    };
    const Case cases[] = {
        {"centred point anchors",
         [](RectTransform& r) {
             r.anchoredPosition = {10, 20};
             r.sizeDelta = {100, 50};
         },
         {-50, -25, 100, 50},
         {460, 295, 100, 50}},
        {"stretched with a negative size delta",
         [](RectTransform& r) {
             r.anchorMin = {0, 0};
             r.anchorMax = {1, 1};
             // On stretched anchors the delta is added to the parent's size: 400 - 20 = 380 and
             // 200 - 40 = 160, still centred on (500, 300).
             r.sizeDelta = {-20, -40};
         },
         {-190, -80, 380, 160},
         {310, 220, 380, 160}},
        {"bottom-left anchor and pivot",
         [](RectTransform& r) {
             r.anchorMin = r.anchorMax = r.pivot = {0, 0};
             r.anchoredPosition = {10, 10};
             r.sizeDelta = {50, 30};
         },
         {0, 0, 50, 30},
         {310, 210, 50, 30}},
        {"top-right anchor and pivot, inset",
         [](RectTransform& r) {
             r.anchorMin = r.anchorMax = r.pivot = {1, 1};
             // The offset moves the pivot from the parent's corner (700, 400) to (695, 395); the
             // rect extends 40 down and left from there, to (655, 355).
             r.anchoredPosition = {-5, -5};
             r.sizeDelta = {40, 40};
         },
         {-40, -40, 40, 40},
         {655, 355, 40, 40}},
        {"band across the top with the pivot on its top edge",
         [](RectTransform& r) {
             r.anchorMin = {0, 1};
             r.anchorMax = {1, 1};
             r.pivot = {0.5f, 1};
             r.anchoredPosition = {0, -10};
             // The anchors differ in x only, so the width is 400 - 40 = 360 while the height is
             // the plain 60. The top edge is at 400 - 10 = 390, the bottom at 330.
             r.sizeDelta = {-40, 60};
         },
         {-180, -60, 360, 60},
         {320, 330, 360, 60}},
        {"scaled about its pivot",
         [](RectTransform& r) {
             r.anchoredPosition = {10, 20};
             r.sizeDelta = {100, 50};
             // The pivot stays at (510, 320) and the doubled half size (100, 50) is taken off it,
             // giving (410, 270).
             r.localScale = {2, 2, 1};
         },
         {-50, -25, 100, 50},
         {410, 270, 200, 100}},
        {"offsets from stretched anchors",
         [](RectTransform& r) {
             r.anchorMin = {0, 0};
             r.anchorMax = {1, 1};
             r.SetOffsetMin({10, 20});
             // Offsets run from the anchor corners to the rect's own: (300 + 10, 200 + 20) to (700
             // - 30, 400 - 40), which is 360 x 140.
             r.SetOffsetMax({-30, -40});
         },
         {-180, -70, 360, 140},
         {310, 220, 360, 140}},
        {"pivot off centre with an anchored position",
         [](RectTransform& r) {
             r.pivot = {0.25f, 0.75f};
             r.anchoredPosition = {-100, 0};
             r.sizeDelta = {80, 40};
         },
         {-20, -30, 80, 40},
         {380, 270, 80, 40}},
    };
    for (const Case& c : cases) {
        GameObject& parent = GameObject::Create("parent");
        parent.rectTransform().sizeDelta = {400, 200};
        parent.rectTransform().anchoredPosition = {500, 300};
        GameObject& child = GameObject::Create("child", &parent);
        c.set(child.rectTransform());
        ExpectRect(child.rectTransform().rect(), c.local, c.name + " (local)");
        ExpectRect(child.rectTransform().WorldRect(), c.world, c.name + " (world)");
    }
}

TEST_F(RectTransformTest, OffsetsReadBackAndKeepTheOppositeEdge) {
    GameObject& parent = GameObject::Create("parent");
    parent.rectTransform().sizeDelta = {400, 200};
    auto& r = GameObject::Create("child", &parent).rectTransform();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // An uneven pivot shows whether a setter moves the pivot along with the size. Taking the left
    // offset from 15 to 0 widens the rect by 15, of which 0.8 falls right of the pivot, so the
    // pivot has to shift by -12 for the right edge to stay.
    r.pivot = {0.2f, 0.7f};
    r.SetOffsetMin({15, 25});
    r.SetOffsetMax({-35, -45});
    auto expectNear = [](Vector2 a, Vector2 b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    };
    expectNear(r.offsetMin(), {15, 25}, "offsetMin");
    expectNear(r.offsetMax(), {-35, -45}, "offsetMax");
    // Moving the lower edge leaves the upper one where it was.
    r.SetOffsetMin({0, 0});
    expectNear(r.offsetMax(), {-35, -45}, "offsetMax after moving the lower edge");
    // The parent is centred on (0, 0), so the upper corner stays at (200 - 35, 100 - 45) = (165,
    // 55), measured from (-200, -100).
    ExpectRect(r.WorldRect(), {-200, -100, 365, 155}, "after moving the lower edge");
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsGivesThatSizeUnderAnyAnchors) {
    GameObject& parent = GameObject::Create("parent");
    parent.rectTransform().sizeDelta = {400, 200};
    auto& r = GameObject::Create("child", &parent).rectTransform();
    r.anchorMin = {0.25f, 0};
    r.anchorMax = {0.75f, 1};
    // True picks the width, false the height. The anchors span 200 both ways, so the size deltas
    // must come out as -80 and -170; storing 120 directly would make the rect 320 wide.
    r.SetSizeWithCurrentAnchors(true, 120);
    r.SetSizeWithCurrentAnchors(false, 30);
    EXPECT_FLOAT_EQ(r.rect().width, 120);
    EXPECT_FLOAT_EQ(r.rect().height, 30);
}

TEST_F(RectTransformTest, ScreenPointsRoundTripThroughRotatedAndNestedScaledRects) {
    GameObject& root = GameObject::Create("root");
    root.rectTransform().anchoredPosition = {300, 400};
    root.rectTransform().localRotation = 30;
    root.rectTransform().localScale = {2, 1.5f, 1};
    GameObject& middle = GameObject::Create("middle", &root);
    middle.rectTransform().anchoredPosition = {20, -10};
    middle.rectTransform().localRotation = -75;
    // Rotation under the root's uneven scale skews the axes, so a single summed angle and
    // multiplied scale could not undo the chain.
    middle.rectTransform().localScale = {0.5f, 0.5f, 1};
    GameObject& leaf = GameObject::Create("leaf", &middle);
    leaf.rectTransform().pivot = {0, 1};
    leaf.rectTransform().anchoredPosition = {-7, 13};
    leaf.rectTransform().localRotation = 140;
    leaf.rectTransform().localScale = {3, 1, 1};

    for (GameObject* o : {&root, &middle, &leaf}) {
        const RectTransform& rt = o->rectTransform();
        // Points are relative to the pivot and need not lie inside: the leaf's pivot is its
        // top-left corner, so (-60, 33) is outside it and must still convert.
        for (Vector2 p : {Vector2{0, 0}, Vector2{12.5f, -40}, Vector2{-60, 33}, Vector2{99, 99}}) {
            Vector2 screen = rt.TransformPoint(p);
            Vector2 back;
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, back));
            EXPECT_NEAR(back.x, p.x, 1e-3f) << o->name();
            EXPECT_NEAR(back.y, p.y, 1e-3f) << o->name();
        }
    }
}

TEST_F(RectTransformTest, RotationIsCounterClockwiseAndScaleMultipliesDownTheTree) {
    GameObject& root = GameObject::Create("root");
    root.rectTransform().anchoredPosition = {100, 100};
    root.rectTransform().localRotation = 90;
    root.rectTransform().localScale = {2, 2, 1};
    GameObject& child = GameObject::Create("child", &root);
    child.rectTransform().anchoredPosition = {10, 0};
    child.rectTransform().localScale = {0.5f, 0.25f, 1};

    // Scale comes first, then rotation, then position: (10, 0) becomes (20, 0), then (0, 20), then
    // (100, 120).
    Vector2 p = root.rectTransform().TransformPoint({10, 0});
    EXPECT_NEAR(p.x, 100, 1e-3f);
    EXPECT_NEAR(p.y, 120, 1e-3f);
    // The child's pivot is 10 units along the root's x, which points up on screen.
    Vector2 pivot = child.rectTransform().position();
    EXPECT_NEAR(pivot.x, 100, 1e-3f);
    EXPECT_NEAR(pivot.y, 120, 1e-3f);
    EXPECT_EQ(child.rectTransform().LossyScale(), Vector2(1, 0.5f));
    // Setting a world position places the pivot there whatever the parents do.
    child.rectTransform().SetPosition({50, 60});
    // The setter has to undo the root's transform: (50, 60) is (-50, -40) from the root, which is
    // (-20, 25) in its turned and doubled space.
    EXPECT_NEAR(child.rectTransform().position().x, 50, 1e-3f);
    EXPECT_NEAR(child.rectTransform().position().y, 60, 1e-3f);
}

TEST_F(RectTransformTest, ContainmentFollowsTheRotatedShapeNotItsBounds) {
    GameObject& box = GameObject::Create("box");
    box.rectTransform().anchoredPosition = {500, 500};
    box.rectTransform().sizeDelta = {100, 100};
    box.rectTransform().localRotation = 45;  // a diamond reaching 70.7 from the centre
    const RectTransform& rt = box.rectTransform();
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {560, 500}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {500, 440}));
    // Inside the axis-aligned bounds, outside the diamond.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {540, 540}));
    // On the diamond's axis but 75 from the centre, beyond the corner at 70.7.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {575, 500}));
}

TEST_F(RectTransformTest, ZeroScaleCannotConvertScreenPoints) {
    GameObject& box = GameObject::Create("box");
    box.rectTransform().localScale = {0, 1, 1};
    Vector2 local{7, 7};
    // With x scaled to nothing, every local x lands on the same screen x, so there is no single
    // answer and the conversion reports failure.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box.rectTransform(),
                                                                          {1, 1}, local));
    // Even the box's own pivot point counts as outside.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box.rectTransform(), {0, 0}));
}

}  // namespace
