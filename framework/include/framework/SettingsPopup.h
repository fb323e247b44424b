#pragma once
// The settings dialog: music and sound-effect switches on the sound manager, the line symbols
// switch on the display settings (symbols that tell lines apart without colour), the player's
// consent to personalised ads, and the version line "Version: <version> (<build number>)".
//
// Each switch is a SettingsButton (the whole row takes the tap) with an icon that shows its on or
// off picture and, optionally, a ToggleSlider that slides to match. The switches take effect at
// once and reach the save file with the next save. The consent row shows only when the game has
// ads to consent to (FrameworkHooks::AdConsent). Showing the popup reports "settings opened";
// hiding it reports "settings applied" with the two switches as the icons show them.

#include <string>

#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "engine/ui/Graphic.h"
#include "framework/Popup.h"
#include "framework/SettingsButton.h"
#include "framework/ToggleSlider.h"

namespace Tessera {

class SettingsPopup : public Hollowpine::Popup {
public:
    Engine::WeakRef<Hollowpine::SettingsButton> MusicBtn;
    Engine::WeakRef<Hollowpine::SettingsButton> SoundBtn;
    /// Sprite ids of the icons' pictures.
    std::string musicOn = "icon/music-on";
    std::string musicOff = "icon/music-off";
    std::string soundOn = "icon/sound-on";
    std::string soundOff = "icon/sound-off";
    Engine::WeakRef<Engine::Image> musicImg;
    Engine::WeakRef<Engine::Image> soundImg;
    Engine::WeakRef<Engine::Text> _versionText;

    /// The sliders that follow the two switches (optional).
    Engine::WeakRef<Hollowpine::ToggleSlider> musicSwitch;
    Engine::WeakRef<Hollowpine::ToggleSlider> soundSwitch;
    /// The line symbols switch and its slider (optional).
    Engine::WeakRef<Hollowpine::SettingsButton> LineSymbolsBtn;
    Engine::WeakRef<Hollowpine::ToggleSlider> lineSymbolsSwitch;
    /// The consent switch, its slider and its row (hidden when there is nothing to consent to).
    Engine::WeakRef<Hollowpine::SettingsButton> AdConsentBtn;
    Engine::WeakRef<Hollowpine::ToggleSlider> adConsentSwitch;
    Engine::WeakRef<Engine::GameObject> adConsentRow;

    void OnMusicValueChanged(bool isOn);
    void OnSoundEffectsValueChanged(bool isOn);
    void OnAdConsentValueChanged(bool isOn);
    void OnLineSymbolsValueChanged(bool isOn);

    /// "Version: 0.1.0 (22)"; without a build number "Version: 0.1.0".
    static std::string VersionLine(const std::string& version, const std::string& buildNumber);

    void Start() override;

protected:
    void OnShowing(const std::optional<Data>& inData) override;
    void OnHiding() override;

private:
    /// Sets every switch from the state it belongs to (the sound manager, the consent).
    void ShowCurrentState();
    void Follow(Hollowpine::ToggleSlider* slider, bool isOn);

    bool started_ = false;
};

}  // namespace Tessera
