// The recyclable list: only the rows in the window hold views, views are reused as the list
// scrolls (also in one jump), the data can shrink and grow without new views, and taps report
// the row's data.

#include "framework/RecyclableListHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ListTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace {

using Engine::GameObject;
using Hollowpine::RecyclableListHandler;
using LinkwellTest::kRowHeight;
using LinkwellTest::kViewportHeight;

/// A row that counts what the list asked of it.
class Row : public Hollowpine::RecyclableListItem<int> {
public:
    int initialized = 0;
    int setups = 0;
    int removed = 0;
    // Numbers yields 0, 10, 20 and so on, so -1 can only mean that no data was bound yet.
    int shown = -1;
    void Initialize(const int&) override { ++initialized; }
    void Setup(const int& value) override {
        ++setups;
        shown = value;
    }
    void Removed() override { ++removed; }
};

// Makes one view. Image and Button come before Row, as the row takes its clicks from a Button on
// the same object and warns when there is none.
GameObject& RowPrefab(GameObject* parent) {
    GameObject& o = GameObject::Create("row", parent);
    o.rectTransform().sizeDelta = {1000, kRowHeight};
    o.AddComponent<Engine::Image>();
    o.AddComponent<Engine::Button>();
    o.AddComponent<Row>();
    return o;
}

// Values are ten times the index, so a test that got an index where it wanted the data would
// notice: slot 4 holds 40.
std::vector<int> Numbers(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = i * 10;
    return v;
}

class RecyclableListTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& canvas = GameObject::Create("canvas");
        canvas.AddComponent<Engine::Canvas>();
        // Pointer input reaches the rows through the event system, which the tap test relies on.
        GameObject::Create("events").AddComponent<Engine::EventSystem>();
        scene_ = std::make_unique<LinkwellTest::ListScene>(canvas);
    }
    void TearDown() override {
        // The list was handed the scene's content and scroll by reference, so it goes before the
        // engine is taken down.
        list.reset();
        EngineTest::TearDown();
    }
    void MakeList(int n) {
        list = std::make_unique<RecyclableListHandler<int>>(Numbers(n), RowPrefab,
                                                            Engine::Vector2{1000, kRowHeight},
                                                            *scene_->content, *scene_->scroll);
        // Set before Setup, so that views made while the list first fills are counted too.
        list->OnListItemCreated = [this](Hollowpine::RecyclableListItem<int>&) { ++created; };
        list->Setup();
    }
    /// The slots whose placeholders hold a view, and check each shows its own data.
    std::vector<int> FilledSlots() {
        std::vector<int> out;
        const auto& placeholders = list->Placeholders();
        for (size_t i = 0; i < placeholders.size(); ++i) {
            GameObject* p = placeholders[i].Get();
            // A placeholder stays in the content for its slot, and a view is its child just while
            // the row is in the window. No child means the slot is empty; a placeholder that is
            // gone is passed over.
            if (!p || p->childCount() != 1) continue;
            out.push_back(static_cast<int>(i));
            // Checked on each call, so a reused view that still shows its former row's value fails
            // in whichever test asks.
            EXPECT_EQ(p->GetChild(0).GetComponent<Row>()->shown, list->dataObjects()[i]);
        }
        return out;
    }
    /// The slots inside the window at scroll offset s.
    static std::vector<int> ExpectedSlots(float s, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            float top = static_cast<float>(i) * kRowHeight;
            // Both comparisons are strict, so a row that merely touches an edge of the window does
            // not count. At offset 0 with a window six rows high, row 6 starts exactly at the
            // lower edge and is left out.
            if (s < top + kRowHeight && top < s + kViewportHeight) out.push_back(i);
        }
        return out;
    }
    void ScrollTo(float y) {
        scene_->ScrollTo(y);
        // A frame runs after the move, so the list has dealt with the new offset before a test
        // looks at it.
        Frames(1);
    }

    std::unique_ptr<LinkwellTest::ListScene> scene_;
    std::unique_ptr<RecyclableListHandler<int>> list;
    int created = 0;
};

TEST_F(RecyclableListTest, AHundredRowsInAWindowOfSixHoldSixOrSevenViews) {
    MakeList(100);
    Frames(1);
    // Placeholders exist for the whole data from the start; it is the views that are kept few.
    EXPECT_EQ(list->Placeholders().size(), 100u);
    EXPECT_EQ(scene_->content->rectTransform().rect().height, 100 * kRowHeight);
    EXPECT_EQ(FilledSlots(), ExpectedSlots(0, 100));
    EXPECT_EQ(FilledSlots().size(), 6u) << "the seventh row only touches the window";
    EXPECT_EQ(list->topItemIndex(), 0);
    EXPECT_EQ(list->bottomItemIndex(), 5);

    ScrollTo(75);
    EXPECT_EQ(FilledSlots(), ExpectedSlots(75, 100));
    EXPECT_EQ(FilledSlots().size(), 7u) << "two rows partly in view";

    // Scrolled through in uneven steps, the rows in view always hold views and the pool never
    // makes more than the most rows visible at once.
    size_t mostVisible = 7;
    // The step depends on the position: from 75 it is 37 + 75 = 112, which leads to 187, and from
    // there 37 + 7 = 44, which leads to 231. The offsets thus fall at many different places within
    // a row.
    for (float y = 75; y < 99 * kRowHeight - kViewportHeight; y += 37.0f + std::fmod(y, 90.0f)) {
        ScrollTo(y);
        auto filled = FilledSlots();
        ASSERT_EQ(filled, ExpectedSlots(y, 100)) << "at " << y;
        mostVisible = std::max(mostVisible, filled.size());
    }
    // Equality, not just an upper bound: a view is made when no free one is left and not in
    // advance.
    EXPECT_EQ(list->ItemViewCount(), static_cast<int>(mostVisible));
    EXPECT_EQ(created, list->ItemViewCount());
}

TEST_F(RecyclableListTest, NewViewsAreInitialisedOnceAndReusedOnesOnlySetUp) {
    MakeList(100);
    Frames(1);
    ScrollTo(6 * kRowHeight);  // one jump: the first six views serve the next six rows
    // Summed over the views now in place, so the totals say how often the views as a group were
    // initialised, bound and released.
    int initialized = 0, setups = 0, removed = 0;
    for (const auto& ref : list->Placeholders())
        if (GameObject* p = ref.Get(); p && p->childCount() == 1) {
            Row* row = p->GetChild(0).GetComponent<Row>();
            initialized += row->initialized;
            setups += row->setups;
            removed += row->removed;
        }
    EXPECT_EQ(list->ItemViewCount(), 6);
    EXPECT_EQ(created, 6);
    EXPECT_EQ(initialized, 6) << "each view once";
    EXPECT_EQ(setups, 12) << "bound twice: the first window and the second";
    // Each of the six views was released once, when its first row left the window; the second
    // binding is still in force.
    EXPECT_EQ(removed, 6);
}

TEST_F(RecyclableListTest, AJumpReturnsEveryOldViewAndRefillsAroundTheNewWindow) {
    MakeList(100);
    Frames(1);
    struct Jump {
        float to;
    };
    // Far down, a short step on, back up, to the top and near the end, so that old and new windows
    // overlap in one case and lie far apart in others, in both directions.
    for (Jump j : {Jump{8000}, Jump{8075}, Jump{1230}, Jump{0}, Jump{99 * kRowHeight - 900}}) {
        SCOPED_TRACE(j.to);
        ScrollTo(j.to);
        EXPECT_EQ(FilledSlots(), ExpectedSlots(j.to, 100));
        EXPECT_EQ(list->topItemIndex(), ExpectedSlots(j.to, 100).front());
        EXPECT_EQ(list->bottomItemIndex(), ExpectedSlots(j.to, 100).back());
        // Seven is the most rows that can be partly in view, so old views must come back before
        // new ones are asked for.
        EXPECT_LE(list->ItemViewCount(), 7);
    }
}

TEST_F(RecyclableListTest, ShrinkingAndGrowingTheDataKeepsPlaceholdersAndViews) {
    MakeList(100);
    Frames(1);
    ScrollTo(2000);
    // Remembered before the data changes, to show later that shrinking and growing made no further
    // view.
    const int views = list->ItemViewCount();

    list->UpdateDataObjects(Numbers(20));
    Frames(1);
    int inactive = 0;
    for (const auto& ref : list->Placeholders())
        inactive += ref->activeSelf() ? 0 : 1;
    EXPECT_EQ(list->Placeholders().size(), 100u);
    // 100 placeholders less the 20 rows that still have data.
    EXPECT_EQ(inactive, 80) << "kept for later, not destroyed";
    EXPECT_EQ(scene_->offset(), 0.0f) << "back at the top";
    EXPECT_EQ(FilledSlots(), ExpectedSlots(0, 20));
    EXPECT_EQ(scene_->content->rectTransform().rect().height, 20 * kRowHeight);

    list->UpdateDataObjects(Numbers(50));
    Frames(1);
    inactive = 0;
    for (const auto& ref : list->Placeholders())
        inactive += ref->activeSelf() ? 0 : 1;
    EXPECT_EQ(list->Placeholders().size(), 100u) << "30 reactivated, none made";
    // 30 of the 80 inactive placeholders came back for rows 20 to 49, which leaves 50.
    EXPECT_EQ(inactive, 50);
    EXPECT_EQ(list->ItemViewCount(), views) << "no view made either";
    EXPECT_EQ(scene_->content->rectTransform().rect().height, 50 * kRowHeight);

    list->UpdateDataObjects({});
    Frames(1);
    EXPECT_TRUE(FilledSlots().empty());
    ScrollTo(40);  // an empty list still scrolls harmlessly
    EXPECT_TRUE(FilledSlots().empty());
}

TEST_F(RecyclableListTest, TapsReportTheRowsDataAndRefreshRebindsTheRowsInView) {
    std::vector<int> clicked;
    // Built by hand instead of through MakeList, because the click handler has to be in place
    // before Setup.
    list = std::make_unique<RecyclableListHandler<int>>(Numbers(100), RowPrefab,
                                                        Engine::Vector2{1000, kRowHeight},
                                                        *scene_->content, *scene_->scroll);
    list->OnListItemClicked = [&](const int& value) { clicked.push_back(value); };
    list->Setup();
    Frames(1);
    ScrollTo(3 * kRowHeight);
    // Slot 4, counted from zero. With three rows scrolled away it is the second row in the window,
    // so its centre can be tapped.
    GameObject* fourth = list->Placeholders()[4].Get();
    Engine::Vector2 c = fourth->rectTransform().WorldRect().center();
    headless->PointerDown(c.x, c.y);
    // Press and release fall in separate frames, as with a real finger, and together make one
    // click.
    Frames(1);
    headless->PointerUp(c.x, c.y);
    Frames(1);
    EXPECT_EQ(clicked, std::vector<int>{40});

    Row* row = fourth->GetChild(0).GetComponent<Row>();
    const int before = row->setups;
    list->Refresh();
    // Refresh binds the view again in the same call and leaves it on its row, so the pointer taken
    // before is still good.
    EXPECT_EQ(row->setups, before + 1);
}

TEST_F(RecyclableListTest, AnItemNobodyListensToWarns) {
    // Made outside a list, so nobody has set OnListItemClicked; the click must end in a warning
    // that names the object.
    GameObject& o = RowPrefab(nullptr);
    Row* row = o.GetComponent<Row>();
    LinkwellTest::LogCapture log;
    row->OnButtonClicked();
    EXPECT_EQ(log.Count("[ClickableListItem] OnListItemClicked has not been set on object row"), 1);
    GameObject& bare = GameObject::Create("bare");
    bare.AddComponent<Row>();
    // The missing Button is reported while the component starts up, so a frame has to pass first.
    Frames(1);
    EXPECT_EQ(log.CountContaining("[ClickableListItem] Object bare has no Button"), 1);
}

}  // namespace
