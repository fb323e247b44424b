#pragma once
// The root of an interface tree. A root canvas (one with no canvas above it) drives its own rect
// transform so that its world space is the screen: its rectangle covers the display in canvas
// units (display pixels / scaleFactor), its pivot sits at the screen centre and its local scale
// is the scale factor. It checks the display size in every frame's late step (and before the
// event system hit-tests), so it follows a resize by the next frame. A canvas under another canvas
// is a nested canvas: part of its parent's tree, neither fitted nor sorted on its own.
//
// Scale factor (reference resolution 1080 x 1920 by default), with s = display, r = reference:
//   Expand (default)    min(s.w / r.w, s.h / r.h): the whole reference area fits the display.
//   Shrink              max(s.w / r.w, s.h / r.h): the reference area covers the display.
//   MatchWidthOrHeight  2 ^ lerp(log2(s.w / r.w), log2(s.h / r.h), matchWidthOrHeight): 0 keeps
//                       the reference width on screen, 1 the reference height.
// With a referenceDpi the factor is at least display dpi / referenceDpi: a canvas unit never gets
// physically smaller than on the display the reference was drawn for, so on a small, dense screen
// touch targets and text keep a size a finger and an eye can use, and the canvas covers fewer
// units than the reference (the screens lay out for the room they get).
//
// Every enabled canvas also runs the interface's late step of the frame (Scene::AddLateStep):
// root canvases re-fit, then pending and changed layouts are rebuilt (LayoutRebuilder). The step
// runs once per frame however many canvases there are.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace Engine {

class Graphic;
class Scene;

enum class ScreenMatchMode { Expand, Shrink, MatchWidthOrHeight };

class Canvas : public Component {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    /// 0 = match width, 1 = match height (MatchWidthOrHeight only).
    float matchWidthOrHeight = 0.0f;
    /// Dots per inch of the display the reference resolution was drawn for; 0 leaves the scale to
    /// the match mode alone.
    float referenceDpi = 0.0f;
    /// Root canvases draw in ascending order: a higher order is drawn over (and takes input
    /// before) a lower one; equal orders keep the scene's root order.
    int sortingOrder = 0;

    /// Display pixels per canvas unit (as of the last fit).
    float scaleFactor() const { return scaleFactor_; }
    /// The scale factor these settings give for a display of the given size and density (a dpi of
    /// 0 or less leaves referenceDpi out).
    float ComputeScaleFactor(Vector2 displaySize, float dpi = 0.0f) const;
    /// No canvas above this one.
    bool isRootCanvas() const;
    /// The topmost canvas of this canvas's tree (itself for a root canvas).
    Canvas* rootCanvas() const;
    /// Fits a root canvas to the display now (a nested canvas is left as it is).
    void Refit();

    /// The first canvas from `object` up to the root, or null (the game's GetCanvas).
    static Canvas* Find(const GameObject& object);
    /// The enabled root canvases of the scene in draw order (lowest sortingOrder first).
    static std::vector<Canvas*> RootCanvasesInDrawOrder(const Scene& scene);
    /// The interface's late step, also run by the event system before it hit-tests: fits every
    /// enabled root canvas to the display, then rebuilds pending and changed layouts.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1.0f;
    int lateStepToken_ = 0;
};

/// One graphic to draw, in the order to draw it.
struct UIDrawItem {
    Graphic* graphic = nullptr;
    /// The root canvas it belongs to.
    const Canvas* canvas = nullptr;
    /// Graphic::EffectiveColor: colour, state tint and combined group alpha.
    Color color;
    /// Set when a Mask or RectMask2D above clips the graphic to `clipRect` (screen pixels, the
    /// intersection of every clipping rectangle above, axis-aligned).
    bool clipped = false;
    Rect clipRect;
    /// The graphic's RectTransform::rect() and LocalToWorld(), as of the walk: its quad's corners
    /// are localToWorld applied to the corners of rect.
    Rect rect;
    Affine2 localToWorld;
};

/// Every active and enabled graphic under the scene's enabled root canvases, in draw order: the
/// canvases by sortingOrder, each tree depth first with a parent before its children and earlier
/// siblings before later ones. Graphics whose alpha is 0 are included (they still take input); a
/// renderer may skip them. A renderer calls Canvas::ForceUpdateCanvases() first, so that what
/// changed after the late step (end-of-frame routines, destruction) is laid out too.
void CollectDrawItems(const Scene& scene, std::vector<UIDrawItem>& out);

}  // namespace Engine
