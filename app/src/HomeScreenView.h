#pragma once
// The home screen's look: the game's name over a small board in play, the player's star total,
// and the buttons: Play (to the bundles), Settings and More Games. It fits any height: the board
// shrinks on short displays (a phone lying down) and everything stays centred.
//
// Objects that tests and scripts look for by name: "MainScreen", "HomeTitle", "HomeStars",
// "HomePlay", "HomeSettings", "HomeMoreGames".

#include "engine/GameObject.h"
#include "progression/screens/MainScreen.h"

namespace Linkwell {

Hollowpine::Linkwell::MainScreen& BuildHomeScreen(Engine::GameObject& column);

}  // namespace Linkwell
