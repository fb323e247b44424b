#pragma once
// Plays a sound of the catalogue when the button on its own scene object is clicked:
//
//     auto& button = object.AddComponent<Engine::Button>();
//     object.AddComponent<Hollowpine::ButtonSound>().soundId = "button-click";
//
// Without a sound manager in the scene a click is silent (no log line).

#include <string>

#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/SoundManager.h"

namespace Hollowpine {

class ButtonSound : public Engine::Component {
public:
    std::string soundId;

    /// Plays soundId when a sound manager is registered.
    void PlaySound();

    /// Listens to the button's clicks (a button added after this component is found at the
    /// first frame).
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Listen();

    Engine::WeakRef<Engine::Button> button_;
    int listenerToken_ = 0;
};

}  // namespace Hollowpine
