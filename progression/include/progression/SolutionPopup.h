#pragma once
// The popup "solution": it lies over the game screen, clear but for a short note, while the board
// replays the level's solution (GameGrid::ShowSolution). The game manager opens it from the
// level-complete popup, only for a solved level. It closes by itself when the replay has run its
// course; a tap anywhere or the back key closes it sooner (cancelled). Either way the player's own
// board is back when it closes.

#include <optional>

#include "board/GameGrid.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"
#include "framework/Popup.h"

namespace Hollowpine::Linkwell {

class SolutionPopup : public Popup {
public:
    /// The board that shows the solution; set with the scene.
    Engine::WeakRef<GameGrid> gameGrid;

protected:
    void OnShowing(const std::optional<Data>& inData) override;
    void OnHiding() override;

private:
    Engine::Routine CloseSoon();
};

}  // namespace Hollowpine::Linkwell
