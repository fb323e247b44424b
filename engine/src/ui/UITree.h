#pragma once
// The walk of the interface tree shared by drawing and hit testing: root canvases in draw order,
// then each canvas's subtree depth first (an object's graphics, then its children in order), with
// the canvas-group state and the clipping of masks carried down.

#include <vector>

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
};

inline Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// Calls visit(graphic, state) for every active and enabled graphic of the subtree in draw order.
/// With `point`, subtrees clipped away from that screen point are skipped.
template <class F>
void VisitUITree(const GameObject& object, UIVisitState state, const Vector2* point, F& visit) {
    if (!object.activeSelf()) return;
    state.group = CanvasGroup::Apply(object, state.group);
    for (auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
            visit(*g, state);
    if (object.childCount() == 0) return;
    if (ClipsChildren(object)) {
        if (point &&
            !RectTransformUtility::RectangleContainsScreenPoint(object.rectTransform(), *point))
            return;
        Rect r = object.rectTransform().WorldRect();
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
        VisitUITree(root, state, point, visit);
    }
}

}  // namespace Engine::detail
