/*
 * Fades a back button in when the player leaves the home screen and out on the way back to it.
 * Start ties the tap to ScreenManager::Back and listens to OnSwitchingScreens, which supplies the
 * ids of both screens; OnDestroy ends the listening. A switch that does not involve home leaves
 * the button as it is.
 */
#include "framework/ScreenBackButton.h"

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "framework/FrameworkHooks.h"
#include "framework/ScreenManager.h"
#include "framework/UIAnimation.h"

namespace Hollowpine {

void ScreenBackButton::Start() {
    if (auto* button = GetComponent<Engine::Button>())
        button->onClick.AddListener([] {
            if (ScreenManager* screens = ScreenManager::Instance()) screens->Back();
        });
    Engine::CanvasGroup& group = CG();
    // ScreenManager::Show announces no switch for the first screen, so the button has to begin in
    // the hidden look that belongs to home.
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    ScreenManager* screens = ScreenManager::Instance();
    if (!screens) return;
    manager_ = screens;
    Engine::WeakRef<ScreenBackButton> self(this);
    switchingToken_ =
        screens->OnSwitchingScreens.AddListener([self](std::string from, std::string to) {
            if (ScreenBackButton* button = self.Get()) button->OnSwitchingScreens(from, to);
        });
}

void ScreenBackButton::OnDestroy() {
    // The manager may be destroyed before the button, and if Start found none the reference is
    // empty and the token is not used.
    if (ScreenManager* screens = manager_.Get())
        screens->OnSwitchingScreens.RemoveListener(switchingToken_);
}

void ScreenBackButton::OnSwitchingScreens(const std::string& from, const std::string& to) {
    // ScreenManager::Back hides the banner too, so HideBanner can be called twice for one return
    // from the game screen.
    if (from == gameScreenID) {
        FrameworkHooks::Current().HideBanner();
        Engine::Log::Info("Banner hidden");
    }
    ScreenManager* screens = manager_.Get();
    const std::string home = screens ? screens->HomeScreenId() : std::string("main");
    if (to == home)
        Fade(1.0f, 0.0f);
    else if (from == home)
        Fade(0.0f, 1.0f);
}

void ScreenBackButton::Fade(float from, float to) {
    Engine::CanvasGroup& group = CG();
    // A button that is fading out takes no more taps.
    group.interactable = to > 0.0f;
    group.blocksRaycasts = to > 0.0f;
    UIAnimation& fade = UIAnimation::Alpha(group, from, to, fadeDuration);
    fade.style = UIAnimation::Style::EaseOut;
    fade.startOnFirstFrame = true;
    fade.OnAnimationFinished = nullptr;
    fade.Play();
}

}  // namespace Hollowpine
