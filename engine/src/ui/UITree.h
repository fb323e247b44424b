#pragma once
// The walk of the interface tree shared by drawing and hit testing: root canvases in draw order,
// then each canvas's subtree depth first (an object's graphics, then its children in order), with
// the canvas-group state and the clipping of masks carried down.

#include <algorithm>
#include <cmath>
#include <vector>

#include "TypeCache.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace Engine::detail {

struct UIVisitState {
    const Canvas* canvas = nullptr;
    GroupState group;
    bool clipped = false;
    Rect clipRect;
    // The object being visited: its rect() and LocalToWorld(), worked out down the walk instead of
    // up from every object.
    Rect rect;
    Affine2 localToWorld;
};

// The same arithmetic as RectTransform::rect() and LocalToParent(), given the parent's rectangle.
inline void Place(const RectTransform& rt, const Rect& parentRect, const Affine2& parentToWorld,
                  Rect& rect, Affine2& localToWorld) {
    Vector2 ps = parentRect.size();
    Vector2 span = rt.anchorMax - rt.anchorMin;
    float w = ps.x * span.x + rt.sizeDelta.x;
    float h = ps.y * span.y + rt.sizeDelta.y;
    rect = {-rt.pivot.x * w, -rt.pivot.y * h, w, h};
    Vector2 anchorPoint = rt.anchorMin + Vector2::Scale(span, rt.pivot);
    Vector2 local = parentRect.min() + Vector2::Scale(ps, anchorPoint) + rt.anchoredPosition;
    localToWorld = parentToWorld * Affine2::Translation(local) *
                   Affine2::RotationDegrees(rt.localRotation) *
                   Affine2::Scale({rt.localScale.x, rt.localScale.y});
    if (rt.pixelSnapped) localToWorld = localToWorld.SnappedToPixels();
}

inline bool Contains(const UIVisitState& state, Vector2 screenPoint) {
    const Affine2& m = state.localToWorld;
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    return state.rect.Contains(m.Inverse().Apply(screenPoint));
}

inline Rect WorldBounds(const UIVisitState& state) {
    const Rect& r = state.rect;
    const Affine2& m = state.localToWorld;
    Vector2 c[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}),
                    m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.yMin()})};
    return Rect::BoundsOf(c);
}

inline Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// Calls visit(graphic, state) for every active and enabled graphic of the subtree in draw order;
/// `state` arrives with the rect and transform of the object's parent, and reaches `visit` with
/// the object's own. With `point`, subtrees clipped away from that screen point are skipped.
template <class F>
void VisitUITree(const GameObject& object, UIVisitState state, const Vector2* point, F& visit,
                 bool placed = false) {
    if (!object.activeSelf()) return;
    if (!placed) {
        Rect parentRect = state.rect;
        Affine2 parentToWorld = state.localToWorld;
        Place(object.rectTransform(), parentRect, parentToWorld, state.rect, state.localToWorld);
    }
    state.group = CanvasGroup::Apply(object, state.group);
    for (auto& c : object.components())
        if (auto* g = As<Graphic>(*c); g && g->enabled()) visit(*g, state);
    if (object.childCount() == 0) return;
    if (ClipsChildren(object)) {
        if (point && !Contains(state, *point)) return;
        Rect r = WorldBounds(state);
        state.clipRect = state.clipped ? Intersect(state.clipRect, r) : r;
        state.clipped = true;
    }
    for (int i = 0; i < object.childCount(); ++i)
        VisitUITree(object.GetChild(i), state, point, visit);
}

/// Walks every enabled root canvas of the scene in draw order.
template <class F>
void VisitScene(const Scene& scene, const Vector2* point, F& visit) {
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(scene)) {
        UIVisitState state;
        state.canvas = canvas;
        const GameObject& root = canvas->gameObject();
        // The groups above the canvas's object count too (a canvas need not be a root object).
        if (root.parent()) state.group = CanvasGroup::Combined(*root.parent());
        state.rect = root.rectTransform().rect();
        state.localToWorld = root.rectTransform().LocalToWorld();
        VisitUITree(root, state, point, visit, true);
    }
}

}  // namespace Engine::detail
