// Canvas fitting, draw order and canvas-group combination.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

using namespace Engine;
using LinkwellTest::UITest;

namespace {

// Checks how a canvas fits the display, in which order and with which clip graphics are drawn, and
// how group and button settings change a graphic's colour. The tests build small object trees
// under the fixture's canvas or under canvases of their own, then read world rectangles, the flat
// list from CollectDrawItems or the combined group state. Display() only hands new screen data to
// the headless platform; the canvas takes it up when a frame runs, so a test must call Frames(1)
// between changing the display and reading a rectangle.
class CanvasTest : public UITest {
protected:
    void Display(int w, int h) {
        DisplayInfo d;
        d.width = w;
        d.height = h;
        d.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        headless->SetDisplay(d);
    }
};

TEST_F(CanvasTest, ScaleFactorFitsTheReferenceAreaAndTheCanvasCoversTheScreen) {
    struct Case {
        int w, h;
        ScreenMatchMode mode;
        float match;
        float scale;
    };
    // The scales follow from a reference area of 1080 x 1920. Expand takes the smaller of width /
    // 1080 and height / 1920, Shrink the larger: at 1536 x 2048 the ratios are 1.4222 and 1.0667,
    // so Expand gives 1.0667. MatchWidthOrHeight runs from the width ratio at 0 to the height
    // ratio at 1; 0.5 gives their geometric mean, sqrt(1 * 1.25) = 1.1180, not the average 1.125.
    const Case cases[] = {
        {1080, 1920, ScreenMatchMode::Expand, 0, 1.0f},
        {540, 960, ScreenMatchMode::Expand, 0, 0.5f},
        {1440, 2560, ScreenMatchMode::Expand, 0, 1.3333333f},
        {1080, 2400, ScreenMatchMode::Expand, 0, 1.0f},        // tall phone: width limits
        {1536, 2048, ScreenMatchMode::Expand, 0, 1.0666667f},  // tablet: height limits
        {1920, 1080, ScreenMatchMode::Expand, 0, 0.5625f},     // landscape
        {1080, 2400, ScreenMatchMode::Shrink, 0, 1.25f},
        {1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 0, 1.0f},
        {1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 1, 1.25f},
        {1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.1180340f},
    };
    for (const Case& c : cases) {
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " mode " +
                           std::to_string(static_cast<int>(c.mode));
        Display(c.w, c.h);
        canvas->screenMatchMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        Frames(1);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << what;
        Rect world = canvasObject->rectTransform().WorldRect();
        EXPECT_NEAR(world.x, 0, 1e-2f) << what;
        EXPECT_NEAR(world.y, 0, 1e-2f) << what;
        EXPECT_NEAR(world.width, c.w, 1e-2f) << what;
        EXPECT_NEAR(world.height, c.h, 1e-2f) << what;
        // rect() is in canvas units while WorldRect() is in pixels: at 540 x 960 the scale is 0.5,
        // so a canvas 540 pixels wide measures 1080 units.
        EXPECT_NEAR(canvasObject->rectTransform().rect().width, c.w / c.scale, 1e-2f) << what;
    }
}

TEST_F(CanvasTest, ElementsKeepTheirCanvasPlaceWhenTheDisplayChanges) {
    // A button anchored to the canvas's top-right corner stays in that corner on every display.
    GameObject& corner = GameObject::Create("corner", canvasObject);
    auto& rt = corner.rectTransform();
    // With both anchors and the pivot on one point, sizeDelta is the plain size and the box
    // extends left and down from the corner: 1080 - 200 = 880 and 1920 - 100 = 1820.
    rt.anchorMin = rt.anchorMax = rt.pivot = {1, 1};
    rt.sizeDelta = {200, 100};
    Frames(1);
    EXPECT_EQ(rt.WorldRect(), Rect(880, 1820, 200, 100));
    Display(540, 960);
    Frames(1);
    // The scale is now 0.5, so 200 x 100 units cover 100 x 50 pixels and still end at the corner:
    // 540 - 100 = 440 and 960 - 50 = 910.
    Rect r = rt.WorldRect();
    EXPECT_NEAR(r.x, 440, 1e-3f);
    EXPECT_NEAR(r.y, 910, 1e-3f);
    EXPECT_NEAR(r.width, 100, 1e-3f);
    EXPECT_NEAR(r.height, 50, 1e-3f);
}

TEST_F(CanvasTest, DrawOrderIsTreeOrderWithinCanvasesAndSortingOrderAcrossThem) {
    GameObject& a = Box("a", {0, 0, 10, 10});
    a.AddComponent<Image>();
    GameObject& a1 = Box("a1", {0, 0, 10, 10}, &a);
    a1.AddComponent<Image>();
    GameObject& hidden = Box("hidden", {0, 0, 10, 10}, &a);
    hidden.AddComponent<Image>();
    // Its graphic stays attached, but an inactive object must yield no draw item.
    hidden.SetActive(false);
    Box("b", {0, 0, 10, 10}).AddComponent<Text>();

    GameObject& overlayObject = GameObject::Create("Overlay");
    overlayObject.AddComponent<Canvas>().sortingOrder = 5;
    Box("top", {0, 0, 10, 10}, &overlayObject).AddComponent<Image>();
    // Created last yet sorted lowest, so its graphic has to come first; creation order alone would
    // put it at the end.
    GameObject& underObject = GameObject::Create("Under");
    underObject.AddComponent<Canvas>().sortingOrder = -1;
    Box("bottom", {0, 0, 10, 10}, &underObject).AddComponent<RawImage>();
    Frames(1);

    std::vector<UIDrawItem> items;
    CollectDrawItems(scene(), items);
    std::vector<std::string> names;
    for (auto& item : items)
        names.push_back(item.graphic->name());
    EXPECT_EQ(names, (std::vector<std::string>{"bottom", "a", "a1", "b", "top"}));
    EXPECT_EQ(items.front().canvas, underObject.GetComponent<Canvas>());
}

TEST_F(CanvasTest, DrawItemsCarryTheClipOfEveryMaskAbove) {
    GameObject& outer = Box("outer", {100, 100, 400, 400});
    outer.AddComponent<RectMask2D>();
    // Child boxes are placed from the parent's lower-left corner, so this one spans x 300 to 700
    // and y 50 to 250 in the world. Cut with outer's 100 to 500 on both axes, that leaves x 300 to
    // 500 and y 100 to 250, the clip expected for the leaf.
    GameObject& inner = Box("inner", {200, -50, 400, 200}, &outer);
    inner.AddComponent<Mask>();
    inner.AddComponent<Image>();
    // The leaf spans y 50 to 100, below the clip that starts at y 100. It is still expected in the
    // list: items carry their clip and are not dropped for lying outside it.
    Box("leaf", {0, 0, 50, 50}, &inner).AddComponent<Image>();
    Frames(1);
    std::vector<UIDrawItem> items;
    CollectDrawItems(scene(), items);
    ASSERT_EQ(items.size(), 2u);
    // The mask's own graphic is clipped by the masks above it only.
    EXPECT_TRUE(items[0].clipped);
    EXPECT_EQ(items[0].clipRect, Rect(100, 100, 400, 400));
    EXPECT_TRUE(items[1].clipped);
    EXPECT_EQ(items[1].clipRect, Rect(300, 100, 200, 150));
    // Each item carries where its quad goes.
    for (auto& item : items) {
        Rect expected = item.graphic->rectTransform().WorldRect();
        // Two opposite corners are enough because nothing here is rotated; a rotated quad would
        // need all four to find its bounds.
        Vector2 lo = item.localToWorld.Apply(item.rect.min());
        Vector2 hi = item.localToWorld.Apply(item.rect.max());
        EXPECT_EQ(Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y), expected);
    }
}

TEST_F(CanvasTest, GroupsCombineDownTheTreeUnlessAGroupIgnoresItsParents) {
    // canvas > outer(group) > middle(group) > leaf(group?) ; every row sets up the three groups.
    struct Groups {
        float alpha;
        bool interactable, blocks, ignoreParents, enabled;
    };
    struct Case {
        std::string name;
        Groups outer, middle;
        float alpha;
        bool interactable, blocks;
    };
    const Groups plain{1, true, true, false, true};
    // Alphas multiply down the tree, while the two flags hold only if every group that counts has
    // them set. A group that ignores its parents starts afresh, so 0.8 under 0.5 stays 0.8 instead
    // of becoming 0.4.
    const Case cases[] = {
        {"no effect", plain, plain, 1, true, true},
        {"alphas multiply",
         {0.5f, true, true, false, true},
         {0.4f, true, true, false, true},
         0.2f,
         true,
         true},
        {"outer not interactable", {1, false, true, false, true}, plain, 1, false, true},
        {"middle lets input through", plain, {1, true, false, false, true}, 1, true, false},
        {"middle ignores the outer group",
         {0.5f, false, false, false, true},
         {0.8f, true, true, true, true},
         0.8f,
         true,
         true},
        {"a disabled group does not count",
         {0.5f, false, false, false, false},
         plain,
         1,
         true,
         true},
    };
    for (const Case& c : cases) {
        GameObject& outer = Box("outer", {0, 0, 100, 100});
        GameObject& middle = Box("middle", {0, 0, 100, 100}, &outer);
        GameObject& leaf = Box("leaf", {0, 0, 100, 100}, &middle);
        Image& image = leaf.AddComponent<Image>();
        // A half-transparent image shows that the group alpha multiplies the graphic's own: in the
        // row with 0.5 and 0.4 the result is 0.5 * 0.2 = 0.1.
        image.color = {1, 1, 1, 0.5f};
        auto apply = [](GameObject& o, const Groups& g) {
            auto& group = o.AddComponent<CanvasGroup>();
            group.alpha = g.alpha;
            group.interactable = g.interactable;
            group.blocksRaycasts = g.blocks;
            group.ignoreParentGroups = g.ignoreParents;
            group.SetEnabled(g.enabled);
        };
        apply(outer, c.outer);
        apply(middle, c.middle);
        // The leaf has no group of its own, so its state comes entirely from the two objects above
        // it.
        GroupState s = CanvasGroup::Combined(leaf);
        EXPECT_NEAR(s.alpha, c.alpha, 1e-6f) << c.name;
        EXPECT_EQ(s.interactable, c.interactable) << c.name;
        EXPECT_EQ(s.blocksRaycasts, c.blocks) << c.name;
        EXPECT_NEAR(image.EffectiveColor().a, 0.5f * c.alpha, 1e-6f) << c.name;

        // The draw walk combines the same way.
        std::vector<UIDrawItem> items;
        CollectDrawItems(scene(), items);
        ASSERT_EQ(items.size(), 1u) << c.name;
        EXPECT_NEAR(items[0].color.a, 0.5f * c.alpha, 1e-6f) << c.name;
        outer.SetActive(false);
        // Destruction waits for the end of a frame, so one has to run before the next row. A
        // leftover leaf would add a second draw item and break the size check.
        Destroy(outer);
        Frames(1);
    }
}

TEST_F(CanvasTest, EffectiveColorTakesTheButtonTintButKeepsTheGameColour) {
    GameObject& o = Box("button", {100, 100, 200, 100});
    Image& image = o.AddComponent<Image>();
    image.color = {1.0f, 0.5f, 0.0f, 1.0f};
    Button& button = o.AddComponent<Button>();
    button.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    headless->PointerDown(150, 150);
    Frames(1);
    EXPECT_EQ(image.color, Color(1.0f, 0.5f, 0.0f, 1.0f));
    // The tint is multiplied in per channel, 0.5 * 0.5 = 0.25 for green, and image.color itself is
    // not written. These values are exact in binary, so plain equality works.
    EXPECT_EQ(image.EffectiveColor(), Color(0.5f, 0.25f, 0.0f, 1.0f));
    headless->PointerUp(150, 150);
    Frames(1);
    EXPECT_EQ(image.EffectiveColor(), image.color);
}

}  // namespace
