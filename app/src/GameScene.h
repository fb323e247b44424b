#pragma once
// The scene the command line asks for, the same on every backend: the board of a level file
// (--board), the gallery (--gallery), or the game; then a native dialog (--dialog).
//
// The game's scene: every manager, screen and popup, built in the order their creation code needs.
//
//   1. the managers every other part registers with (BuildManagers: the event bus first, the save
//      manager, sound, localization, the event system), the advertising controller, then the
//      screen and popup managers
//   2. one canvas: the game's column (phone-shaped, wider on a tablet, centred on wide displays;
//      GameUIAreaController) with the home screen, the bundle screen, the level list, the
//      more-games screen and the top bar, and under them the game screen over the whole display
//   3. the popups over everything: settings and the question about personalised ads (asked once,
//      at the first start), the messages of a locked pack and of a reward; then the game
//      (GameFlow.h): the game manager with the catalogue (assets/catalogue.json) and the game's
//      settings (assets/game.json), the level-complete popup and the hint store
//   4. the services (analytics and the desktop's dialogs), after the game manager, so that its
//      pause and focus notifications reach the analytics before the event files are flushed
//
// The top bar is created before the screen manager's first frame, when the bundle screen
// announces its first bundle, so the level list's header knows it. With a level chosen (--level
// PACK:N) the game starts it through the game manager once the home screen is up.

#include <optional>
#include <string>

#include "CommandLine.h"

namespace Linkwell {

/// False, with `error` naming the problem, when the chosen level is not in the catalogue.
bool BuildSceneOf(const CommandLine& commandLine, std::string& error);

/// The game's scene; `language` is the --lang option (empty for the desktop's). False, with
/// `error` naming the problem and nothing built, when the chosen level is not in the catalogue.
bool BuildGameScene(const std::string& language, bool analyticsDebug,
                    const std::optional<LevelChoice>& level, std::string& error);

}  // namespace Linkwell
