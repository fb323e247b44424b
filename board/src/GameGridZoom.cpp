// Zooming and panning a board too big to touch at fit: pinch, two-finger pan, double tap, the
// mouse wheel, and the board following a line drawn to its visible edge.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/GameGrid.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace Hollowpine::Linkwell {

namespace {
/// A wheel notch zooms by this factor.
constexpr float kWheelStep = 1.25f;
/// The edge band, in touch targets, where a line being drawn pans the board along ...
constexpr float kEdgeBand = 0.75f;
/// ... by up to this many cells a second, deeper in the band faster.
constexpr float kScrollCellsPerSecond = 10.0f;
}  // namespace

void GameGrid::SetFitScale(float fitScale) {
    fitScale_ = fitScale > 0.0f && std::isfinite(fitScale) ? fitScale : 0.0f;
    ConfigureViewport();
}

void GameGrid::ForgetGestures() {
    gesture_ = Gesture::None;
    fingers_.clear();
    pinchFrom_.clear();
    heldPath_.clear();
    heldTap_.reset();
}

void GameGrid::ConfigureViewport() {
    Engine::GameObject* container = gridContainer.Get();
    ForgetGestures();
    zoomMoving_ = false;
    if (container == nullptr || fitScale_ <= 0.0f) {
        viewport_.Configure({}, {}, 1.0f);
        return;
    }
    const Engine::RectTransform& own = gameObject().rectTransform();
    const Engine::Rect view = own.rect();
    const float pixelsPerUnit = Engine::Vector2::Distance(own.TransformPoint({0.0f, 0.0f}),
                                                          own.TransformPoint({1.0f, 0.0f}));
    const float dpi = Engine::Screen::dpi();
    touchTarget_ = pixelsPerUnit > 0.0f && dpi > 0.0f
                       ? BoardViewport::kTouchTargetDp * dpi / 160.0f / pixelsPerUnit
                       : 0.0f;
    const Engine::Rect cells = container->rectTransform().rect();
    const float maxZoom =
        model_.Rows() > 0 ? BoardViewport::MaxZoom(model_.Layout().cellSize * fitScale_,
                                                   touchTarget_, std::min(view.width, view.height))
                          : 1.0f;
    viewport_.Configure({view.width, view.height},
                        {cells.width * fitScale_, cells.height * fitScale_}, maxZoom);
    // Zoomed-in cells reach past the board's place: they are cut at its edges, which also tells
    // the player there is more board. A board that never zooms is left exactly as it was.
    if (viewport_.Zoomable() && !gameObject().GetComponent<Engine::RectMask2D>())
        gameObject().AddComponent<Engine::RectMask2D>();
    if (auto* mask = gameObject().GetComponent<Engine::RectMask2D>())
        mask->SetEnabled(viewport_.Zoomable());
    ApplyViewport();
}

void GameGrid::ApplyViewport() {
    Engine::GameObject* container = gridContainer.Get();
    if (container == nullptr || fitScale_ <= 0.0f) return;
    Engine::RectTransform& rect = container->rectTransform();
    const float scale = fitScale_ * viewport_.ShownZoom();
    rect.localScale = Engine::Vector3(scale, scale, 1.0f);
    rect.anchoredPosition = viewport_.ShownPan();
    ShowEdges();
}

void GameGrid::ShowEdges() {
    if (!viewport_.Zoomable()) {
        for (auto& edge : edges_)
            if (Engine::GameObject* o = edge.Get()) o->SetActive(false);
        return;
    }
    // Left, right, bottom, top: a dark strip along each edge past which more board lies.
    constexpr float kShade = 0.45f, kStripOfTouchTarget = 0.12f;
    static constexpr Engine::Vector2 kMin[4] = {{0, 0}, {1, 0}, {0, 0}, {0, 1}};
    static constexpr Engine::Vector2 kMax[4] = {{0, 1}, {1, 1}, {1, 0}, {1, 1}};
    const float strip = std::max(2.0f, kStripOfTouchTarget * touchTarget_);
    const Engine::Vector2 limit = viewport_.PanLimit(viewport_.ShownZoom());
    const Engine::Vector2 pan = viewport_.ShownPan();
    const bool more[4] = {pan.x<limit.x - 0.5f, pan.x> - limit.x + 0.5f,
                          pan.y<limit.y - 0.5f, pan.y> - limit.y + 0.5f};
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject* edge = edges_[i].Get();
        if (edge == nullptr) {
            if (!more[i]) continue;
            edge = &Engine::GameObject::Create("BoardEdge", &gameObject());
            Engine::Image& shade = edge->AddComponent<Engine::Image>();
            shade.color = Engine::Color(0.0f, 0.0f, 0.0f, kShade);
            shade.raycastTarget = false;
            edges_[i] = edge;
        }
        Engine::RectTransform& r = edge->rectTransform();
        r.anchorMin = kMin[i];
        r.anchorMax = kMax[i];
        r.pivot = kMin[i];
        r.anchoredPosition = Engine::Vector2::Zero();
        r.sizeDelta = {i < 2 ? strip : 0.0f, i < 2 ? 0.0f : strip};
        edge->SetActive(more[i]);
        // Over the cells and the cursor.
        edge->SetAsLastSibling();
    }
}

Engine::Vector2 GameGrid::ToView(Engine::Vector2 screenPosition) const {
    const Engine::RectTransform& rect = gameObject().rectTransform();
    const Engine::Rect own = rect.rect();
    // The viewport's origin is the rectangle's centre, whatever the pivot.
    return rect.InverseTransformPoint(screenPosition) - own.center();
}

Engine::Vector2 GameGrid::ClampToView(Engine::Vector2 screenPosition) const {
    if (!viewport_.ZoomedIn()) return screenPosition;
    const Engine::Rect r = gameObject().rectTransform().WorldRect();
    // Half a pixel inside, so the point is over a cell that shows.
    return {
        std::clamp(screenPosition.x, r.xMin() + 0.5f, std::max(r.xMin() + 0.5f, r.xMax() - 0.5f)),
        std::clamp(screenPosition.y, r.yMin() + 0.5f, std::max(r.yMin() + 0.5f, r.yMax() - 0.5f))};
}

void GameGrid::ZoomDown(Engine::PointerEventData& eventData) {
    const int id = eventData.pointerId;
    fingers_[id] = eventData.position;
    switch (gesture_) {
        case Gesture::None:
            gesture_ = Gesture::Waiting;
            drawPointer_ = id;
            heldPath_.assign(1, eventData.position);
            heldSeconds_ = 0.0f;
            break;
        case Gesture::Waiting:
            // A second finger in time: the two pinch and pan, and the first draws nothing.
            gesture_ = Gesture::Pinch;
            heldPath_.clear();
            PlayHeldTap();
            viewport_.Snap();
            pinchFrom_ = fingers_;
            break;
        case Gesture::Drawing:
        case Gesture::Pinch:
            // A finger more while drawing or pinching changes nothing.
            break;
    }
}

void GameGrid::ZoomDrag(Engine::PointerEventData& eventData) {
    const int id = eventData.pointerId;
    const auto known = fingers_.find(id);
    if (known == fingers_.end()) return;
    known->second = eventData.position;
    switch (gesture_) {
        case Gesture::Waiting:
            if (id == drawPointer_) heldPath_.push_back(eventData.position);
            break;
        case Gesture::Drawing:
            if (id != drawPointer_) break;
            model_.OnDrag(id, GetCellPos(ClampToView(eventData.position)));
            PositionCursor(ClampToView(eventData.position));
            break;
        case Gesture::Pinch:
            // Taken once a frame (PinchStep), both fingers together: one at a time, the zoom
            // would swing between the two and catch on its limits.
            break;
        case Gesture::None:
            break;
    }
}

void GameGrid::ZoomUp(Engine::PointerEventData& eventData) {
    const int id = eventData.pointerId;
    if (fingers_.erase(id) == 0) {
        // A finger from before the board was laid out again: a line it draws still ends.
        model_.OnPointerUp(id);
        return;
    }
    switch (gesture_) {
        case Gesture::Waiting: {
            if (id != drawPointer_) break;
            gesture_ = Gesture::None;
            const Engine::Vector2 at = eventData.position;
            const bool stayed = GetCellPos(heldPath_.front()) == GetCellPos(at);
            if (!stayed) {
                // A quick stroke to another cell: a short line, at once.
                PlayHeldTap();
                StartDrawing();
                model_.OnPointerUp(id);
                break;
            }
            const bool second =
                heldTap_ && heldTapSeconds_ <= kDoubleTapSeconds &&
                Engine::Vector2::Distance(ToView(*heldTap_), ToView(at)) <= touchTarget_;
            if (second) {
                heldTap_.reset();
                viewport_.Toggle(ToView(at));
                zoomMoving_ = true;
            } else {
                PlayHeldTap();
                heldTap_ = at;
                heldTapSeconds_ = 0.0f;
            }
            heldPath_.clear();
            break;
        }
        case Gesture::Drawing:
            if (id != drawPointer_) break;
            model_.OnPointerUp(id);
            gesture_ = Gesture::None;
            break;
        case Gesture::Pinch:
            if (PinchStep()) zoomMoving_ = true;
            pinchFrom_ = fingers_;
            if (fingers_.empty()) gesture_ = Gesture::None;
            break;
        case Gesture::None:
            break;
    }
}

void GameGrid::OnScroll(Engine::PointerEventData& eventData) {
    if (replay_ || !viewport_.Zoomable() || gesture_ != Gesture::None) return;
    const float notches = std::clamp(eventData.scrollDelta.y, -10.0f, 10.0f);
    if (notches == 0.0f || !std::isfinite(notches)) return;
    viewport_.ZoomAround(std::pow(kWheelStep, notches), ToView(eventData.position));
    zoomMoving_ = true;
}

bool GameGrid::PinchStep() {
    // The first two fingers, where they were at the last step and where they are now.
    std::vector<std::pair<Engine::Vector2, Engine::Vector2>> moved;
    for (const auto& [id, now] : fingers_) {
        const auto was = pinchFrom_.find(id);
        if (was != pinchFrom_.end()) moved.emplace_back(ToView(was->second), ToView(now));
        if (moved.size() == 2) break;
    }
    pinchFrom_ = fingers_;
    if (moved.empty()) return false;
    const float zoom = viewport_.Zoom();
    const Engine::Vector2 pan = viewport_.Pan();
    if (moved.size() == 1) {
        viewport_.PanBy(moved[0].second - moved[0].first);
    } else {
        const auto [a0, a1] = moved[0];
        const auto [b0, b1] = moved[1];
        const Engine::Vector2 middleBefore = (a0 + b0) * 0.5f, middleNow = (a1 + b1) * 0.5f;
        const float spanBefore = Engine::Vector2::Distance(a0, b0);
        const float spanNow = Engine::Vector2::Distance(a1, b1);
        viewport_.PanBy(middleNow - middleBefore);
        if (spanBefore > 1.0f && spanNow > 1.0f)
            viewport_.ZoomAround(spanNow / spanBefore, middleNow);
    }
    if (viewport_.Zoom() == zoom && viewport_.Pan() == pan) return false;
    viewport_.Snap();
    ApplyViewport();
    return true;
}

void GameGrid::StartDrawing() {
    if (heldPath_.empty()) return;
    gesture_ = Gesture::Drawing;
    model_.OnPointerDown(drawPointer_, GetCellPos(heldPath_.front()));
    for (size_t i = 1; i < heldPath_.size(); ++i)
        model_.OnDrag(drawPointer_, GetCellPos(ClampToView(heldPath_[i])));
    if (model_.IsPointerActive() && model_.ActivePointerId() == drawPointer_)
        PositionCursor(ClampToView(heldPath_.back()));
    heldPath_.clear();
}

void GameGrid::PlayHeldTap() {
    if (!heldTap_) return;
    const Engine::Vector2 at = *heldTap_;
    heldTap_.reset();
    model_.OnPointerDown(drawPointer_, GetCellPos(at));
    model_.OnPointerUp(drawPointer_);
}

void GameGrid::ZoomUpdate(float seconds) {
    if (!viewport_.Zoomable()) return;
    if (heldTap_) {
        heldTapSeconds_ += seconds;
        if (heldTapSeconds_ > kDoubleTapSeconds && gesture_ != Gesture::Waiting) PlayHeldTap();
    }
    if (gesture_ == Gesture::Waiting) {
        heldSeconds_ += seconds;
        if (heldSeconds_ >= kSecondFingerSeconds) {
            PlayHeldTap();
            StartDrawing();
        }
    }
    bool moved = gesture_ == Gesture::Drawing && AutoScroll(seconds);
    moved = (gesture_ == Gesture::Pinch && PinchStep()) || moved;
    if (viewport_.Step(seconds)) {
        ApplyViewport();
        moved = true;
    }
    if (moved || gesture_ == Gesture::Pinch) {
        zoomMoving_ = zoomMoving_ || moved;
        return;
    }
    if (!zoomMoving_) return;
    // The board stands still again: where the cells are now.
    zoomMoving_ = false;
    char zoom[32];
    std::snprintf(zoom, sizeof zoom, "%.2f", static_cast<double>(viewport_.Zoom()));
    Engine::Log::Info(std::string("Board zoom zoom=") + zoom + CellsOnScreen());
}

bool GameGrid::AutoScroll(float seconds) {
    const auto finger = fingers_.find(drawPointer_);
    // Only a line being drawn pulls the board along; a finger on an empty cell leaves it be.
    if (finger == fingers_.end() || !viewport_.ZoomedIn() || !model_.IsPointerActive() ||
        model_.ActivePlacedLine() == nullptr)
        return false;
    const Engine::Rect own = gameObject().rectTransform().rect();
    const Engine::Vector2 half{own.width * 0.5f, own.height * 0.5f};
    const Engine::Vector2 at = ToView(finger->second);
    const float band = kEdgeBand * touchTarget_;
    if (!(band > 0.0f)) return false;
    const float speed =
        kScrollCellsPerSecond * model_.Layout().cellSize * fitScale_ * viewport_.Zoom();
    // How deep into the band along one axis: -1 at the low edge, +1 at the high edge.
    auto depth = [band](float p, float h) {
        if (p > h - band) return std::min(1.0f, (p - (h - band)) / band);
        if (p < -h + band) return std::max(-1.0f, (p - (-h + band)) / band);
        return 0.0f;
    };
    const Engine::Vector2 push{depth(at.x, half.x), depth(at.y, half.y)};
    if (push == Engine::Vector2::Zero()) return false;
    const Engine::Vector2 before = viewport_.Pan();
    // The cells move away from the edge the finger is at, showing what lies beyond it.
    viewport_.PanBy(push * (-speed * seconds));
    if (viewport_.Pan() == before) return false;
    viewport_.Snap();
    ApplyViewport();
    // The finger now lies over another part of the board: the line follows it there.
    model_.OnDrag(drawPointer_, GetCellPos(ClampToView(finger->second)));
    PositionCursor(ClampToView(finger->second));
    return true;
}

}  // namespace Hollowpine::Linkwell
