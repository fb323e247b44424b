#pragma once
// The game screen "game": the board panel (BoardPanel.h) with the previous and next buttons beside
// the title and the hints left on the hint button, all three driven by the game manager, which
// also sets each level up on its board. The title shows "Level N" (translated) for every level
// started, or, under the game's top bar (which shows "Level N"), the pack's name; the board then
// keeps clear of the bar. The screen keeps the bottom strip of the banner advertisement free.

#include "BoardPanel.h"
#include "engine/GameObject.h"
#include "framework/Screen.h"

namespace Linkwell {

struct GameScreenParts {
    Hollowpine::Screen* screen = nullptr;
    BoardPanelParts board;
};

/// Builds the screen on the screen manager's canvas. Its buttons call the game manager
/// (GameManager::Instance()), which must be created with these parts.
GameScreenParts BuildGameScreen(Engine::GameObject& canvas, bool underTopBar = false);

}  // namespace Linkwell
