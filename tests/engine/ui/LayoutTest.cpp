// Layout groups, size fitters and when layouts are rebuilt.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

using namespace Engine;
using LinkwellTest::UITest;

namespace {

// Checks the rectangles that layout groups and fitters give their objects, and when a layout is
// computed again. Layout runs either at once through ForceRebuildLayoutImmediate or in the late
// step of a frame, where changed settings, texts and sizes are noticed without a call. The tests
// build a small tree, trigger one of the two and compare rectangles. FromTopLeft turns world
// rectangles, whose y points up, into offsets from the group's top-left corner, so that expected
// values read from the top down.
class LayoutTest : public UITest {
protected:
    // Rectangles of the children in the group's space, measured from its top-left corner with y
    // downwards (as designers read a layout).
    static Rect FromTopLeft(const GameObject& group, const GameObject& child) {
        Rect g = group.rectTransform().WorldRect();
        Rect c = child.rectTransform().WorldRect();
        // Both tops are compared because y points up: for a group whose top is at 600, a child
        // whose top is at 592 gets y = 8.
        return {c.x - g.x, g.yMax() - c.yMax(), c.width, c.height};
    }
    static void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
        EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
        EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
    }
};

TEST_F(LayoutTest, GridOfSevenItemsInThreeColumnsFillsRowsFromTheUpperLeft) {
    GameObject& grid = Box("grid", {100, 100, 400, 500});
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    // The order is left, right, top, bottom.
    layout.padding = {5, 5, 8, 8};
    layout.cellSize = {100, 80};
    layout.spacing = {10, 20};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 3;
    std::vector<GameObject*> items;
    for (int i = 0; i < 7; ++i)
        items.push_back(&Box("item" + std::to_string(i), {0, 0, 10, 10}, &grid));
    // Lays out at once, so no frame is needed before the rectangles are read.
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid.rectTransform());
    // Columns start 110 apart (cell 100 plus spacing 10) and rows 100 apart (80 plus 20). Item 4
    // is in column 1 of row 1, so it sits at (115, 108).
    for (int i = 0; i < 7; ++i)
        ExpectRect(FromTopLeft(grid, *items[static_cast<size_t>(i)]),
                   {5.0f + 110.0f * static_cast<float>(i % 3),
                    8.0f + 100.0f * static_cast<float>(i / 3), 100, 80},
                   "item " + std::to_string(i));
    // Width is 5 + 5 + 3 * 100 + 2 * 10 = 330. Seven items in three columns need three rows, so
    // height is 8 + 8 + 3 * 80 + 2 * 20 = 296.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(grid.rectTransform()), 330);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(grid.rectTransform()), 296);

    // Centred, the block of three columns sits in the middle of the free width.
    layout.childAlignment = TextAnchor::UpperCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid.rectTransform());
    // The free width of 400 - 330 = 70 is split evenly, which moves the first column from 5 to 40.
    EXPECT_NEAR(FromTopLeft(grid, *items[0]).x, 5 + (400 - 330) * 0.5f, 1e-3f);
}

TEST_F(LayoutTest, VerticalListStacksItsActiveChildrenWithPaddingAndSpacing) {
    GameObject& list = Box("list", {100, 100, 300, 600});
    auto& layout = list.AddComponent<VerticalLayoutGroup>();
    layout.padding = {10, 20, 30, 40};
    layout.spacing = 15;
    layout.childControlHeight = false;  // rows keep their own heights
    layout.childForceExpandHeight = false;
    GameObject& a = Box("a", {0, 0, 50, 50}, &list);
    Box("off", {0, 0, 50, 500}, &list).SetActive(false);
    GameObject& b = Box("b", {0, 0, 50, 70}, &list);
    GameObject& loose = Box("loose", {3, 4, 50, 500}, &list);
    // Like the inactive child, this one takes neither height nor a gap, and its position must also
    // stay untouched.
    loose.AddComponent<LayoutElement>().ignoreLayout = true;
    GameObject& c = Box("c", {0, 0, 50, 90}, &list);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list.rectTransform());

    // Width is controlled by the list, 300 - 10 - 20 = 270, while heights stay their own. The tops
    // follow as 30, then 30 + 50 + 15 = 95, then 95 + 70 + 15 = 180.
    ExpectRect(FromTopLeft(list, a), {10, 30, 270, 50}, "a");
    ExpectRect(FromTopLeft(list, b), {10, 95, 270, 70}, "b");
    ExpectRect(FromTopLeft(list, c), {10, 180, 270, 90}, "c");
    EXPECT_EQ(loose.rectTransform().anchoredPosition, Vector2(3, 4));  // left alone
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(list.rectTransform()),
                    30 + 50 + 15 + 70 + 15 + 90 + 40);
}

TEST_F(LayoutTest, ControlledHeightsShareTheSpaceLeftByFlexibleWeight) {
    GameObject& list = Box("list", {0, 0, 200, 400});
    auto& layout = list.AddComponent<VerticalLayoutGroup>();
    // Off, so that spare height goes only to rows with a flexible weight.
    layout.childForceExpandHeight = false;
    auto row = [&](const std::string& name, float preferred, float flexible) -> GameObject& {
        GameObject& o = Box(name, {0, 0, 10, 10}, &list);
        auto& e = o.AddComponent<LayoutElement>();
        e.preferredHeight = preferred;
        e.flexibleHeight = flexible;
        return o;
    };
    // The preferred heights add up to 250 of 400. The spare 150 goes to the one row with weight 1,
    // which grows from 50 to 200; a weight of -1 gets no share.
    GameObject& fixed1 = row("fixed1", 100, -1);
    GameObject& grows = row("grows", 50, 1);
    GameObject& fixed2 = row("fixed2", 100, -1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list.rectTransform());
    ExpectRect(FromTopLeft(list, fixed1), {0, 0, 200, 100}, "fixed1");
    ExpectRect(FromTopLeft(list, grows), {0, 100, 200, 200}, "grows");
    ExpectRect(FromTopLeft(list, fixed2), {0, 300, 200, 100}, "fixed2");
}

TEST_F(LayoutTest, ContentSizeFitterGrowsListContentDownFromItsTop) {
    GameObject& viewport = Box("viewport", {100, 100, 600, 800});
    GameObject& content = GameObject::Create("content", &viewport);
    auto& rt = content.rectTransform();
    // The anchors span the viewport's top edge and the pivot is at the top. A sizeDelta.x of 0
    // therefore means the full width of 600, and added height extends downwards only.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 0};
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.padding = {20, 20, 20, 20};
    layout.spacing = 16;
    layout.childForceExpandHeight = false;
    content.AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 30; ++i)
        Box("item" + std::to_string(i), {0, 0, 10, 10}, &content)
            .AddComponent<LayoutElement>()
            .preferredHeight = 120;
    Frames(1);  // the late step lays it out
    Rect r = rt.WorldRect();
    // The content is 4104 high in a viewport of 800, so it reaches far below it; the fitter sizes
    // it by its rows, not by its parent.
    EXPECT_NEAR(r.height, 40 + 30 * 120 + 29 * 16, 1e-2f);
    EXPECT_NEAR(r.yMax(), 900, 1e-2f);  // the top stays at the viewport's top
    EXPECT_NEAR(r.width, 600, 1e-2f);
}

TEST_F(LayoutTest, TextsAskForTheSizeTheirMeasurerGives) {
    GameObject& label = Box("label", {0, 0, 1000, 10});
    Text& text = label.AddComponent<Text>();
    text.text = "Hello";
    text.fontSize = 40;
    auto& fitter = label.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(label.rectTransform());
    // The estimate: 0.55 font sizes per character, 1.2 font sizes per line.
    EXPECT_NEAR(label.rectTransform().rect().width, 5 * 22, 1e-3f);
    EXPECT_NEAR(label.rectTransform().rect().height, 48, 1e-3f);

    // The float parameter goes unused, so this measurer gives one fixed line height whatever the
    // width. Twelve characters give 12 * 10 = 120.
    Text::SetMeasurer([](const Text& t, float) {
        return Vector2{static_cast<float>(t.text.size()) * 10, 33};
    });
    text.text = "Hello, world";
    Frames(1);  // the changed text is noticed in the late step
    // The measurer belongs to the class, not to this text, so it is cleared here to keep it out of
    // other tests. The sizes checked below were already laid out in the frame above.
    Text::SetMeasurer({});
    EXPECT_NEAR(label.rectTransform().rect().width, 120, 1e-3f);
    EXPECT_NEAR(label.rectTransform().rect().height, 33, 1e-3f);
}

TEST_F(LayoutTest, AspectRatioFitterModes) {
    // Parent 400 x 300 at (100, 100); the child's pivot is its centre, placed at (210, 145).
    struct Case {
        std::string name;
        AspectRatioFitter::AspectMode mode;
        float ratio;
        Rect world;
    };
    using Mode = AspectRatioFitter::AspectMode;
    // The first two modes keep the pivot in place: width 200 at ratio 2 gives height 100, so y
    // runs from 145 - 50 = 95. The fit, envelope and column modes centre the child on the parent's
    // middle, (300, 250). An envelope at 0.5 keeps width 400 and needs height 800, so y starts at
    // 250 - 400 = -150. A column takes the parent's height and a width of 300 * 0.8 = 240, held
    // between the minimum and the parent's width.
    const Case cases[] = {
        {"width controls height", Mode::WidthControlsHeight, 2, {110, 95, 200, 100}},
        {"height controls width", Mode::HeightControlsWidth, 2, {160, 120, 100, 50}},
        {"fit a wide shape", Mode::FitInParent, 2, {100, 150, 400, 200}},
        {"envelope with a wide shape", Mode::EnvelopeParent, 2, {0, 100, 600, 300}},
        {"fit a tall shape", Mode::FitInParent, 0.5f, {225, 100, 150, 300}},
        {"envelope with a tall shape", Mode::EnvelopeParent, 0.5f, {100, -150, 400, 800}},
        {"none leaves it alone", Mode::None, 2, {110, 120, 200, 50}},
        {"a column of a wide parent", Mode::ColumnInParent, 0.8f, {180, 100, 240, 300}},
        {"the whole of a tall parent", Mode::ColumnInParent, 2, {100, 100, 400, 300}},
        {"a column no narrower than its minimum", Mode::ColumnInParent, 0.25f,
         {200, 100, 200, 300}},
    };
    for (const Case& c : cases) {
        GameObject& parent = Box("parent", {100, 100, 400, 300});
        GameObject& child = Box("child", {110, 45, 200, 50}, &parent);
        // Moving the pivot afterwards leaves its position alone, so the point that was the
        // lower-left corner becomes the centre; hence the untouched child starts at x = 210 - 100
        // = 110.
        child.rectTransform().pivot = {0.5f, 0.5f};
        auto& fitter = child.AddComponent<AspectRatioFitter>();
        fitter.aspectMode = c.mode;
        fitter.aspectRatio = c.ratio;
        // Set for every row but decisive only in the last, where 300 * 0.25 = 75 is raised to 200.
        // The modes that fit the parent or follow the height still go below it, to 150 and 100.
        fitter.minimumWidth = 200;
        Frames(1);
        ExpectRect(child.rectTransform().WorldRect(), c.world, c.name);
        // Takes the child with it; the frame after it completes the destruction before the next
        // row builds its own pair.
        Destroy(parent);
        Frames(1);
    }
}

TEST_F(LayoutTest, AspectRatioFollowsAChangedRatioAndParentSize) {
    GameObject& parent = Box("parent", {0, 0, 400, 300});
    GameObject& child = Box("child", {0, 0, 10, 10}, &parent);
    auto& fitter = child.AddComponent<AspectRatioFitter>();
    fitter.aspectMode = AspectRatioFitter::AspectMode::FitInParent;
    fitter.aspectRatio = 1;
    Frames(1);
    // The height of 300 is the limit here, since the parent is 400 wide.
    EXPECT_EQ(child.rectTransform().rect().size(), Vector2(300, 300));
    fitter.aspectRatio = 0.75f;  // as a phone's game area
    Frames(1);
    EXPECT_EQ(child.rectTransform().rect().size(), Vector2(225, 300));
    parent.rectTransform().sizeDelta = {150, 300};
    Frames(1);
    // Now the width is the limit: 150 / 0.75 = 200, less than the 300 available.
    EXPECT_EQ(child.rectTransform().rect().size(), Vector2(150, 200));
}

// A layout component that counts its passes.
class CountingLayout : public LayoutController {
public:
    int passes = 0;
    float width = 0;
    void SetLayout(int axis) override {
        // SetLayout is called with an axis, so counting axis 0 alone gives one count per rebuild.
        if (axis == 0) ++passes;
    }
    // The hash is how a changed setting is noticed: width has no other effect, and a new value
    // alone must cause a rebuild.
    void HashSettings(LayoutHash& hash) const override { hash.Add(width); }
};

TEST_F(LayoutTest, AMarkedLayoutIsRebuiltOnceInTheLateStepBeforeEndOfFrameWaits) {
    GameObject& o = Box("counted", {0, 0, 100, 100});
    auto& counting = o.AddComponent<CountingLayout>();
    Frames(1);
    EXPECT_EQ(counting.passes, 1);  // enabling marks it
    Frames(3);
    EXPECT_EQ(counting.passes, 1);  // nothing changed: no work

    struct Marker : Component {
        CountingLayout* counted = nullptr;
        // Starting at -1 tells a phase that has not run from one that saw no passes.
        int passesInUpdate = -1, passesAtEndOfFrame = -1;
        bool go = false;
        Routine AtEnd() {
            co_await EndOfFrame{};
            passesAtEndOfFrame = counted->passes;
        }
        void Update() override {
            // Limits the marking to one frame, so the later check of the width change is not
            // disturbed by new marks.
            if (!go) return;
            go = false;
            LayoutRebuilder::MarkLayoutForRebuild(counted->rectTransform());
            // Marked twice on purpose; both marks must lead to a single rebuild.
            LayoutRebuilder::MarkLayoutForRebuild(counted->rectTransform());
            passesInUpdate = counted->passes;
            StartRoutine(AtEnd());
        }
    };
    auto& marker = GameObject::Create("marker").AddComponent<Marker>();
    marker.counted = &counting;
    marker.go = true;
    Frames(1);
    EXPECT_EQ(marker.passesInUpdate, 1);      // deferred
    EXPECT_EQ(marker.passesAtEndOfFrame, 2);  // rebuilt once, before the end-of-frame wait
    EXPECT_EQ(counting.passes, 2);

    counting.width = 5;  // a changed setting is noticed without a mark
    Frames(1);
    EXPECT_EQ(counting.passes, 3);
}

TEST_F(LayoutTest, ChildrenAddedOrResizedAreLaidOutWhileMovedChildrenStayWhereTheyWere) {
    GameObject& list = Box("list", {0, 0, 200, 1000});
    auto& layout = list.AddComponent<VerticalLayoutGroup>();
    // Rows keep their own heights, so the sizes set below decide where the next row starts.
    layout.childControlHeight = false;
    layout.childForceExpandHeight = false;
    GameObject& a = Box("a", {0, 0, 10, 100}, &list);
    Frames(1);
    GameObject& b = Box("b", {0, 0, 10, 100}, &list);
    Frames(1);
    EXPECT_NEAR(FromTopLeft(list, b).y, 100, 1e-3f);

    // A shake of a laid-out row is not undone by the layout.
    a.rectTransform().anchoredPosition.x += 7;
    // Two frames, to show that the moved row is neither put back at once nor a frame later: a
    // child's position does not count as a change, its size does.
    Frames(2);
    EXPECT_NEAR(FromTopLeft(list, a).x, 7, 1e-3f);
    // Growing the first row pushes the second down (and puts the first back in line).
    a.rectTransform().sizeDelta.y = 150;
    Frames(1);
    // The rebuild places all rows again, so the second starts at 150 and the first loses its
    // offset of 7.
    EXPECT_NEAR(FromTopLeft(list, b).y, 150, 1e-3f);
    EXPECT_NEAR(FromTopLeft(list, a).x, 0, 1e-3f);
    // Deactivating a row closes the gap.
    a.SetActive(false);
    Frames(1);
    EXPECT_NEAR(FromTopLeft(list, b).y, 0, 1e-3f);
}

TEST_F(LayoutTest, NestedGroupsLayOutInnerContentFirst) {
    // A vertical list whose rows are horizontal groups of fixed-width cells: the list asks each
    // row for its preferred height, which comes from the cells.
    GameObject& list = Box("list", {0, 0, 500, 1000});
    auto& v = list.AddComponent<VerticalLayoutGroup>();
    v.childForceExpandHeight = false;
    v.spacing = 10;
    std::vector<GameObject*> rows;
    for (int r = 0; r < 2; ++r) {
        GameObject& row = Box("row" + std::to_string(r), {0, 0, 10, 10}, &list);
        auto& h = row.AddComponent<HorizontalLayoutGroup>();
        h.childForceExpandWidth = false;
        h.childForceExpandHeight = false;  // else the rows would ask to share the spare height
        h.spacing = 5;
        for (int c = 0; c < 3; ++c) {
            auto& e = Box("cell", {0, 0, 10, 10}, &row).AddComponent<LayoutElement>();
            e.preferredWidth = 60;
            // Row 0 gets cells 40 high and row 1 cells 60 high, so a row's height shows which
            // cells it was taken from.
            e.preferredHeight = 40.0f + 20.0f * static_cast<float>(r);
        }
        rows.push_back(&row);
    }
    // One call on the outer list must lay out the rows inside it too.
    LayoutRebuilder::ForceRebuildLayoutImmediate(list.rectTransform());
    ExpectRect(FromTopLeft(list, *rows[0]), {0, 0, 500, 40}, "row 0");
    // Row 1 starts after the first row and the gap, 40 + 10 = 50. Its third cell follows two cells
    // and two gaps, 2 * (60 + 5) = 130, and keeps its width of 60 because the row does not stretch
    // its cells.
    ExpectRect(FromTopLeft(list, *rows[1]), {0, 50, 500, 60}, "row 1");
    ExpectRect(FromTopLeft(*rows[1], rows[1]->GetChild(2)), {130, 0, 60, 60}, "last cell");
}

}  // namespace
