#pragma once
// Where everything of the board screen goes, for any room a display gives it (see ScreenRoom),
// as rectangles in the canvas's local space (origin at its centre, y up).
//
// Two arrangements, and the screen takes the one that gives the board the bigger cells:
// - upright: the level's name and the three counters at the top, the tools at the bottom within
//   reach of the thumb, the board between them with the banner's place just above it;
// - sideways (wide windows, phones lying down): the board at the left, as tall as the display
//   allows, and a column beside it with the name, the counters one under the other, the banner's
//   place and the tools.
// Either way the board's rectangle has the level's own shape (columns by rows of square cells),
// nothing overlaps, and the group is centred in the safe area. With level arrows (the game
// screen's previous and next buttons) the name's row is as tall as a button, with the previous
// button at its start and the next one at its end.

#include <array>

#include "engine/Math.h"

namespace Linkwell {

struct BoardScreenLayout {
    bool sideways = false;
    /// The panel behind the name and the counters.
    Engine::Rect headerPanel;
    Engine::Rect title;
    /// The previous and next buttons, when asked for (empty otherwise).
    Engine::Rect previous, next;
    /// Moves, lines, fill.
    std::array<Engine::Rect, 3> counters;
    Engine::Rect banner;
    /// The cells, exactly: columns x cellSize by rows x cellSize.
    Engine::Rect cells;
    float cellSize = 0.0f;
    /// Undo, hint, reset: the round buttons and their captions.
    std::array<Engine::Rect, 3> buttons;
    std::array<Engine::Rect, 3> captions;
};

/// `canvas` is the canvas's size and `safe` the room to lay out in (the safe area of ScreenRoom,
/// less anything kept free); a level of no rows or columns is laid out as one cell.
BoardScreenLayout LayOutBoardScreen(Engine::Vector2 canvas, Engine::Rect safe, int rows, int cols,
                                    bool levelArrows = false);

}  // namespace Linkwell
