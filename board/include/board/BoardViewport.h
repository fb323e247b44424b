#pragma once
// How far a big board is zoomed in and where it is panned, for boards whose cells would be too
// small to touch when the whole board fits its place.
//
// Positions are in the space of the board's visible area: origin at its centre, y up, in the
// area's own units. The content is the cells at fit (zoom 1), centred at the origin; at zoom z
// and pan p a content point c shows at c * z + p. The pan is kept so that the zoomed cells
// always cover the visible area (or stay centred along a side where they are smaller).
//
// The viewport keeps a target (what the gestures asked for) and a shown state that eases towards
// it, so a double tap or a wheel turn glides; fingers on the board move the shown state at once.

#include "engine/Math.h"

namespace Hollowpine::Linkwell {

class BoardViewport {
public:
    /// The side of a comfortable touch target, as everywhere in the game's screens.
    static constexpr float kTouchTargetDp = 44.0f;
    /// A finger drawing slides from cell to neighbour and needs less than a tap does: a board
    /// zooms only when its cells at fit are smaller than half a touch target, 22 dp (the big
    /// boards on phones, and boards from 12 x 12 on the smallest displays).
    static constexpr float kZoomBelowShareOfTouchTarget = 0.5f;

    /// Zoomed in, the visible area still shows at least this many cells along its shorter side,
    /// so that the player keeps a sense of where the lines go.
    static constexpr float kLeastCellsInView = 7.0f;

    /// How far a board whose cells are `fitCell` at fit may zoom in: until a cell is a whole
    /// `touchTarget`, or the shorter side `viewSide` of the visible area shows only
    /// kLeastCellsInView cells, whichever comes first (all in the same units). 1, no zoom, for
    /// cells of half a touch target or more, and for sizes that are unknown.
    static float MaxZoom(float fitCell, float touchTarget, float viewSide);

    /// Sets the sizes up and goes back to fit at once.
    void Configure(Engine::Vector2 viewSize, Engine::Vector2 contentSize, float maxZoom);

    bool Zoomable() const { return maxZoom_ > 1.0f; }
    float MaxZoom() const { return maxZoom_; }
    float Zoom() const { return zoom_; }
    Engine::Vector2 Pan() const { return pan_; }
    float ShownZoom() const { return shownZoom_; }
    Engine::Vector2 ShownPan() const { return shownPan_; }
    /// The target is zoomed in beyond fit.
    bool ZoomedIn() const { return zoom_ > 1.0001f; }

    /// Multiplies the zoom by `factor` (kept within fit and the comfortable zoom), keeping the
    /// content under `point` where it is.
    void ZoomAround(float factor, Engine::Vector2 point);
    void PanBy(Engine::Vector2 delta);
    /// Fit when zoomed in; otherwise the comfortable zoom centred on the content under `point`.
    void Toggle(Engine::Vector2 point);
    /// The shown state takes the target at once (direct manipulation).
    void Snap();
    /// Eases the shown state towards the target; true while it still moves.
    bool Step(float seconds);

    /// The most the pan may be along each axis at a zoom.
    Engine::Vector2 PanLimit(float zoom) const;
    /// The content point shown under a view point (by the shown state).
    Engine::Vector2 ContentAt(Engine::Vector2 viewPoint) const;

private:
    void Clamp();

    Engine::Vector2 view_;
    Engine::Vector2 content_;
    float maxZoom_ = 1.0f;
    float zoom_ = 1.0f;
    Engine::Vector2 pan_;
    float shownZoom_ = 1.0f;
    Engine::Vector2 shownPan_;
};

}  // namespace Hollowpine::Linkwell
