#pragma once
// What an input script's press and path commands aim at, in display pixels from the top-left
// corner: an object by name (the `nth` active one, depth first, that takes input; without any
// that does, the first active one), and a cell of the board on screen.
// `takesInput`, when given, says whether the object found takes input (false for the first
// active one while it is still fading in).

#include <optional>
#include <string>

#include "engine/Math.h"

namespace Linkwell {

std::optional<Engine::Vector2> LocateObject(const std::string& name, int nth = 1,
                                            bool* takesInput = nullptr);
std::optional<Engine::Vector2> LocateBoardCell(int row, int col);
/// The board shows that cell (a zoomed-in board may have it out of view).
bool BoardCellInView(int row, int col);
/// The loader is up: the game is waiting for work off the main thread.
bool GameShowsLoader();

}  // namespace Linkwell
