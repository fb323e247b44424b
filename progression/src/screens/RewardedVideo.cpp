/*
 * Hands a rewarded video request to the ad controller; with no controller in the scene it logs a
 * warning and the reward callback never runs.
 */
#include "progression/screens/RewardedVideo.h"

#include <utility>

#include "framework/Logger.h"
#include "services/ads/ADSController.h"

namespace Hollowpine::Linkwell {

void ShowRewardedVideo(std::function<void()> onReward) {
    if (!ADSController::Exists()) {
        Logger::LogWarning("RewardedVideo", "No advertising controller in the scene");
        return;
    }
    ADSController::Instance()->ShowRewardedVideo(std::move(onReward), nullptr);
}

}  // namespace Hollowpine::Linkwell
