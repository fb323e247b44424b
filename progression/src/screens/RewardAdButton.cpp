/*
 * Gives the player hints for watching a video. A click requests the video, and the reward callback
 * adds the hints and then opens the confirming popup.
 */
#include "progression/screens/RewardAdButton.h"

#include "framework/PopupManager.h"
#include "progression/GameManager.h"
#include "progression/screens/RewardedVideo.h"
#include "services/analytics/AnalyticsEvents.h"

namespace Hollowpine::Linkwell {

void RewardAdButton::Awake() {
    Engine::WeakRef<RewardAdButton> self(this);
    if (Engine::Button* button = Button())
        button->onClick.AddListener([self] {
            if (RewardAdButton* b = self.Get()) b->OnClick();
        });
}

void RewardAdButton::OnClick() {
    // The amount of the moment of the request: the reward arrives after the video.
    const int hints = hintsToReward;
    // Captures the amount alone and not the button, so the hints arrive even if the button has
    // been destroyed meanwhile.
    ShowRewardedVideo([hints] {
        ::Linkwell::Analytics::AnalyticsEvents::RewardedHint();
        if (GameManager* game = GameManager::Instance()) game->GiveHints(hints);
        if (PopupManager::Exists()) PopupManager::Instance()->Show("reward_ad_granted");
    });
}

}  // namespace Hollowpine::Linkwell
