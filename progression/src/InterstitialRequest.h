#pragma once
// Where a level start asks for an interstitial advertisement. The advertising controller decides
// whether one is really shown, by its own time interval; until the controller is part of the game
// the request reaches no one (the game manager still logs "Inter showed" at every level start).

namespace Hollowpine::Linkwell {

void RequestInterstitial();

}  // namespace Hollowpine::Linkwell
