#pragma once
// The on-screen back button: it goes back a screen, and fades in when the player leaves the home
// screen and out when they return to it (EaseOut, over fadeDuration). While faded out it lets
// taps through to what lies beneath it. Leaving the game screen also hides the banner.

#include <string>

#include "engine/WeakRef.h"
#include "framework/UIElementBehaviour.h"

namespace Hollowpine {

class ScreenManager;

class ScreenBackButton : public UIElementBehaviour {
public:
    float fadeDuration = 0.5f;
    std::string gameScreenID = "game";

    void Start() override;
    void OnDestroy() override;

private:
    void OnSwitchingScreens(const std::string& from, const std::string& to);
    void Fade(float from, float to);

    Engine::WeakRef<ScreenManager> manager_;
    int switchingToken_ = 0;
};

}  // namespace Hollowpine
