/*
 * Tints a graphic to show the button's state and passes clicks on to onClick while the button is
 * interactable. Pointer events change the press count and the tint at once; Update repeats the
 * tint because a canvas group can change the state without any event.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::Start() {
    // A graphic added after the button is found here.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::Update() {
    ApplyTint();
}

void Button::OnDisable() {
    // Presses held now must not carry over to the next time the button is enabled.
    pressCount_ = 0;
    if (Graphic* g = targetGraphic.Get(); g && tintTargetGraphic) g->stateTint = normalColor;
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g || !tintTargetGraphic) return;
    if (!IsInteractable())
        g->stateTint = disabledColor;
    else
        g->stateTint = isPressed() ? pressedColor : normalColor;
}

void Button::OnPointerDown(PointerEventData& /*eventData*/) {
    ++pressCount_;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData& /*eventData*/) {
    // An up event may arrive after OnDisable has cleared the count, which must not go below zero.
    if (pressCount_ > 0) --pressCount_;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace Engine
