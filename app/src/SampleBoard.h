#pragma once
// A small board in play, drawn by the board's own cell views: four lines (one being drawn), a
// block and a hole. The gallery shows it, and the home screen wears it as the game's picture.
//
// Objects that tests look for by name: "SampleBoard", "Cell r_c" (row, column).

namespace Engine {
class GameObject;
}

namespace Linkwell {

/// The sample board's cells: 5 x 5.
inline constexpr int kSampleBoardSize = 5;

/// Builds the board under `parent`, anchored at its top-left corner, cells `cellSize` units.
Engine::GameObject& BuildSampleBoard(Engine::GameObject& parent, float cellSize);

}  // namespace Linkwell
