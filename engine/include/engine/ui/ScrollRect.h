#pragma once
// A scroll view: a content rectangle that the pointer drags inside a viewport rectangle.
//
// Dragging moves the content with the pointer on the enabled axes. Past the ends of the content,
// Elastic lets it follow with growing resistance and springs it back when released (a critically
// damped spring with smooth time `elasticity` seconds); Clamped stops it at the ends; Unrestricted
// lets it go anywhere. Released with speed, it glides on (inertia): the speed is multiplied by
// decelerationRate every second and the glide stops below 1 unit per second. Motion runs in the
// component's Update on unscaled time, so it is exact under the headless fixed step. Content
// smaller than the viewport counts as viewport-sized, grown about its pivot: with its pivot at the
// top (as lists have it) it rests against the viewport's top.
//
// The mouse wheel over the view moves the content scrollSensitivity units a notch, stopping at the
// ends (Elastic and Clamped alike: a wheel does not pull past an end); a view that scrolls only one
// way takes either wheel axis for that way. A wheel turn during a drag is ignored.
//
// onValueChanged(normalizedPosition) fires in Update whenever the content's position or size or
// the viewport's size changed since the last Update (dragging included). The viewport clips input
// (and drawing) to itself through a RectMask2D or Mask on it; a viewport without one is given a
// RectMask2D by the scroll view's first Update.
//
// The content is a child of the viewport (its anchored position is what moves, in the viewport's
// units); velocities are in those units per second.

#include "engine/RectTransform.h"
#include "engine/WeakRef.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /// The rectangle that moves (the list's items live under it).
    WeakRef<GameObject> content;
    /// The visible window; the scroll view's own object when not set.
    WeakRef<GameObject> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Smooth time, in seconds, of the spring back from past an end (Elastic).
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the speed left after one second of gliding.
    float decelerationRate = 0.135f;
    /// Content units one wheel notch moves.
    float scrollSensitivity = 120.0f;

    /// Content units per second (set while dragging and while gliding).
    Vector2 velocity;
    Event<Vector2> onValueChanged;

    /// Ends a glide or a spring back where the content is now.
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    /// 0 at the left (bottom) end, 1 at the right (top) end; for content no larger than the
    /// viewport 0 or 1 by the side it overhangs.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    /// Moves the content so that `value` (0 bottom, 1 top) shows; stops the motion on that axis.
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    /// The viewport's rectangle (its own local space) and the content's bounds in it.
    Rect viewBounds() const;
    Rect contentBounds() const;

    void Update() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    RectTransform* Content() const;
    RectTransform& Viewport() const;
    void SetNormalizedPosition(float value, int axis);
    /// The correction that brings content moved by `delta` back inside the ends.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);

    void EnsureViewportClips();

    WeakRef<GameObject> checkedViewport_;
    bool dragging_ = false;
    int dragPointer_ = -1;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    bool havePrevious_ = false;
    Vector2 prevPosition_;
    Rect prevContentBounds_;
    Rect prevViewBounds_;
};

}  // namespace Engine
