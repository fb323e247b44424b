#pragma once
// A button: a press followed by a release over the same button clicks it, which invokes onClick.
// It needs a graphic that takes input on its object or below it (the event system finds buttons
// through graphics). A button that is not interactable, or under a canvas group that is not
// interactable, ignores the pointer: it still catches it (what lies behind gets nothing) but
// never clicks.

#include "engine/Math.h"
#include "engine/WeakRef.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

class Graphic;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    Event<> onClick;
    bool interactable = true;
    /// The graphic the button tints; the graphic on the button's object when not set.
    WeakRef<Graphic> targetGraphic;

    /// Tints the target graphic (Graphic::stateTint) while pressed and while not interactable.
    bool tintTargetGraphic = true;
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    /// White: a button that cannot be pressed looks as the game colours it.
    Color disabledColor = Color::White();

    /// Interactable itself, active and enabled, and every canvas group above allows it.
    bool IsInteractable() const;
    /// A pointer that went down on the button is still down (and no drag took it over).
    bool isPressed() const { return pressCount_ > 0; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void ApplyTint();
    int pressCount_ = 0;
};

}  // namespace Engine
