#pragma once
// The board screen of `linkwell --board FILE`: one level file on the board panel (BoardPanel.h:
// the three counters, undo, hint and reset, the "solved" banner), playable with mouse and touch,
// with no progress kept. Solving it plays the level-completed chime and sends
// "ActiveLevelCompleted" on the game's event bus. The back key quits (there is no screen to go
// back to).

#include <filesystem>

namespace Engine {
class GameObject;
}

namespace Linkwell {

/// Builds the screen in the current scene and returns its canvas. The level is set up on the
/// screen's first frame. Needs the managers of BuildManagers (sound, localization, event bus).
Engine::GameObject& BuildBoardScreen(const std::filesystem::path& levelFile);

}  // namespace Linkwell
