/*
 * Works out a canvas's room directly from the display and runs a layout function again when that
 * room changes. The owner of a Relayout sets `apply` first and may call Apply for a layout at
 * once; Update then compares the room with the last one used. Without a canvas or a function both
 * do nothing, and Update tries again in the next frame.
 */
#include "ScreenRoom.h"

#include "Theme.h"
#include "engine/Application.h"
#include "engine/GameObject.h"

namespace Linkwell {

ScreenRoom CurrentRoom(const Engine::Canvas& canvas) {
    const Engine::Vector2 display{static_cast<float>(Engine::Screen::width()),
                                  static_cast<float>(Engine::Screen::height())};
    const float scale = canvas.ComputeScaleFactor(display, Engine::Screen::dpi());
    ScreenRoom room;
    room.size = display / scale;
    Engine::Rect safe = Engine::Screen::safeArea();
    // A display that reports no safe area is treated as safe all over.
    if (safe.width <= 0 || safe.height <= 0) safe = {0, 0, display.x, display.y};
    // Pixels from the corner become units from the centre: on a display 2000 high at scale 2, a
    // safe area starting at 100 starts at (100 - 1000) / 2 = -450.
    room.safe = {(safe.x - display.x * 0.5f) / scale, (safe.y - display.y * 0.5f) / scale,
                 safe.width / scale, safe.height / scale};
    return room;
}

Engine::Canvas& AddScreenCanvas(Engine::GameObject& object) {
    Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
    // Set before Refit, so that the fit already takes it into account.
    canvas.referenceDpi = Theme::ReferenceDpi;
    canvas.Refit();
    return canvas;
}

void Relayout::Apply() {
    const Engine::Canvas* canvas = Engine::Canvas::Find(gameObject());
    if (canvas == nullptr || !apply) return;
    last_ = CurrentRoom(*canvas);
    applied_ = true;
    apply(last_);
}

void Relayout::Update() {
    const Engine::Canvas* canvas = Engine::Canvas::Find(gameObject());
    if (canvas == nullptr || !apply) return;
    const ScreenRoom room = CurrentRoom(*canvas);
    // `applied_` makes the first layout happen even if the room equals the default value of
    // `last_`.
    if (applied_ && room == last_) return;
    // A minimised window has no room at all: keep the last layout.
    if (room.size.x <= 0 || room.size.y <= 0) return;
    Apply();
}

}  // namespace Linkwell
