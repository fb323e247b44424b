// The expandable list: an item grows with an animation that scrolls it to the middle of the
// window, a second expansion collapses the first, scrolling by hand waits while items move, and
// the window keeps holding views for exactly the rows in view.

#include "framework/ExpandableListHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "ListTestSupport.h"
#include "engine/GameObject.h"

namespace {

using Engine::GameObject;
using Hollowpine::ExpandableListHandler;
using LinkwellTest::kRowHeight;

class Entry : public Hollowpine::ExpandableListItem<int> {
public:
    int collapsed = 0;
    bool shownExpanded = false;
    void Setup(const int&, bool isExpanded) override { shownExpanded = isExpanded; }
    void Collapsed() override { ++collapsed; }
};

GameObject& EntryPrefab(GameObject* parent) {
    GameObject& o = GameObject::Create("entry", parent);
    o.AddComponent<Engine::Image>();
    o.AddComponent<Entry>();
    return o;
}

class ExpandableListTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        headless->SetFrameStep(0.1);
        GameObject& canvas = GameObject::Create("canvas");
        canvas.AddComponent<Engine::Canvas>();
        scene_ = std::make_unique<LinkwellTest::ListScene>(canvas);
        list = std::make_unique<ExpandableListHandler<int>>(
            std::vector<int>(30, 7), EntryPrefab, Engine::Vector2{1000, kRowHeight},
            *scene_->content, *scene_->scroll, 0.3f);
        list->Setup();
        Frames(1);
    }
    void TearDown() override {
        list.reset();
        EngineTest::TearDown();
    }
    float Height(int slot) {
        return list->Placeholders()[size_t(slot)]->rectTransform().rect().height;
    }
    float ContentHeight() { return scene_->content->rectTransform().rect().height; }
    Entry* EntryAt(int slot) {
        GameObject* p = list->Placeholders()[size_t(slot)].Get();
        return p->childCount() == 1 ? p->GetChild(0).GetComponent<Entry>() : nullptr;
    }
    /// Every filled slot is one in the window, and the other way round.
    void ExpectWindowFilled() {
        const float s = scene_->offset();
        for (int i = 0; i < 30; ++i) {
            float top = -list->Placeholders()[size_t(i)]->rectTransform().anchoredPosition.y -
                        Height(i) * 0.5f;
            bool visible = s < top + Height(i) && top < s + LinkwellTest::kViewportHeight;
            EXPECT_EQ(EntryAt(i) != nullptr, visible) << "slot " << i;
        }
    }

    std::unique_ptr<LinkwellTest::ListScene> scene_;
    std::unique_ptr<ExpandableListHandler<int>> list;
};

TEST_F(ExpandableListTest, AnItemGrowsIntoTheMiddleOfTheWindow) {
    ASSERT_TRUE(EntryAt(2));
    EntryAt(2)->Expand(300);
    EXPECT_TRUE(list->IsExpandingOrCollapsing);
    EXPECT_FALSE(scene_->scroll->enabled()) << "no scrolling by hand while it grows";
    Frames(1);
    EXPECT_GT(Height(2), kRowHeight);
    EXPECT_LT(Height(2), kRowHeight + 300);
    Frames(4);
    EXPECT_FALSE(list->IsExpandingOrCollapsing);
    EXPECT_TRUE(scene_->scroll->enabled());
    EXPECT_EQ(Height(2), 450.0f);
    EXPECT_EQ(ContentHeight(), 30 * kRowHeight + 300);
    EXPECT_EQ(list->expandedItemIndex, 2);
    EXPECT_TRUE(EntryAt(2)->IsExpanded);
    // Centred: its middle (300 + 225) at the window's middle, 75 down the content.
    EXPECT_FLOAT_EQ(scene_->offset(), 75.0f);
    ExpectWindowFilled();
}

TEST_F(ExpandableListTest, ExpandingASecondItemCollapsesTheFirstInTheSameMove) {
    EntryAt(2)->Expand(300);
    Frames(5);
    Entry* first = EntryAt(2);
    ASSERT_TRUE(EntryAt(4));
    EntryAt(4)->Expand(200);
    EntryAt(3)->Expand(100);  // ignored while items move
    Frames(5);
    EXPECT_EQ(Height(2), kRowHeight);
    EXPECT_EQ(Height(4), 350.0f);
    EXPECT_EQ(Height(3), kRowHeight);
    EXPECT_EQ(list->expandedItemIndex, 4);
    EXPECT_FALSE(first->IsExpanded);
    EXPECT_EQ(first->collapsed, 1);
    EXPECT_EQ(ContentHeight(), 30 * kRowHeight + 200);
    // Its middle, 775 down once the first has shrunk, sits at the window's middle.
    EXPECT_FLOAT_EQ(scene_->offset(), 325.0f);
    EXPECT_TRUE(scene_->scroll->enabled());
    ExpectWindowFilled();

    EntryAt(4)->Collapse();
    Frames(5);
    EXPECT_EQ(list->expandedItemIndex, -1);
    EXPECT_EQ(Height(4), kRowHeight);
    EXPECT_EQ(ContentHeight(), 30 * kRowHeight);
    EXPECT_FLOAT_EQ(scene_->offset(), 225.0f);
    EXPECT_EQ(EntryAt(4)->collapsed, 1);
    ExpectWindowFilled();
}

TEST_F(ExpandableListTest, AnItemNearTheEndDoesNotScrollPastIt) {
    scene_->ScrollTo(30 * kRowHeight - LinkwellTest::kViewportHeight);
    Frames(2);
    ASSERT_TRUE(EntryAt(28));
    EntryAt(28)->Expand(300);
    Frames(5);
    // As far as the grown content goes: its end at the window's bottom.
    EXPECT_FLOAT_EQ(scene_->offset(), 30 * kRowHeight + 300 - LinkwellTest::kViewportHeight);
    ExpectWindowFilled();
}

TEST_F(ExpandableListTest, ResetCollapsesEverythingAndGoesToTheTop) {
    EntryAt(2)->Expand(300);
    Frames(5);
    list->Reset();
    Frames(1);
    EXPECT_EQ(list->expandedItemIndex, -1);
    EXPECT_EQ(Height(2), kRowHeight);
    EXPECT_EQ(scene_->offset(), 0.0f);
    EXPECT_FALSE(EntryAt(2)->shownExpanded);
    ExpectWindowFilled();
}

}  // namespace
