// Pointer routing: what the pointer hits, who gets the down, the drag, the up, the click and the
// wheel.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

using namespace Engine;
using LinkwellTest::Journal;
using LinkwellTest::PointerJournal;
using LinkwellTest::UITest;

namespace {

class EventSystemTest : public UITest {
protected:
    // Counts the clicks of a button under its object's name.
    Button& MakeButton(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject& o = Box(name, r, parent);
        o.AddComponent<Image>();
        Button& b = o.AddComponent<Button>();
        b.onClick.AddListener([this, name] { journal.push_back(name + ".click"); });
        return b;
    }
};

TEST_F(EventSystemTest, TheTopmostGraphicTakesThePointer) {
    Target("back", {100, 100, 300, 300});
    Target("front", {200, 200, 300, 300});  // a later sibling draws over an earlier one
    GameObject& parent = Target("parent", {600, 100, 300, 300});
    Box("child", {0, 0, 100, 100}, &parent).AddComponent<Image>();  // no handler of its own

    Tap(250, 250);  // both overlap here
    Tap(150, 150);  // only the back one
    Tap(650, 150);  // the child's graphic is hit; the event walks up to its parent
    Tap(50, 50);    // nothing there
    EXPECT_EQ(journal,
              (Journal{"front.down#0", "front.up#0", "front.click#0", "back.down#0", "back.up#0",
                       "back.click#0", "parent.down#0", "parent.up#0", "parent.click#0"}));
}

TEST_F(EventSystemTest, HitsFollowRotatedAndScaledShapes) {
    GameObject& parent = Target("parent", {300, 300, 100, 100});
    parent.rectTransform().localScale = {2, 2, 1};  // covers 300..500 on screen
    GameObject& diamond = Target("diamond", {50, 50, 50, 50}, &parent);
    diamond.rectTransform().pivot = {0.5f, 0.5f};
    diamond.rectTransform().localRotation = 45;  // reaches 70.7 pixels from (400, 400)
    Tap(460, 400);
    Tap(450, 450);  // inside the diamond's bounds, outside the diamond
    EXPECT_EQ(journal, (Journal{"diamond.down#0", "diamond.up#0", "diamond.click#0",
                                "parent.down#0", "parent.up#0", "parent.click#0"}));
}

TEST_F(EventSystemTest, WhatDoesNotTakeInputLetsThePointerThrough) {
    struct Case {
        std::string name;
        std::function<void(GameObject& front, EventSystemTest& t)> setup;
        std::string receiver;
    };
    const Case cases[] = {
        {"nothing changed", [](GameObject&, EventSystemTest&) {}, "front"},
        {"graphic takes no input",
         [](GameObject& f, EventSystemTest&) { f.GetComponent<Image>()->raycastTarget = false; },
         "back"},
        {"graphic disabled",
         [](GameObject& f, EventSystemTest&) { f.GetComponent<Image>()->SetEnabled(false); },
         "back"},
        {"object inactive", [](GameObject& f, EventSystemTest&) { f.SetActive(false); }, "back"},
        {"group does not block",
         [](GameObject& f, EventSystemTest&) {
             f.AddComponent<CanvasGroup>().blocksRaycasts = false;
         },
         "back"},
        {"invisible group still blocks",
         [](GameObject& f, EventSystemTest&) { f.AddComponent<CanvasGroup>().alpha = 0; }, "front"},
        {"parent group does not block",
         [](GameObject& f, EventSystemTest&) {
             f.parent()->AddComponent<CanvasGroup>().blocksRaycasts = false;
         },
         "back"},
        {"own group ignores the parent group",
         [](GameObject& f, EventSystemTest&) {
             f.parent()->AddComponent<CanvasGroup>().blocksRaycasts = false;
             f.AddComponent<CanvasGroup>().ignoreParentGroups = true;
         },
         "front"},
        {"clipped away by a mask",
         [](GameObject& f, EventSystemTest&) {
             f.parent()->AddComponent<RectMask2D>();
             f.parent()->rectTransform().sizeDelta = {300, 400};  // the point is past its edge
         },
         "back"},
        {"in a canvas sorted below",
         [](GameObject& f, EventSystemTest&) {
             GameObject& low = GameObject::Create("LowCanvas");
             low.AddComponent<Canvas>().sortingOrder = -1;
             f.parent()->SetParent(&low);
         },
         "back"},
        {"in a canvas sorted above",
         [](GameObject& f, EventSystemTest&) {
             GameObject& high = GameObject::Create("HighCanvas");
             high.AddComponent<Canvas>().sortingOrder = 1;
             f.parent()->SetParent(&high);
             // The front box now comes before the back one in the scene, yet draws over it.
             high.SetAsFirstSibling();
         },
         "front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target("back", {100, 100, 400, 400});
        GameObject& holder = Box("holder", {100, 100, 400, 400});
        GameObject& front = Target("front", {0, 0, 400, 400}, &holder);
        Frames(1);
        c.setup(front, *this);
        journal.clear();
        Down(420, 300);
        ASSERT_EQ(journal.size(), 1u);
        EXPECT_EQ(journal[0], c.receiver + ".down#0");
        Up(420, 300);
        // A fresh scene for the next row.
        runtime.reset();
        SetUp();
        journal.clear();
    }
}

TEST_F(EventSystemTest, ADragStaysWithThePressedObject) {
    auto& a = *Target("a", {100, 100, 200, 200}).GetComponent<PointerJournal>();
    Target("b", {400, 100, 200, 200});
    Down(150, 150);
    MoveTo(155, 152);  // under the threshold of 10 pixels: no drag yet
    MoveTo(200, 150);  // a drag begins
    MoveTo(450, 150);  // over b
    MoveTo(900, 900);  // over nothing
    Up(500, 150);      // released over b, after one last drag step
    EXPECT_EQ(journal, (Journal{"a.down#0", "a.begin#0", "a.drag#0", "a.drag#0", "a.drag#0",
                                "a.drag#0", "a.up#0", "a.end#0"}));
    ASSERT_EQ(a.dragPositions.size(), 4u);
    EXPECT_EQ(a.dragPositions.back(), Vector2(500, 150));
}

TEST_F(EventSystemTest, TheWheelGoesToWhatIsUnderItAndLeavesAPressAlone) {
    Target("a", {100, 100, 200, 200});
    auto& b = *Target("b", {400, 100, 200, 200}).GetComponent<PointerJournal>();
    Box("label", {10, 10, 50, 50}, &b.gameObject()).AddComponent<Image>();  // no handler
    headless->Wheel(420, 120, -1.5f, 0.5f);  // over b's label: b scrolls
    headless->Wheel(900, 900, 1);            // over nothing
    Frames(1);
    EXPECT_EQ(journal, (Journal{"b.scroll#0"}));
    ASSERT_EQ(b.scrollDeltas.size(), 1u);
    EXPECT_EQ(b.scrollDeltas[0], Vector2(0.5f, -1.5f));

    // Turned during a press, the wheel moves the press there first; the press goes on.
    journal.clear();
    Down(150, 150);
    headless->Wheel(450, 150, 1);
    Frames(1);
    Up(450, 150);
    EXPECT_EQ(journal,
              (Journal{"a.down#0", "a.begin#0", "a.drag#0", "b.scroll#0", "a.up#0", "a.end#0"}));
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedButton) {
    MakeButton("ok", {100, 100, 200, 200});
    MakeButton("cancel", {400, 100, 200, 200});
    // Pressed on ok, wandering off and back, released on ok: a click.
    Down(150, 150);
    MoveTo(500, 150);
    MoveTo(160, 160);
    Up(160, 160);
    // Pressed on ok, released on cancel: neither clicks.
    Down(150, 150);
    Up(450, 150);
    // Pressed on cancel, released outside every button: no click.
    Down(450, 150);
    Up(800, 800);
    EXPECT_EQ(journal, (Journal{"ok.click"}));
}

TEST_F(EventSystemTest, EachPointerHasItsOwnPress) {
    Target("left", {100, 100, 200, 200});
    Target("right", {400, 100, 200, 200});
    Down(150, 150, 0);
    Down(450, 150, 1);
    MoveTo(250, 250, 0);  // pointer 0 drags the left box
    Up(450, 150, 1);      // pointer 1 clicks the right box
    Up(250, 250, 0);      // pointer 0 releases inside the left box: also a click
    EXPECT_EQ(journal,
              (Journal{"left.down#0", "right.down#1", "left.begin#0", "left.drag#0", "right.up#1",
                       "right.click#1", "left.up#0", "left.click#0", "left.end#0"}));
}

TEST_F(EventSystemTest, ButtonsUnderAGroupThatIsNotInteractableDoNotClick) {
    Target("behind", {0, 0, 800, 800});
    GameObject& panel = Box("panel", {100, 100, 400, 400});
    auto& group = panel.AddComponent<CanvasGroup>();
    group.interactable = false;
    Button& ok = MakeButton("ok", {0, 0, 200, 200}, &panel);
    Tap(150, 150);
    // The button still catches the pointer: what lies behind gets nothing.
    EXPECT_EQ(journal, Journal{});
    EXPECT_FALSE(ok.IsInteractable());
    group.interactable = true;
    Tap(150, 150);
    ok.interactable = false;
    Tap(150, 150);
    EXPECT_EQ(journal, (Journal{"ok.click"}));
}

TEST_F(EventSystemTest, ADragTakenByAnotherObjectCancelsTheButtonsClick) {
    // A list row with a button: the list takes drags, the button takes presses.
    GameObject& list = Target("list", {100, 100, 600, 600});
    Button& row = MakeButton("row", {0, 0, 600, 100}, &list);
    Down(300, 150);
    EXPECT_TRUE(row.isPressed());
    MoveTo(300, 180);  // 30 pixels: the list's drag begins
    EXPECT_FALSE(row.isPressed());
    Up(300, 150);  // back over the row, but the press is gone
    EXPECT_EQ(journal, (Journal{"list.begin#0", "list.drag#0", "list.drag#0", "list.end#0"}));
    // A small wobble stays a tap.
    Down(300, 150);
    MoveTo(303, 155);
    Up(303, 155);
    EXPECT_EQ(journal.back(), "row.click");
}

TEST_F(EventSystemTest, TheObjectUnderAPointerCanBeAsked) {
    GameObject& a = Target("a", {100, 100, 200, 200});
    GameObject& inner = Box("inner", {0, 0, 100, 100}, &a);
    inner.AddComponent<Image>();
    GameObject& b = Target("b", {400, 100, 200, 200});
    EXPECT_EQ(eventSystem->ObjectUnderPointer(3), nullptr);  // never seen
    MoveTo(450, 150, 3);  // a hovering mouse moves without a press
    EXPECT_EQ(eventSystem->ObjectUnderPointer(3), &b);
    EXPECT_FALSE(eventSystem->IsPointerPressed(3));
    // The answer follows the scene, not the last event.
    b.SetActive(false);
    EXPECT_EQ(eventSystem->ObjectUnderPointer(3), nullptr);
    auto hits = eventSystem->RaycastAll({150, 150});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, &inner);  // topmost first
    EXPECT_EQ(hits[1].gameObject, &a);
}

TEST_F(EventSystemTest, AFaultyHandlerIsLoggedAndOthersStillRun) {
    struct Faulty : Component, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override {
            throw std::runtime_error("handler broke");
        }
    };
    GameObject& o = Target("box", {100, 100, 200, 200});
    o.AddComponent<Faulty>();
    LinkwellTest::LogCapture log;
    Tap(150, 150);
    EXPECT_EQ(log.Count("handler broke"), 1);
    EXPECT_EQ(journal, (Journal{"box.down#0", "box.up#0", "box.click#0"}));
}

TEST_F(EventSystemTest, AHandlerMayTurnInputOffWhileItsEventIsDelivered) {
    // A button that shows a blocking overlay by disabling the event system.
    Button& ok = MakeButton("ok", {100, 100, 200, 200});
    ok.onClick.AddListener([this] { eventSystem->SetEnabled(false); });
    Tap(150, 150);
    EXPECT_EQ(journal, (Journal{"ok.click"}));
    EXPECT_FALSE(eventSystem->IsPointerPressed(0));
    Tap(150, 150);  // ignored while off
    eventSystem->SetEnabled(true);
    Tap(150, 150);
    EXPECT_EQ(journal, (Journal{"ok.click", "ok.click"}));
}

TEST_F(EventSystemTest, ASecondEventSystemStaysIdleUntilTheFirstGoes) {
    LinkwellTest::LogCapture log;
    auto& second = GameObject::Create("Second").AddComponent<EventSystem>();
    EXPECT_EQ(log.CountContaining("More than one event system"), 1);
    Target("box", {100, 100, 200, 200});
    Tap(150, 150);
    EXPECT_EQ(journal.size(), 3u);  // delivered once, not twice
    eventSystem->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), &second);
    Tap(150, 150);
    EXPECT_EQ(journal.size(), 6u);
}

}  // namespace
