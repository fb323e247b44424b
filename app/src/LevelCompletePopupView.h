#pragma once
// The level-complete popup as the player sees it (the behaviour is LevelCompletePopup's): a card
// with the star over its outline, the header with the moves, the gift bar with the closed gift
// box and the count toward the next gift, and five buttons: Replay and Next, Level List and All
// Packs, Show Solution. A gift opens full screen over a dimmed backdrop. The back key sends
// "next_level"; a tap on the backdrop does nothing (the result stays until the player chooses).
//
// Once the popup has zoomed in it logs where its buttons are, for input scripts:
//   "Level complete popup buttons next=X,Y replay=X,Y list=X,Y bundles=X,Y solution=X,Y"
// in display pixels from the top-left corner ("next=none" after the last level of a pack).
//
// Objects that tests look for by name, under "LevelCompletePopup": "Star", "StarOutline",
// "MovesText", "GiftBar", "GiftBarFill", "GiftProgress", "GiftBox", "GiftAnimation",
// "NextButton", "ReplayButton", "LevelListButton", "BundlesButton", "ShowSolutionButton".

#include "engine/GameObject.h"
#include "progression/LevelCompletePopup.h"

namespace Linkwell {

/// Builds the popup on the popups' layer (a full-screen object of the screens' canvas).
Hollowpine::Linkwell::LevelCompletePopup& BuildLevelCompletePopup(Engine::GameObject& layer);

}  // namespace Linkwell
