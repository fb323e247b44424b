#pragma once
// The rewarded video that the reward button and the locked pack rows offer: the advertising
// controller shows one and calls `onReward` when the player has earned it; when none can be shown
// it tells the player why. Nothing else is asked of the controller.

#include <functional>

namespace Hollowpine::Linkwell {

void ShowRewardedVideo(std::function<void()> onReward);

}  // namespace Hollowpine::Linkwell
