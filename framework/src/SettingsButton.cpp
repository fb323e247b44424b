#include "framework/SettingsButton.h"

#include "engine/ui/CanvasGroup.h"

namespace Hollowpine {

void SettingsButton::SetState(bool on) {
    IsOn = on;
    OnValueChanged.Invoke(on);
}

void SettingsButton::OnPointerDown(Engine::PointerEventData& /*eventData*/) {}

void SettingsButton::OnPointerUp(Engine::PointerEventData& /*eventData*/) {
    // Under a group that takes no input (a popup on its way out), it stays as it is.
    if (!Engine::CanvasGroup::EffectiveInteractable(gameObject())) return;
    SetState(!IsOn);
}

}  // namespace Hollowpine
