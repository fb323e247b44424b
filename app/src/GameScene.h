#pragma once
// The game's scene: every manager, screen and popup, built in the order their creation code needs.
//
//   1. the managers every other part registers with (BuildManagers: the event bus first, the save
//      manager, sound, localization, the event system) and the services (BuildServices)
//   2. the catalogue (assets/catalogue.json) and the game's settings (assets/game.json), and the
//      game manager that holds them and the player's progress
//   3. the screen and popup managers
//   4. one canvas: the game screen over the whole display, and the game's column (phone-shaped,
//      wider on a tablet, centred on wide displays; GameUIAreaController) with the home screen, the
//      bundle screen, the level list, the more-games screen and the top bar; the popups over all
//
// The top bar is created before the screen manager's first frame, when the bundle screen
// announces its first bundle, so the level list's header knows it.

#include <string>

namespace Engine {
class GameObject;
}

namespace Linkwell {

/// `language` is the --lang option (empty for the desktop's). Returns the game's canvas.
Engine::GameObject& BuildGameScene(const std::string& language, bool analyticsDebug);

}  // namespace Linkwell
