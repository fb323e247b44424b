/*
 * Connects the settings buttons to the places that hold their values: SoundManager,
 * DisplaySettings and the ad consent in FrameworkHooks. ShowCurrentState puts the stored values
 * into the buttons, whose OnValueChanged event leads to the handlers here; these move the sliders,
 * change the images and pass the value on. A tap takes the same path. When the popup hides, the
 * music and sound states are reported to the hooks.
 */
#include "framework/SettingsPopup.h"

#include "engine/Application.h"
#include "framework/DisplaySettings.h"
#include "framework/FrameworkHooks.h"
#include "framework/SoundManager.h"

namespace Tessera {

using Hollowpine::FrameworkHooks;
using Hollowpine::SoundManager;
using Hollowpine::SoundType;

std::string SettingsPopup::VersionLine(const std::string& version, const std::string& buildNumber) {
    if (buildNumber.empty()) return "Version: " + version;
    return "Version: " + version + " (" + buildNumber + ")";
}

void SettingsPopup::Start() {
    // The listeners hold the popup weakly and do nothing if a button raises its event after the
    // popup is gone.
    Engine::WeakRef<SettingsPopup> self(this);
    if (auto* music = MusicBtn.Get())
        music->OnValueChanged.AddListener([self](bool on) {
            if (SettingsPopup* popup = self.Get()) popup->OnMusicValueChanged(on);
        });
    if (auto* sound = SoundBtn.Get())
        sound->OnValueChanged.AddListener([self](bool on) {
            if (SettingsPopup* popup = self.Get()) popup->OnSoundEffectsValueChanged(on);
        });
    if (auto* symbols = LineSymbolsBtn.Get())
        symbols->OnValueChanged.AddListener([self](bool on) {
            if (SettingsPopup* popup = self.Get()) popup->OnLineSymbolsValueChanged(on);
        });
    if (auto* consent = AdConsentBtn.Get())
        consent->OnValueChanged.AddListener([self](bool on) {
            if (SettingsPopup* popup = self.Get()) popup->OnAdConsentValueChanged(on);
        });
    if (Engine::Text* version = _versionText.Get())
        version->text =
            VersionLine(Engine::Application::version(), FrameworkHooks::Current().BuildNumber());
    // Has to come after the listeners are added, since the images and sliders are set by the
    // events that SetState raises.
    ShowCurrentState();
    // Set last, so that during the first pass Follow places the sliders without animation.
    started_ = true;
}

void SettingsPopup::ShowCurrentState() {
    // The switches live in the sound manager; setting the buttons from it changes only the look.
    if (SoundManager::Exists()) {
        SoundManager* sound = SoundManager::Instance();
        // The event raised here runs the handler, which writes the same value back to the manager.
        if (auto* music = MusicBtn.Get()) music->SetState(sound->IsMusicOn());
        if (auto* effects = SoundBtn.Get()) effects->SetState(sound->IsSoundEffectsOn());
    }
    if (Hollowpine::DisplaySettings::Exists())
        if (auto* symbols = LineSymbolsBtn.Get())
            symbols->SetState(Hollowpine::DisplaySettings::Instance()->LineSymbols());
    std::optional<bool> consent = FrameworkHooks::Current().AdConsent();
    // No value means there is no consent choice to offer: the row is hidden and the button keeps
    // its state.
    if (Engine::GameObject* row = adConsentRow.Get()) row->SetActive(consent.has_value());
    if (consent)
        if (auto* button = AdConsentBtn.Get()) button->SetState(*consent);
}

void SettingsPopup::Follow(Hollowpine::ToggleSlider* slider, bool isOn) {
    if (!slider) return;
    // Until the popup has been drawn once, the slider starts where it belongs.
    slider->defaultIsOn = isOn;
    // After the first pass a slider that already agrees is left alone, so refreshing an unchanged
    // setting starts no animation.
    if (!started_)
        slider->SetToggle(isOn, false);
    else if (slider->IsOn != isOn)
        slider->SetToggle(isOn, true);
}

void SettingsPopup::OnMusicValueChanged(bool isOn) {
    // OnHiding reads this sprite back to tell whether music is on, so a change to how the image is
    // set also changes that report.
    if (Engine::Image* image = musicImg.Get()) image->sprite = isOn ? musicOn : musicOff;
    Follow(musicSwitch.Get(), isOn);
    if (SoundManager::Exists()) SoundManager::Instance()->SetSoundTypeOnOff(SoundType::Music, isOn);
}

void SettingsPopup::OnSoundEffectsValueChanged(bool isOn) {
    if (Engine::Image* image = soundImg.Get()) image->sprite = isOn ? soundOn : soundOff;
    Follow(soundSwitch.Get(), isOn);
    if (SoundManager::Exists())
        SoundManager::Instance()->SetSoundTypeOnOff(SoundType::SoundEffect, isOn);
}

void SettingsPopup::OnAdConsentValueChanged(bool isOn) {
    Follow(adConsentSwitch.Get(), isOn);
    FrameworkHooks& hooks = FrameworkHooks::Current();
    // An empty optional differs from both true and false, so a first choice is passed on, while a
    // refresh with the stored value is not.
    if (hooks.AdConsent() != isOn) hooks.SetAdConsent(isOn);
}

void SettingsPopup::OnLineSymbolsValueChanged(bool isOn) {
    Follow(lineSymbolsSwitch.Get(), isOn);
    if (Hollowpine::DisplaySettings::Exists())
        Hollowpine::DisplaySettings::Instance()->SetLineSymbols(isOn);
}

// On the first opening Start may not have run yet; the listeners are then missing, and Start
// itself brings the buttons up to date.
void SettingsPopup::OnShowing(const std::optional<Data>& /*inData*/) {
    FrameworkHooks::Current().SettingsOpened();
    // The sound may have been switched elsewhere since the popup was last open.
    if (started_) ShowCurrentState();
}

void SettingsPopup::OnHiding() {
    // The base method takes the popup off the manager's stack. Without it the back key would keep
    // going to this popup after it has closed.
    Popup::OnHiding();
    const Engine::Image* music = musicImg.Get();
    const Engine::Image* sound = soundImg.Get();
    // The states come from the sprites on display and not from the sound manager, and a missing
    // image is reported as off.
    FrameworkHooks::Current().SettingsApplied(music && music->sprite == musicOn,
                                              sound && sound->sprite == soundOn);
}

}  // namespace Tessera
