#pragma once
// Automatic layout: layout groups place and size their children, size fitters size their own
// object, layout elements and texts tell them what size they would like.
//
// A rebuild of a layout root works in four passes: widths bottom-up (each group adds up what its
// children want), widths top-down (fitters size their object, then groups size and place their
// children), then the same two passes for heights. The layout root of an object is the highest
// object reached by walking up through parents that carry an enabled layout group.
//
// When layouts are rebuilt:
//   - ForceRebuildLayoutImmediate(rect) rebuilds rect's subtree at once.
//   - MarkLayoutForRebuild(rect) queues rect's layout root; it is rebuilt once, in the late step
//     of the frame (Canvas, after the routines and before the end-of-frame waits, so a routine
//     that awaits EndOfFrame sees it), or earlier when the event system hit-tests a pointer.
//   - In the same late step every layout whose inputs changed since its last rebuild is rebuilt
//     too: a child added, removed, activated or deactivated, a size, a setting of a layout
//     component, a text or its font size. Positions of children are not inputs, so a shake or a
//     slide of a laid-out child is left alone until something else changes.
// Layout runs where an enabled Canvas runs the late step; without one, call
// ForceRebuildLayoutImmediate or RebuildPending yourself.

#include <cstdint>
#include <cstring>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

class RectTransform;
class GameObject;

/// A fingerprint of layout inputs: each value's bits are mixed in with one multiply, so that the
/// per-frame check of every layout stays cheap.
class LayoutHash {
public:
    void Add(std::uint64_t v) {
        h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
    void Add(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void Add(bool v) { Add(static_cast<std::uint64_t>(v ? 1 : 0)); }
    void Add(const void* p) {
        Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
    }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

/// Base of the components that drive rect transforms during a rebuild. Axis 0 is horizontal, 1
/// vertical.
class LayoutController : public Component {
public:
    /// Size fitters drive their own object and run before the groups of the same object.
    virtual bool drivesOwnObject() const { return false; }
    /// Bottom-up pass: work out what this component's object would like on `axis`.
    virtual void CalculateLayoutInput(int /*axis*/) {}
    /// Top-down pass: set sizes (and, for groups, children's places) on `axis`.
    virtual void SetLayout(int axis) = 0;
    /// Adds every setting that changes the result.
    virtual void HashSettings(LayoutHash& hash) const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

class LayoutRebuilder {
public:
    /// Rebuilds the layout of rect's subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Queues rect's layout root for the next late step (see above).
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Rebuilds the queued roots and every layout whose inputs changed (the late step's work).
    static void RebuildPending();
    /// The highest object above `object` reached through parents with an enabled layout group.
    static GameObject& LayoutRoot(GameObject& object);

    // Kept by LayoutController.
    static void Register(LayoutController& controller);
    static void Unregister(LayoutController& controller);
};

/// What an object would like on an axis (0 horizontal, 1 vertical): an enabled LayoutElement's
/// value when it sets one (>= 0), else the largest of what an enabled layout group or text on the
/// object asks for, else 0. The preferred size is never below the minimum.
namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
inline float GetMinWidth(const RectTransform& rect) {
    return GetMinSize(rect, 0);
}
inline float GetMinHeight(const RectTransform& rect) {
    return GetMinSize(rect, 1);
}
inline float GetPreferredWidth(const RectTransform& rect) {
    return GetPreferredSize(rect, 0);
}
inline float GetPreferredHeight(const RectTransform& rect) {
    return GetPreferredSize(rect, 1);
}
inline float GetFlexibleWidth(const RectTransform& rect) {
    return GetFlexibleSize(rect, 0);
}
inline float GetFlexibleHeight(const RectTransform& rect) {
    return GetFlexibleSize(rect, 1);
}
}  // namespace LayoutUtility

}  // namespace Engine
