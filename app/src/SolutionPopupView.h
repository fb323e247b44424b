#pragma once
// The popup "solution" as the player sees it (the behaviour is SolutionPopup's): nothing over the
// board but a short note across the top bar, "Tap to skip"; a tap anywhere ends the replay.
//
// Objects that tests look for by name, under "SolutionPopup": "Backdrop", "Note".

#include "board/GameGrid.h"
#include "engine/GameObject.h"
#include "progression/SolutionPopup.h"

namespace Linkwell {

/// Builds the popup on the popups' layer, showing the solution on `grid`.
Hollowpine::Linkwell::SolutionPopup& BuildSolutionPopup(Engine::GameObject& layer,
                                                        Hollowpine::Linkwell::GameGrid& grid);

}  // namespace Linkwell
