#pragma once
// A button that offers a rewarded video for hints: a watched video gives hintsToReward hints
// ("rewarded_hint"), which the hint label shows at once, and opens "reward_ad_granted".

#include "engine/Component.h"
#include "engine/ui/Button.h"

namespace Hollowpine::Linkwell {

class RewardAdButton : public Engine::Component {
public:
    /// Hints given per watched video.
    int hintsToReward = 3;

    /// The button on the same object.
    Engine::Button* Button() const { return GetComponent<Engine::Button>(); }

    void OnClick();

    /// Connects the button's click to OnClick.
    void Awake() override;
};

}  // namespace Hollowpine::Linkwell
