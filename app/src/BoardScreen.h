#pragma once
// The board screen of `linkwell --board FILE`: one level file on the game's board with the three
// counters and undo, hint and reset buttons, playable with mouse and touch, laid out for every
// display from a small phone to a landscape desktop window (BoardScreenLayout). Solving it eases
// in a "solved" banner (taken down again when undo, reset or a new gesture unsolves the board),
// plays the level-completed chime, sends "ActiveLevelCompleted" on the game's event bus and logs
// "Board solved moves=M lines=L". The back key quits (there is no screen to go back to yet).
//
// Objects that tests and scripts look for by name: "Board", "Moves", "Lines", "Fill", "Undo",
// "Hint", "Reset", "Solved".

#include <filesystem>

namespace Engine {
class GameObject;
}

namespace Linkwell {

/// Builds the screen in the current scene and returns its canvas. The level is set up on the
/// screen's first frame. Needs the managers of BuildManagers (sound, localization, event bus).
Engine::GameObject& BuildBoardScreen(const std::filesystem::path& levelFile);

}  // namespace Linkwell
