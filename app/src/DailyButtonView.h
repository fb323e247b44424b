#pragma once
// The home screen's way to the daily puzzle: a wide button "Daily puzzle" with the streak at its
// end (hidden while there is none), which opens today's board.

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace Linkwell {

Engine::Button& BuildDailyButton(Engine::GameObject& parent, float width);

}  // namespace Linkwell
