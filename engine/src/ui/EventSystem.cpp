/*
 * Turns pointer input into calls on UI handlers: down, up, click, drag and scroll. A single shared
 * slot names the event system that handles input; other enabled ones keep their listeners but
 * ignore what arrives. ProcessPointerEvent looks up the record for the pointer id and hands it to
 * Press, Move, Release or Scroll. Press chooses the targets with a raycast and stores them in the
 * record, Move and Release act on those stored targets, and Release clears them again.
 */
#include "engine/ui/EventSystem.h"

#include "UITree.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {
// The slot is a function-local static, built on first use. It holds a weak reference, so it does
// not keep the event system alive.
WeakRef<EventSystem>& Current() {
    static WeakRef<EventSystem> current;
    return current;
}
}  // namespace

EventSystem* EventSystem::current() {
    return Current().Get();
}

void EventSystem::OnEnable() {
    if (EventSystem* other = Current().Get(); other && other != this)
        Log::Warning("[EventSystem] More than one event system is enabled; '" + name() +
                     "' stays idle while '" + other->name() + "' handles input");
    else
        Current() = this;
    // The listener is added even when this system stays idle. The check inside runs per event, so
    // an idle system starts to handle input as soon as OnDisable of the current one puts it in the
    // slot, without registering again.
    listenerToken_ = Input::AddPointerListener([this](const PointerEvent& e) {
        if (current() == this) ProcessPointerEvent(e);
    });
}

void EventSystem::OnDisable() {
    Input::RemovePointerListener(listenerToken_);
    listenerToken_ = 0;
    // Presses in progress end without further events. The records stay where they are: a handler
    // that runs right now may have disabled the system, and its event finishes on its record.
    for (auto& [id, record] : pointers_) {
        record.pressed = false;
        PointerEventData& d = record.data;
        d.dragging = false;
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
        d.pointerDrag = nullptr;
        d.pointerClick = nullptr;
    }
    // An idle system that goes away leaves the slot alone. The current one empties it first, so
    // that it stays null when the scene holds no other event system, and otherwise hands over to
    // the first other one found.
    if (Current() == this) {
        Current() = nullptr;
        for (EventSystem* other : gameObject().scene().FindObjectsOfType<EventSystem>())
            if (other != this) {
                Current() = other;
                break;
            }
    }
}

// Collects the raycast targets under the point, last visited first. A graphic counts only if its
// own raycastTarget flag is set, its group state blocks raycasts and the visit state contains the
// point.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    // Has to come before the visit, so that the hit test does not work on rectangles from before
    // the canvas update.
    Canvas::ForceUpdateCanvases();
    std::vector<RaycastResult> hits;
    auto visit = [&](Graphic& g, const detail::UIVisitState& state) {
        if (g.raycastTarget && state.group.blocksRaycasts && detail::Contains(state, screenPoint))
            hits.push_back({&g, &g.gameObject()});
    };
    detail::VisitScene(gameObject().scene(), &screenPoint, visit);
    // The reverse iterators turn the visit order around, which is why RaycastTopmost can simply
    // take the front element.
    return {hits.rbegin(), hits.rend()};
}

GameObject* EventSystem::RaycastTopmost(Vector2 screenPoint) const {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// Casts again at the pointer's last known position instead of returning the stored
// pointerCurrentRaycast, so the answer reflects the UI as it is now. A pointer id that has sent no
// event yet gives null.
GameObject* EventSystem::ObjectUnderPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : RaycastTopmost(it->second.data.position);
}

bool EventSystem::IsPointerPressed(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pressed;
}

void EventSystem::ProcessPointerEvent(const PointerEvent& event) {
    auto [it, fresh] = pointers_.try_emplace(event.pointerId);
    PointerRecord& record = it->second;
    // A new record starts at the event's own position. Otherwise the first delta would be measured
    // from the default position and show a jump.
    if (fresh) {
        record.data.pointerId = event.pointerId;
        record.data.position = event.position;
    }
    switch (event.type) {
        case PointerEvent::Type::Down:
            // A second Down without an Up in between first finishes the old press at its last
            // position, so its handlers still get their up and end-drag calls before Press resets
            // the data.
            if (record.pressed) Release(record, record.data.position);
            Press(record, event.position);
            break;
        case PointerEvent::Type::Move:
        case PointerEvent::Type::Up:
            if (!record.pressed) {
                // A pointer that hovers (or lifts without a press) only moves.
                record.data.delta = event.position - record.data.position;
                record.data.position = event.position;
            } else if (event.type == PointerEvent::Type::Move) {
                Move(record, event.position);
            } else {
                Release(record, event.position);
            }
            break;
        case PointerEvent::Type::Scroll:
            Scroll(record, event);
            break;
    }
}

// Brings the pointer to the event position, then sends OnScroll to the handler that
// GetEventHandler finds for the topmost hit. The scroll target is looked up afresh and does not
// depend on the pressed object.
void EventSystem::Scroll(PointerRecord& record, const PointerEvent& event) {
    PointerEventData& d = record.data;
    // The wheel turns where the pointer is; a held press carries on from there.
    if (record.pressed && event.position != d.position) {
        Move(record, event.position);
    } else {
        d.delta = event.position - d.position;
        d.position = event.position;
    }
    GameObject* hit = RaycastTopmost(event.position);
    d.pointerCurrentRaycast = hit;
    d.scrollDelta = event.scrollDelta;
    ExecuteEvents::Execute<IScrollHandler>(ExecuteEvents::GetEventHandler<IScrollHandler>(hit),
                                           [&d](IScrollHandler& h) { h.OnScroll(d); });
    // The same data object serves later events of this pointer, so the wheel amount is cleared
    // once the handler has seen it.
    d.scrollDelta = {};
}

// Starts from blank data, keeping only the pointer id, so nothing from an earlier press leaks into
// this one. Targets are fixed here for the whole press, and they are all stored before the first
// handler runs, so OnPointerDown already sees them.
void EventSystem::Press(PointerRecord& record, Vector2 position) {
    PointerEventData& d = record.data;
    int id = d.pointerId;
    d = PointerEventData{};
    d.pointerId = id;
    d.position = position;
    d.pressPosition = position;
    d.eligibleForClick = true;
    record.pressed = true;

    GameObject* hit = RaycastTopmost(position);
    d.pointerCurrentRaycast = hit;
    d.rawPointerPress = hit;
    GameObject* down = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Without a down handler the click handler counts as the pressed object, so it still gets
    // OnPointerUp on release.
    d.pointerPress = down ? down : click;
    d.pointerClick = click;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);

    ExecuteEvents::Execute<IPointerDownHandler>(
        down, [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        d.pointerDrag.Get(),
        [&d](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// Updates position and delta, then drives the drag. A move of zero length stops before the
// raycast, and a press without a drag target stops after it.
void EventSystem::Move(PointerRecord& record, Vector2 position) {
    PointerEventData& d = record.data;
    d.delta = position - d.position;
    d.position = position;
    if (d.delta == Vector2::Zero()) return;
    d.pointerCurrentRaycast = RaycastTopmost(position);

    if (!d.pointerDrag) return;
    if (!d.dragging) {
        Vector2 moved = position - d.pressPosition;
        // Compares squared lengths, which avoids a square root. With a threshold of 10, a move of
        // (6, 8) gives 36 + 64 = 100, which is not below 100, so the drag begins. The distance
        // counts from the press position, so slow movement adds up over several events.
        if (d.useDragThreshold &&
            moved.x * moved.x + moved.y * moved.y < pixelDragThreshold * pixelDragThreshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.Get(),
                                                  [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after OnBeginDrag, so that handler still sees dragging as false, while OnDrag below
        // sees it as true.
        d.dragging = true;
    }
    // A drag taken by another object than the pressed one ends the press: no click follows.
    if (d.pointerPress.Get() != d.pointerDrag.Get()) {
        // The up call goes out here because pointerPress is cleared right after, so Release will
        // not send it a second time. When the pressed object is also the drag target, this block
        // is skipped and the press remains eligible for a click.
        if (GameObject* press = d.pointerPress.Get())
            ExecuteEvents::Execute<IPointerUpHandler>(
                press, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(),
                                         [&d](IDragHandler& h) { h.OnDrag(d); });
}

// Ends the press in a fixed order: a last Move if the position changed, then up, click and
// end-drag, and finally the reset. The targets have to stay set until the last handler has run.
void EventSystem::Release(PointerRecord& record, Vector2 position) {
    PointerEventData& d = record.data;
    if (position != d.position) Move(record, position);
    d.delta = {};
    GameObject* hit = RaycastTopmost(position);
    d.pointerCurrentRaycast = hit;

    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(),
                                              [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* click = d.pointerClick.Get();
    // A click needs the release to lead to the same click handler as the press. Pressing a
    // button's label and releasing on its icon still clicks if both resolve to that button;
    // releasing elsewhere does not.
    if (click && d.eligibleForClick &&
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) == click)
        ExecuteEvents::Execute<IPointerClickHandler>(
            click, [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(),
                                                [&d](IEndDragHandler& h) { h.OnEndDrag(d); });

    record.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.pointerClick = nullptr;
}

}  // namespace Engine
