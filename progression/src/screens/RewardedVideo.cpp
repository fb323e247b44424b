#include "progression/screens/RewardedVideo.h"

#include "framework/Logger.h"

namespace Hollowpine::Linkwell {

void ShowRewardedVideo(std::function<void()> onReward) {
    (void)onReward;
    Logger::LogWarning("RewardedVideo", "No advertising controller in the scene");
}

}  // namespace Hollowpine::Linkwell
