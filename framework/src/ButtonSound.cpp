/*
 * Plays a sound through SoundManager when the button on the same object is clicked.
 */
#include "framework/ButtonSound.h"

namespace Hollowpine {

void ButtonSound::Awake() {
    Listen();
}

void ButtonSound::Start() {
    Listen();
}

void ButtonSound::Listen() {
    // Awake and Start both come here: Start retries if Awake found no button, and a non-zero token
    // prevents a second listener.
    if (listenerToken_ != 0) return;
    Engine::Button* button = GetComponent<Engine::Button>();
    if (!button) return;
    button_ = button;
    listenerToken_ = button->onClick.AddListener([this] { PlaySound(); });
}

void ButtonSound::OnDestroy() {
    if (Engine::Button* button = button_.Get()) button->onClick.RemoveListener(listenerToken_);
    listenerToken_ = 0;
}

void ButtonSound::PlaySound() {
    if (!SoundManager::Exists()) return;
    if (SoundManager* manager = SoundManager::Instance()) manager->Play(soundId);
}

}  // namespace Hollowpine
