#pragma once
// The room a screen has to lay itself out in, and a component that lays it out again whenever
// that room changes (a resized window, a turned device, another safe area).
//
// Screens of the game use one kind of root canvas (AddScreenCanvas): the 1080 x 1920 reference
// fitted to the display, but never physically smaller than on a 480 dpi phone, so touch targets
// and text keep a usable size on small displays; the canvas then has fewer units than the
// reference and the screen's layout makes do with them.

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Canvas.h"

namespace Linkwell {

struct ScreenRoom {
    /// The canvas's size in canvas units.
    Engine::Vector2 size;
    /// The safe area (no notch, no rounded corner, no system bar) in the canvas's local space:
    /// origin at the canvas's centre, y up.
    Engine::Rect safe;

    bool operator==(const ScreenRoom&) const = default;
};

/// The room the display gives a canvas now, computed from the display itself, so a layout made
/// in the frame of a resize already fits that frame.
ScreenRoom CurrentRoom(const Engine::Canvas& canvas);

/// Adds the root canvas of one of the game's screens.
Engine::Canvas& AddScreenCanvas(Engine::GameObject& object);

/// Calls `apply` with the room of the canvas above it whenever that room changes, checked every
/// frame; `Apply` lays out at once.
class Relayout : public Engine::Component {
public:
    std::function<void(const ScreenRoom&)> apply;

    void Apply();
    void Update() override;

private:
    ScreenRoom last_;
    bool applied_ = false;
};

}  // namespace Linkwell
