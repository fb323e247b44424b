#pragma once
// Pieces every screen of the game is made of: the screen itself under the screen manager's
// canvas, with its transitions, and its opaque background.

#include <string>

#include "engine/GameObject.h"
#include "framework/Screen.h"

namespace Linkwell {

/// A screen with the id `id`, filling `canvas`, that comes and goes with an animation of `type`
/// over `duration` seconds (ease-out) both ways.
Hollowpine::Screen& MakeScreen(Engine::GameObject& canvas, const std::string& name,
                               const std::string& id, Hollowpine::TransitionInfo::Type type,
                               float duration);

/// A screen's opaque background: it reaches past the safe area to the display's edges, behind
/// the notch and the banner's room.
void ScreenBackground(Engine::GameObject& screen);

}  // namespace Linkwell
