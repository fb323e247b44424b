/*
 * Scrolls a content rectangle inside a viewport by drag, wheel or normalized position. The pointer
 * handlers move the content at once and keep the drag's state, while Update glides or springs
 * released content, measures the drag's speed and reports changes. Bounds are compared in the
 * viewport's local space: CalculateOffset turns them into the correction that brings the content
 * back within its ends, and drag, wheel and Update all build on it. What Update saves at its end
 * feeds the next frame's drag speed and change test.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"

namespace Engine {

namespace {

// Lets one loop body serve both axes: 0 is x, any other number is y. The returned reference can be
// assigned through.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content dragged `overStretching` past an end actually moves: less and less the further
// it goes, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0.0f;
    // The factor k climbs from 0 towards 1, so the result stays below viewSize. A pull of 100 in a
    // view of 400 gives k of about 0.121 and a move of about 48.
    float k = 1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f);
    return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `current` towards `target` reaching it in about `smoothTime`
// seconds; `velocity` carries the spring's speed from one step to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) without calling it. From 100 towards 0 at rest, with smoothTime 0.1 and
    // dt 0.02, x is 0.4, decay about 0.67, and the step ends near 93.8 with a velocity of about
    // -536.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (next > target)) {
        next = target;
        velocity = 0.0f;
    }
    return next;
}

}  // namespace

RectTransform* ScrollRect::Content() const {
    GameObject* c = content.Get();
    return c ? &c->rectTransform() : nullptr;
}

RectTransform& ScrollRect::Viewport() const {
    GameObject* v = viewport.Get();
    return v ? v->rectTransform() : rectTransform();
}

Rect ScrollRect::viewBounds() const {
    return Viewport().rect();
}

Rect ScrollRect::contentBounds() const {
    RectTransform* c = Content();
    if (!c) return {};
    Vector2 corners[4];
    c->GetWorldCorners(corners);
    // The corners go through world space into the viewport's own space, so they compare directly
    // with viewBounds() whatever scale lies between.
    Affine2 toView = Viewport().WorldToLocal();
    for (auto& p : corners)
        p = toView.Apply(p);
    Rect b = Rect::BoundsOf(corners);
    // Content smaller than the view counts as view-sized, grown about the content's pivot.
    Rect view = viewBounds();
    Vector2 size = b.size(), centre = b.center();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(view.size(), axis) - At(size, axis);
        if (excess > 0) {
            // Keeps the pivot's edge in place while the size grows. With pivot 0 and an excess of
            // 100 the centre moves by +50, so the minimum edge stays put and short content rests
            // there without a correction.
            At(centre, axis) -= excess * (At(c->pivot, axis) - 0.5f);
            At(size, axis) = At(view.size(), axis);
        }
    }
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Returns the move that would close the gap at an end if the content first moved by `delta`; zero
// means it fits. A left edge 30 inside the view gives x = -30. Content counts as at least
// view-sized, so a real gap opens at one end of an axis at a time.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect b = contentBounds();
    Rect v = viewBounds();
    Vector2 min = b.min() + delta, max = b.max() + delta;
    const float eps = 0.001f;
    if (horizontal) {
        if (min.x - v.xMin() > eps)
            offset.x = v.xMin() - min.x;
        else if (v.xMax() - max.x > eps)
            offset.x = v.xMax() - max.x;
    }
    if (vertical) {
        if (v.yMax() - max.y > eps)
            offset.y = v.yMax() - max.y;
        else if (min.y - v.yMin() > eps)
            offset.y = v.yMin() - min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = Content();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    c->anchoredPosition = position;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect b = contentBounds();
    Rect v = viewBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        // `hidden` is the scrollable length: 0 shows the minimum (left or bottom) end, 1 the
        // maximum. Content of 1000 in a view of 400 hides 600, so a content edge 300 before the
        // view's reads 0.5. With nothing hidden the division is avoided.
        float hidden = At(b.size(), axis) - At(v.size(), axis);
        float viewMin = At(v.min(), axis), contentMin = At(b.min(), axis);
        if (hidden <= 0.001f)
            At(out, axis) = viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
        else
            At(out, axis) = (viewMin - contentMin) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = Content();
    if (!c) return;
    LayoutRebuilder::RebuildPending();  // the range depends on the content's laid-out size
    Rect b = contentBounds();
    Rect v = viewBounds();
    float hidden = At(b.size(), axis) - At(v.size(), axis);
    // Inverts normalizedPosition(): 0.5 of a hidden 600 puts the content's minimum edge 300 before
    // the view's. The anchored position then shifts by the difference between that edge and the
    // present one.
    float targetMin = At(v.min(), axis) - value * hidden;
    float current = At(c->anchoredPosition, axis);
    float next = current + targetMin - At(b.min(), axis);
    if (std::fabs(next - current) > 0.01f) {
        At(c->anchoredPosition, axis) = next;
        At(velocity, axis) = 0.0f;
    }
}

void ScrollRect::EnsureViewportClips() {
    GameObject& v = Viewport().gameObject();
    // Remembering the viewport object keeps the component search out of every frame; it runs again
    // when another viewport is set.
    if (checkedViewport_ == &v) return;
    checkedViewport_ = &v;
    if (!ClipsChildren(v)) v.AddComponent<RectMask2D>();
}

void ScrollRect::Update() {
    EnsureViewportClips();
    RectTransform* c = Content();
    if (!c) return;
    // The content moves by whole pixels, all of it alike (see RectTransform::pixelSnapped).
    c->pixelSnapped = true;
    float dt = Time::unscaledDeltaTime();
    // A zero step would divide by zero in the drag speed below, so movement waits while change
    // reporting still runs.
    if (dt > 0.0f) {
        Vector2 offset = CalculateOffset({});
        if (!dragging_ && (offset != Vector2::Zero() || velocity != Vector2::Zero())) {
            Vector2 position = c->anchoredPosition;
            for (int axis = 0; axis < 2; ++axis) {
                float& v = At(velocity, axis);
                // Past an end the spring takes over from the glide and inherits its velocity, so
                // the handover is smooth. Each axis decides for itself.
                if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                    float& p = At(position, axis);
                    p = SmoothDamp(p, p + At(offset, axis), v, elasticity, dt);
                    if (std::fabs(v) < 1.0f) v = 0.0f;
                } else if (inertia) {
                    // decelerationRate is the share of speed left after one second, whatever the
                    // frame rate: at 0.25, a speed of 400 falls to 200 in half a second.
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1.0f) v = 0.0f;
                    At(position, axis) += v * dt;
                } else {
                    v = 0.0f;
                }
            }
            if (movementType == MovementType::Clamped)
                position += CalculateOffset(position - c->anchoredPosition);
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            // Measures the move since the previous Update, so prevPosition_ must not be refreshed
            // before this point. The blend evens out jerky input: a 0.02 second frame takes 20% of
            // the new speed, and one of 0.1 or longer takes it whole.
            Vector2 dragVelocity = (c->anchoredPosition - prevPosition_) / dt;
            velocity = Vector2::Lerp(velocity, dragVelocity, std::min(1.0f, dt * 10.0f));
        }
    }
    Rect content = contentBounds();
    Rect view = viewBounds();
    bool changed = c->anchoredPosition != prevPosition_ || content != prevContentBounds_ ||
                   view != prevViewBounds_;
    // The first Update has nothing to compare with, so it records the state without an event.
    // Later a resized view or content reports too, even if the position stayed.
    if (changed && havePrevious_) onValueChanged.Invoke(normalizedPosition());
    havePrevious_ = true;
    prevPosition_ = c->anchoredPosition;
    prevContentBounds_ = content;
    prevViewBounds_ = view;
}

void ScrollRect::OnDisable() {
    // Ends a drag in progress, so that a later enable neither waits for its pointer nor resumes
    // the old glide.
    dragging_ = false;
    dragPointer_ = -1;
    velocity = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    // A finger on a gliding list stops it.
    if (!dragging_) velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* c = Content();
    // The first pointer owns the drag; a second finger cannot restart it from another point.
    if (!c || dragging_) return;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), eventData.position,
                                                                  pointerStartLocal_))
        return;
    contentStartPosition_ = c->anchoredPosition;
    dragging_ = true;
    dragPointer_ = eventData.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* c = Content();
    if (!c || !dragging_ || eventData.pointerId != dragPointer_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), eventData.position,
                                                                  local))
        return;
    // Works from the start of the drag in viewport space, which does not move with the content, so
    // neither rounding nor the rubber band's resistance adds up between events.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    Vector2 offset = CalculateOffset(position - c->anchoredPosition);
    // This puts the content exactly at its end, where Clamped leaves it. Elastic then gives back
    // part of the pull: an offset of -100 in a view of 400 ends about 48 past the end.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect view = viewBounds();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.pointerId != dragPointer_) return;
    dragging_ = false;
    dragPointer_ = -1;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* c = Content();
    if (!c || dragging_) return;
    Vector2 delta = eventData.scrollDelta;
    // A view that scrolls one way only takes the wheel's other axis for it too.
    if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta = {0, delta.x};
    // With a sensitivity of 10, a delta of (0, 1) becomes (-1, 0) and moves the content 10 to the
    // right.
    if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta = {-delta.y, 0};
    if (delta == Vector2::Zero()) return;
    LayoutRebuilder::RebuildPending();  // the ends depend on the content's laid-out size
    // Turning the wheel away shows what is above, so the content moves down; a turn to the right
    // moves it left.
    Vector2 position = c->anchoredPosition - delta * scrollSensitivity;
    if (movementType != MovementType::Unrestricted)
        position += CalculateOffset(position - c->anchoredPosition);
    StopMovement();
    SetContentAnchoredPosition(position);
}

}  // namespace Engine
