/*
 * Each frame moves the alpha of the button's canvas group towards full or disabled, depending on
 * whether the button is interactable, and reuses a group already on the object before adding one.
 */
#include "ButtonLook.h"

#include <algorithm>

#include "Theme.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Linkwell {

void ButtonLook::Awake() {
    button_ = GetComponent<Engine::Button>();
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    if (group == nullptr) group = &gameObject().AddComponent<Engine::CanvasGroup>();
    group_ = group;
}

float ButtonLook::Target() const {
    const Engine::Button* button = button_.Get();
    return button == nullptr || button->IsInteractable() ? 1.0f : Theme::DisabledAlpha;
}

void ButtonLook::Update() {
    Engine::CanvasGroup* group = group_.Get();
    if (group == nullptr) return;
    const float target = Target();
    if (!shown_ || fadeSeconds <= 0.0f) {
        // The first frame shows the state as it is: a screen does not open with a fade.
        group->alpha = target;
        shown_ = true;
        return;
    }
    // A full fade takes fadeSeconds whatever the frame rate: at 0.15 s, a frame of 0.05 s covers a
    // third of the range. Unscaled time keeps it going while the game's time is stopped, and min
    // and max below stop it exactly at the target.
    const float step =
        (1.0f - Theme::DisabledAlpha) * Engine::Time::unscaledDeltaTime() / fadeSeconds;
    group->alpha = group->alpha < target ? std::min(target, group->alpha + step)
                                         : std::max(target, group->alpha - step);
}

float ButtonLook::alpha() const {
    const Engine::CanvasGroup* group = group_.Get();
    return group ? group->alpha : 1.0f;
}

}  // namespace Linkwell
