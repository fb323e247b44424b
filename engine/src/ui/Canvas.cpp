/*
 * Fits root canvases to the screen and turns the scene's graphics into a list of draw items.
 * Enabled canvases sit in a static registry and each adds a late step to its scene, where one of
 * them refits the canvases and rebuilds pending layouts. CollectDrawItems then walks the UI tree
 * and copies out the colour, clipping and placement of each graphic visited.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "UITree.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

namespace {
// Enabled canvases, in the order they were enabled.
std::vector<WeakRef<Canvas>>& Registry() {
    static std::vector<WeakRef<Canvas>> canvases;
    return canvases;
}

void CollectRootCanvases(const GameObject& object, std::vector<Canvas*>& out) {
    if (!object.activeSelf()) return;
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        out.push_back(canvas);
        return;  // canvases below it are nested ones
    }
    for (int i = 0; i < object.childCount(); ++i)
        CollectRootCanvases(object.GetChild(i), out);
}
}  // namespace

float Canvas::ComputeScaleFactor(Vector2 display, float dpi) const {
    if (display.x <= 0 || display.y <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return 1.0f;
    float sx = display.x / referenceResolution.x;
    float sy = display.y / referenceResolution.y;
    float scale = 1.0f;
    // For a 1080x2400 display and a 1080x1920 reference, sx is 1 and sy is 1.25: Expand gives 1,
    // Shrink 1.25 and an even match about 1.118.
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            scale = std::min(sx, sy);
            break;
        case ScreenMatchMode::Shrink:
            scale = std::max(sx, sy);
            break;
        case ScreenMatchMode::MatchWidthOrHeight: {
            float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Blending the logarithms treats doubling and halving as equal and opposite: factors 2
            // and 0.5 meet at 1 halfway, where a plain average would give 1.25.
            scale = std::exp2(std::log2(sx) + (std::log2(sy) - std::log2(sx)) * t);
            break;
        }
    }
    // The density sets a lower bound only: with a reference of 160, a 320 dpi screen gets a scale
    // of at least 2.
    if (referenceDpi > 0 && dpi > 0 && std::isfinite(dpi))
        scale = std::max(scale, dpi / referenceDpi);
    return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

bool Canvas::isRootCanvas() const {
    // A disabled canvas above does not count, so this one then acts as the root.
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* top = this;
    // Goes on to the top and overwrites on each match, so the outermost enabled canvas wins.
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) top = c;
    return const_cast<Canvas*>(top);
}

Canvas* Canvas::Find(const GameObject& object) {
    return object.GetComponentInParent<Canvas>();
}

void Canvas::Refit() {
    if (!isRootCanvas()) return;
    Vector2 display{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (display.x <= 0 || display.y <= 0) return;  // a minimised window keeps the last fit
    scaleFactor_ = ComputeScaleFactor(display, Screen::dpi());
    RectTransform& rt = rectTransform();
    rt.anchorMin = {0.5f, 0.5f};
    rt.anchorMax = {0.5f, 0.5f};
    rt.pivot = {0.5f, 0.5f};
    // Size times scale gives the display again: at scale 1.25, 1080x2400 pixels become 864x1920
    // canvas units.
    rt.sizeDelta = display / scaleFactor_;
    rt.localScale = {scaleFactor_, scaleFactor_, 1.0f};
    rt.localRotation = 0.0f;
    rt.SetPosition(display * 0.5f);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> out;
    for (int i = 0; i < scene.rootCount(); ++i)
        CollectRootCanvases(scene.GetRoot(i), out);
    // The sort is stable, so canvases with equal sortingOrder keep their tree order.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (auto& ref : Registry())
        if (Canvas* c = ref.Get(); c && c->isActiveAndEnabled()) c->Refit();
    // Layout follows the refit because it depends on the new canvas sizes.
    LayoutRebuilder::RebuildPending();
}

void Canvas::Awake() {
    Refit();
}

void Canvas::OnEnable() {
    auto& reg = Registry();
    // Drops dead entries and any old one for this canvas, so it is listed once, at the end.
    reg.erase(std::remove_if(reg.begin(), reg.end(), [this](auto& r) { return !r || r == this; }),
              reg.end());
    reg.emplace_back(this);
    Refit();
    // Every canvas registers the step; only the first enabled canvas of the scene does the work,
    // so it runs once per frame.
    Scene* scene = &gameObject().scene();
    lateStepToken_ = scene->AddLateStep([this, scene] {
        for (auto& ref : Registry()) {
            Canvas* c = ref.Get();
            if (!c || !c->isActiveAndEnabled() || &c->gameObject().scene() != scene) continue;
            // With A enabled before B, both steps find A first: A's step does the work and B's
            // returns.
            if (c == this) ForceUpdateCanvases();
            return;
        }
    });
}

void Canvas::OnDisable() {
    auto& reg = Registry();
    reg.erase(std::remove_if(reg.begin(), reg.end(), [this](auto& r) { return !r || r == this; }),
              reg.end());
    // The step captures this canvas, so it must not outlive it. A token of 0 means none is
    // registered.
    if (lateStepToken_) gameObject().scene().RemoveLateStep(lateStepToken_);
    lateStepToken_ = 0;
}

void CollectDrawItems(const Scene& scene, std::vector<UIDrawItem>& out) {
    auto visit = [&out](Graphic& g, const detail::UIVisitState& state) {
        UIDrawItem item;
        item.graphic = &g;
        item.canvas = state.canvas;
        // The group fades alpha only: a colour alpha of 0.5 with a tint of 1 in a group of 0.5
        // gives 0.25.
        item.color = {g.color.r * g.stateTint.r, g.color.g * g.stateTint.g,
                      g.color.b * g.stateTint.b, g.color.a * g.stateTint.a * state.group.alpha};
        item.clipped = state.clipped;
        item.clipRect = state.clipRect;
        item.rect = state.rect;
        item.localToWorld = state.localToWorld;
        out.push_back(item);
    };
    detail::VisitScene(scene, nullptr, visit);
}

}  // namespace Engine
