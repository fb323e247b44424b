/*
 * Works out where rectangles lie from their anchors, pivot, size, position, rotation and scale,
 * with the pivot as the origin of local space. Nothing is cached: rect() asks the parent for its
 * size, up to the root, and LocalToWorld multiplies the transforms along the same chain, so a
 * change to an ancestor shows in the next query. The setters work backwards to the
 * anchoredPosition or sizeDelta that gives the wanted result.
 */
#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace Engine {

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    // A transform squashed flat has no inverse; the all-zero result sends points to the origin
    // instead of dividing by almost nothing.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The old translation goes through the inverted matrix and changes sign: scale 2 with tx 10
    // becomes scale 0.5 with tx -5.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::RotationDegrees(float degrees) {
    if (degrees == 0.0f) return {};
    float r = degrees * 0.017453292f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

RectTransform* RectTransform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->rectTransform() : nullptr;
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

// With sizeDelta 100, pivot 0.5 and position 20 on one axis, offsetMin is -30 and offsetMax is 70.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::One() - pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    // The opposite corner stays put. With pivot 0.5 and offsets -50 and 50, setting the minimum to
    // -30 gives size 80 and position 10, so the maximum is still 50.
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2::One() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    // Here the minimum stays: from the same offsets, setting the maximum to 70 gives size 120 and
    // position 10.
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    RectTransform* p = parent();
    Vector2 parentSize = p ? p->rect().size() : Vector2{};
    // Takes off what the anchors already supply: in a parent 400 wide, anchors 0.25 and 0.75 give
    // 200, so a size of 300 needs sizeDelta 100.
    if (horizontal)
        sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

Rect RectTransform::rect() const {
    RectTransform* p = parent();
    Vector2 parentSize = p ? p->rect().size() : Vector2{};
    float w = parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    // Measured from the pivot: a width of 200 with pivot 0.25 runs from -50 to 150.
    return {-pivot.x * w, -pivot.y * h, w, h};
}

namespace {
// Where the anchors put the pivot in the parent's local space, before the anchored position.
Vector2 AnchorReference(const RectTransform& rt) {
    RectTransform* p = rt.parent();
    if (!p) return {};
    Rect pr = p->rect();
    // The pivot picks a point between the anchors: 0.2 and 0.6 with pivot 0.5 give 0.4 of the
    // parent's size.
    Vector2 anchorPoint{rt.anchorMin.x + (rt.anchorMax.x - rt.anchorMin.x) * rt.pivot.x,
                        rt.anchorMin.y + (rt.anchorMax.y - rt.anchorMin.y) * rt.pivot.y};
    return pr.min() + Vector2::Scale(pr.size(), anchorPoint);
}
}  // namespace

Vector2 RectTransform::localPosition() const {
    return AnchorReference(*this) + anchoredPosition;
}

void RectTransform::SetLocalPosition(Vector2 position) {
    anchoredPosition = position - AnchorReference(*this);
}

Affine2 RectTransform::LocalToParent() const {
    // Scale applies first, then rotation, then translation, so the rectangle turns and scales
    // about its pivot.
    return Affine2::Translation(localPosition()) * Affine2::RotationDegrees(localRotation) *
           Affine2::Scale({localScale.x, localScale.y});
}

Affine2 Affine2::SnappedToPixels() const {
    Affine2 m = *this;
    m.tx = std::round(m.tx);
    m.ty = std::round(m.ty);
    return m;
}

Affine2 RectTransform::LocalToWorld() const {
    Affine2 m = LocalToParent();
    for (RectTransform* p = parent(); p; p = p->parent())
        m = p->LocalToParent() * m;
    return m;
}

Vector2 RectTransform::position() const {
    return LocalToWorld().Apply({0, 0});
}

void RectTransform::SetPosition(Vector2 worldPosition) {
    RectTransform* p = parent();
    // Anchors work in the parent's space, so the world point is converted to it first.
    SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    Affine2 m = LocalToWorld();
    Rect r = rect();
    out[0] = m.Apply({r.xMin(), r.yMin()});
    out[1] = m.Apply({r.xMin(), r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.xMax(), r.yMin()});
}

Rect RectTransform::WorldRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    // Rotated corners no longer line up with the axes, so this is the box around them and can be
    // larger than the rectangle.
    return Rect::BoundsOf(c);
}

// Multiplies the scales up the chain and leaves rotation out.
Vector2 RectTransform::LossyScale() const {
    Vector2 s{localScale.x, localScale.y};
    for (RectTransform* p = parent(); p; p = p->parent())
        s = Vector2::Scale(s, {p->localScale.x, p->localScale.y});
    return s;
}

namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        Vector2& localPoint) {
    Affine2 m = rect.LocalToWorld();
    // The same threshold as in Inverse, so a flattened rectangle reports failure instead of
    // mapping points to the origin.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    localPoint = m.Inverse().Apply(screenPoint);
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) &&
           rect.rect().Contains(local);
}

Vector2 WorldToScreenPoint(Vector2 worldPoint) {
    // World and screen coordinates are the same here, which is why the functions above use a
    // screen point as a world point.
    return worldPoint;
}

}  // namespace RectTransformUtility
}  // namespace Engine
