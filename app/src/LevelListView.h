#pragma once
// The level list's look: under the top bar, the pack's name and description, and the pack's
// levels as a grid of round-cornered buttons (as many columns as the width takes) in a
// virtualised scrolling list. A button shows its number and its look: locked (dimmed, with a
// lock), the next level to play (in the accent colour), completed (with the outline of the star
// it missed) or starred (with the star).
//
// Objects that tests and scripts look for by name: "LevelListScreen", "LevelPackName",
// "LevelPackDescription", "LevelList", "LevelListContent", "LevelButton" (each button),
// "LevelNumber", "LevelStar", "LevelMissedStar", "LevelLock".

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "progression/screens/LevelListScreen.h"

namespace Linkwell {

/// A level button's side and the gap between buttons, and the pack header's height, in canvas
/// units.
inline constexpr float kLevelButtonSide = 176.0f;
inline constexpr float kLevelButtonGap = 28.0f;
inline constexpr float kPackHeaderHeight = 190.0f;

Hollowpine::Linkwell::LevelListScreen& BuildLevelListScreen(Engine::GameObject& column);

}  // namespace Linkwell
