#pragma once
// How a button of the game shows that it cannot be pressed: the whole button (background, icon and
// caption) fades to Theme::DisabledAlpha, and back when it can be pressed again. UiKit's buttons
// carry it, so every button of every screen looks disabled when it is.

#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace Linkwell {

class ButtonLook : public Engine::Component {
public:
    /// Seconds the fade takes.
    float fadeSeconds = 0.15f;

    void Awake() override;
    void Update() override;

    /// The alpha the button is drawn at now.
    float alpha() const;

private:
    float Target() const;
    Engine::WeakRef<Engine::Button> button_;
    Engine::WeakRef<Engine::CanvasGroup> group_;
    bool shown_ = false;
};

}  // namespace Linkwell
