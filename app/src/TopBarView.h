#pragma once
// The top bar's look: a panel across the top of the display (behind a notch too) with, inside the
// game's column, the back button at the start, the header in the middle, and at the end the star
// total (outside play) or the settings button (during play), mirrored in right-to-left languages.
//
// Objects that tests and scripts look for by name: "TopBar", "TopBarBack", "TopBarHeader",
// "TopBarStars", "TopBarStarCount", "TopBarSettings".

#include "engine/GameObject.h"
#include "progression/screens/TopBar.h"

namespace Linkwell {

/// The bar's height below the safe area's top edge, in canvas units: the screens under it keep
/// this much room at their top.
inline constexpr float kTopBarHeight = 176.0f;

/// Builds the bar at the top of `frame` (the safe area of the game's column).
Hollowpine::Linkwell::TopBar& BuildTopBar(Engine::GameObject& frame);

}  // namespace Linkwell
