/*
 * Keeps a zoom and a pan for content centred in a view, in two copies: the target, which gestures
 * change, and the shown state, which Step eases towards it. Changes of the target pass through
 * Clamp or go back to fit, so the pan stays within PanLimit. A content point c appears in the view
 * at c * zoom + pan, with the origin at the centre. Configure comes first and resets both copies.
 */
#include "board/BoardViewport.h"

#include <algorithm>
#include <cmath>

namespace Hollowpine::Linkwell {

namespace {
/// The shown state closes this share of its gap every 1/60 s: a zoom settles in about 0.25 s.
constexpr float kEasePerFrame = 0.25f;
}  // namespace

// Returns how far a cell may grow: to a touch target, or less if too few cells would then fit the
// view. A fitCell of 20 below the threshold, with a touchTarget of 48 and a roomy view, gives 2.4.
float BoardViewport::MaxZoom(float fitCell, float touchTarget, float viewSide) {
    // The negated comparisons also catch NaN, for which any plain comparison is false.
    if (!(fitCell > 0.0f) || !(touchTarget > 0.0f) || !(viewSide > 0.0f) ||
        !std::isfinite(fitCell) || !std::isfinite(touchTarget) || !std::isfinite(viewSide))
        return 1.0f;
    if (fitCell >= kZoomBelowShareOfTouchTarget * touchTarget) return 1.0f;
    return std::max(1.0f, std::min(touchTarget, viewSide / kLeastCellsInView) / fitCell);
}

void BoardViewport::Configure(Engine::Vector2 viewSize, Engine::Vector2 contentSize,
                              float maxZoom) {
    view_ = viewSize;
    content_ = contentSize;
    maxZoom_ = std::isfinite(maxZoom) ? std::max(1.0f, maxZoom) : 1.0f;
    zoom_ = shownZoom_ = 1.0f;
    pan_ = shownPan_ = Engine::Vector2::Zero();
}

// Half of what sticks out, as the content is centred: 500 wide at zoom 2 in a view of 600 leaves
// 200 to each side. Content smaller than the view cannot pan.
Engine::Vector2 BoardViewport::PanLimit(float zoom) const {
    return {std::max(0.0f, (content_.x * zoom - view_.x) * 0.5f),
            std::max(0.0f, (content_.y * zoom - view_.y) * 0.5f)};
}

void BoardViewport::Clamp() {
    zoom_ = std::clamp(zoom_, 1.0f, maxZoom_);
    const Engine::Vector2 limit = PanLimit(zoom_);
    pan_.x = std::clamp(pan_.x, -limit.x, limit.x);
    pan_.y = std::clamp(pan_.y, -limit.y, limit.y);
}

void BoardViewport::ZoomAround(float factor, Engine::Vector2 point) {
    if (!Zoomable() || !(factor > 0.0f) || !std::isfinite(factor)) return;
    // Must be taken before zoom_ changes. From zoom 1 and pan 0, doubling around x = 100 gives
    // content 100 and pan 100 - 200 = -100, so that content stays at 100.
    const Engine::Vector2 content = (point - pan_) / zoom_;
    zoom_ = std::clamp(zoom_ * factor, 1.0f, maxZoom_);
    pan_ = point - content * zoom_;
    Clamp();
}

void BoardViewport::PanBy(Engine::Vector2 delta) {
    if (!Zoomable() || !std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    pan_ += delta;
    Clamp();
}

void BoardViewport::Toggle(Engine::Vector2 point) {
    if (!Zoomable()) return;
    if (ZoomedIn()) {
        zoom_ = 1.0f;
        pan_ = Engine::Vector2::Zero();
        return;
    }
    // The tapped cell comes to where it was tapped, as far as the edges allow.
    ZoomAround(maxZoom_ / zoom_, point);
}

void BoardViewport::Snap() {
    shownZoom_ = zoom_;
    shownPan_ = pan_;
}

bool BoardViewport::Step(float seconds) {
    if (shownZoom_ == zoom_ && shownPan_ == pan_) return false;
    // Makes the easing independent of the frame rate: one step of 1/30 s closes 1 - 0.75 * 0.75 =
    // 0.4375 of the gap, the same as two steps of 1/60 s.
    const float share = 1.0f - std::pow(1.0f - kEasePerFrame, std::max(seconds, 0.0f) * 60.0f);
    shownZoom_ += (zoom_ - shownZoom_) * share;
    shownPan_ += (pan_ - shownPan_) * share;
    // Close enough to stop: well under a pixel of the board.
    if (std::abs(shownZoom_ - zoom_) < 1e-4f && Engine::Vector2::Distance(shownPan_, pan_) < 0.05f)
        Snap();
    return true;
}

// Undoes the shown state, not the target, so the answer matches what is on the display during an
// easing.
Engine::Vector2 BoardViewport::ContentAt(Engine::Vector2 viewPoint) const {
    return (viewPoint - shownPan_) / shownZoom_;
}

}  // namespace Hollowpine::Linkwell
