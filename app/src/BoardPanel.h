#pragma once
// The board with everything a player uses around it: the level's name, the three counters
// (moves, lines, fill), the board itself (the game's GameGrid with its cursor), the undo, hint and
// reset buttons with their captions, and the "solved" banner, laid out for every display from a
// small phone to a landscape desktop window (BoardScreenLayout). The board screen of `--board`
// and the game screen are both made of it.
//
// The panel follows the board: when the board sets a level up it takes the level's shape and lays
// itself out first, so the board's "Board layout ..." line says where the cells are; when the
// board is solved it logs "Board solved moves=M lines=L" and eases the banner in, and it takes the
// banner down again whenever undo, reset or a new gesture unsolves the board. Whoever owns the
// panel sets the level up and decides what a solve leads to.
//
// Objects that tests and scripts look for by name: "Board", "Container", "Moves", "Lines", "Fill",
// "Undo", "Hint", "Reset", "Solved", "Title", and with level arrows "Previous", "Next" and the
// hint button's "HintCount".

#include <functional>

#include "ScreenRoom.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Hollowpine::Linkwell {
class GameGrid;
}

namespace Linkwell {

struct BoardPanelOptions {
    /// The previous and next buttons beside the level's name, and a count on the hint button.
    bool levelArrows = false;
    /// Where the panel's root object lies in the canvas (origin at the canvas's centre, y up) for
    /// a room; the panel keeps within it. Unset: the root covers the whole canvas.
    std::function<Engine::Rect(const ScreenRoom&)> rootRect;
    /// Canvas units kept free at the top of the safe area (a bar drawn over the panel).
    float freeAtTop = 0.0f;
};

struct BoardPanelParts {
    Hollowpine::Linkwell::GameGrid* grid = nullptr;
    Engine::Text* title = nullptr;
    Engine::Button* undo = nullptr;
    Engine::Button* hint = nullptr;
    Engine::Button* reset = nullptr;
    /// With level arrows only.
    Engine::Button* previous = nullptr;
    Engine::Button* next = nullptr;
    Engine::Text* hintCount = nullptr;
};

/// Builds the panel's parts under `root` (which must lie on a screen canvas) and the component
/// that lays them out. Reset clears the board; undo is the board's own.
BoardPanelParts BuildBoardPanel(Engine::GameObject& root, const BoardPanelOptions& options = {});

}  // namespace Linkwell
