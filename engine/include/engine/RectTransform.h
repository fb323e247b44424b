#pragma once
// The rectangle every scene object carries: anchors, pivot, anchored position, size delta, scale
// and rotation relative to the parent's rectangle. World space is screen pixels, origin
// bottom-left, y up (the interface is drawn without a camera).

#include "engine/Math.h"

namespace Engine {

class GameObject;

/// 2D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// The inverse; a degenerate transform (zero scale) inverts to one that maps everything to 0.
    Affine2 Inverse() const;
    static Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 RotationDegrees(float degrees);
    /// The same transform moved so that it takes the origin to a whole pixel.
    Affine2 SnappedToPixels() const;
};

class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    RectTransform* parent() const;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector3 localScale{1.0f, 1.0f, 1.0f};
    /// Rotation about z, in degrees, counter-clockwise.
    float localRotation = 0.0f;
    /// Drawn (and hit) with its pivot on a whole screen pixel, the position rounded in world
    /// space; LocalToWorld and the layout keep the exact position. Content that moves (a
    /// scrolled list, a sliding panel) then moves by whole pixels, all of it alike, so a renderer
    /// can move the pixels it already drew instead of drawing them again.
    bool pixelSnapped = false;

    /// Stretch to fill the parent exactly (anchors 0..1, no offsets).
    void StretchToParent();

    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    /// The rectangle in local space: its origin is the pivot.
    Rect rect() const;
    /// The pivot's position in the parent's local space (relative to the parent's pivot).
    Vector2 localPosition() const;
    void SetLocalPosition(Vector2 position);
    /// The pivot in world (screen) space.
    Vector2 position() const;
    void SetPosition(Vector2 worldPosition);

    Affine2 LocalToParent() const;
    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return WorldToLocal().Apply(world); }
    /// World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 out[4]) const;
    /// Axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    /// Product of the scales down the tree (x and y), ignoring rotation.
    Vector2 LossyScale() const;

private:
    GameObject& owner_;
};

/// Screen point <-> rectangle helpers for an interface drawn without a camera.
namespace RectTransformUtility {
/// Converts a screen point into the rectangle's local space; false when the transform is
/// degenerate.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
Vector2 WorldToScreenPoint(Vector2 worldPoint);
}  // namespace RectTransformUtility

}  // namespace Engine
