#pragma once
// Routes the engine's pointer events to the interface.
//
// Hit test. A pointer position hits the topmost graphic that takes input: a Graphic that is active
// and enabled, has raycastTarget set, lies under a root Canvas, sits in canvas groups that block
// raycasts (CanvasGroup::Combined), contains the point in its rectangle, and is not clipped away by
// a Mask or RectMask2D above it. Topmost is last in draw order: later siblings and children draw
// over earlier ones, and a canvas with a higher sortingOrder over a lower one.
//
// Handlers. From the hit graphic the system walks up the tree to the first object with an active
// and enabled component implementing the handler interface of the event; every such component on
// that object receives it. For one pointer (each pointer id is its own press):
//   down   OnPointerDown goes to the first down handler above the hit (the "pressed" object; when
//          there is none, the first click handler above it is pressed). The first drag handler
//          above the hit becomes the drag target and gets OnInitializePotentialDrag.
//   move   while pressed: once the pointer has moved pixelDragThreshold pixels from where it went
//          down (or at once when a handler cleared useDragThreshold) the drag target gets
//          OnBeginDrag, then OnDrag for this and every later move. When the drag target is not
//          the pressed object, the pressed object gets OnPointerUp as the drag begins and the
//          press can no longer click (a list that scrolls does not click the button it started
//          on).
//   up     an up at a new position first moves the pointer there (the last drag step). Then
//          OnPointerUp goes to the pressed object, OnPointerClick to the click handler of the
//          press when the pointer is released over that same handler, and OnEndDrag to the drag
//          target when a drag had begun.
//   scroll a wheel turn goes to the first scroll handler above the graphic under the pointer (a
//          wheel over a list item scrolls its list); it presses nothing and changes no press.
// A down for a pointer that is already down releases it first; an up or move of a pointer that is
// not down only updates its position. Events arrive in the input phase of the frame; pending
// layout rebuilds run before each hit test, so input sees the layout that will be drawn.

#include <exception>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/WeakRef.h"

namespace Engine {

class Graphic;

struct PointerEventData {
    int pointerId = 0;
    /// Screen pixels, origin bottom-left.
    Vector2 position;
    /// Movement since the previous event of this pointer.
    Vector2 delta;
    /// Wheel notches of a scroll event (see PointerEvent::scrollDelta); zero for the others.
    Vector2 scrollDelta;
    /// Where the pointer went down.
    Vector2 pressPosition;
    /// The object that took the down (cleared when a drag elsewhere takes over the press).
    WeakRef<GameObject> pointerPress;
    /// The graphic's object that the down hit.
    WeakRef<GameObject> rawPointerPress;
    /// The object that receives the drag events.
    WeakRef<GameObject> pointerDrag;
    /// The object that the press would click.
    WeakRef<GameObject> pointerClick;
    /// The graphic's object under the pointer at this event.
    WeakRef<GameObject> pointerCurrentRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    /// A down or potential-drag handler may clear it to start the drag with the first move.
    bool useDragThreshold = true;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
};

class EventSystem : public Component {
public:
    /// Pixels a pressed pointer must move before a drag begins.
    float pixelDragThreshold = 10.0f;

    /// The event system that handles input: the first one enabled (a second one enabled while
    /// one is current logs a warning and stays idle until the first goes).
    static EventSystem* current();

    /// Every graphic that takes input under the screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    /// The topmost graphic's object under the screen point, or null.
    GameObject* RaycastTopmost(Vector2 screenPoint) const;
    /// The topmost graphic's object under the pointer's last known position, hit-tested now;
    /// null when the pointer has never been seen.
    GameObject* ObjectUnderPointer(int pointerId) const;
    /// The pointer is known and over a graphic that takes input.
    bool IsPointerOverGameObject(int pointerId = 0) const { return ObjectUnderPointer(pointerId); }
    /// The pointer is down.
    bool IsPointerPressed(int pointerId) const;

    /// Handles one pointer event as the input phase does (tests may call it directly).
    void ProcessPointerEvent(const PointerEvent& event);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct PointerRecord {
        PointerEventData data;
        bool pressed = false;
    };
    void Press(PointerRecord& record, Vector2 position);
    void Move(PointerRecord& record, Vector2 position);
    void Release(PointerRecord& record, Vector2 position);
    void Scroll(PointerRecord& record, const PointerEvent& event);

    // A map keeps each record in place while handlers run (one may send more events).
    std::map<int, PointerRecord> pointers_;
    int listenerToken_ = 0;
};

/// Handler lookup and delivery, for controls that forward events (a list item passing a drag on to
/// its scroll view).
namespace ExecuteEvents {

template <class T>
bool HasHandler(const GameObject& object) {
    for (auto& c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return true;
    return false;
}

/// The first object from `start` up to the root with an active and enabled component of type T.
template <class T>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent())
        if (HasHandler<T>(*o)) return o;
    return nullptr;
}

/// Calls `call(T&)` on every active and enabled component of type T on `target`; an exception is
/// logged and the others still run. Returns whether any component received the call.
template <class T, class F>
bool Execute(GameObject* target, F&& call) {
    if (!target) return false;
    std::vector<WeakRef<Component>> receivers;
    for (auto& c : target->components())
        if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) receivers.emplace_back(c.get());
    bool any = false;
    for (auto& ref : receivers) {
        Component* c = ref.Get();
        // A handler may disable or destroy the next one.
        if (!c || !c->isActiveAndEnabled()) continue;
        any = true;
        try {
            call(*dynamic_cast<T*>(c));
        } catch (const std::exception& e) {
            Log::Exception(e.what(), "at " + target->name() + " pointer handler");
        } catch (...) {
            Log::Exception("unknown exception", "at " + target->name() + " pointer handler");
        }
    }
    return any;
}

}  // namespace ExecuteEvents

}  // namespace Engine
