#include "InterstitialRequest.h"

namespace Hollowpine::Linkwell {

void RequestInterstitial() {
    // The advertising controller's ShowInter() goes here once the controller is in the game.
}

}  // namespace Hollowpine::Linkwell
