#pragma once
// An on/off button that reports its state: releasing the pointer on it flips the state; pressing
// does nothing by itself (and under a canvas group that is not interactable, neither does
// releasing). SetState reports the state even when it did not change, so that a
// listener can set its look from it.

#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"
#include "framework/UIElementBehaviour.h"

namespace Hollowpine {

class SettingsButton : public UIElementBehaviour,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler {
public:
    bool IsOn = false;
    Engine::Event<bool> OnValueChanged;

    void SetState(bool on);

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
};

}  // namespace Hollowpine
