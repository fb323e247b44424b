#pragma once
// The settings popup's look: a card titled "Settings" with a row per switch (music, sound
// effects, personalised ads), each row an icon, its name and a sliding switch, the whole row
// taking the tap; the version line; and a Close button. Right-to-left languages mirror the rows.
//
// Objects that tests look for by name: "SettingsPopup", "MusicRow", "SoundRow", "AdConsentRow",
// "VersionText", "CloseButton".

namespace Engine {
class GameObject;
}
namespace Tessera {
class SettingsPopup;
}

namespace Linkwell {

/// Builds the popup (hidden once a popup manager initialises it) under `parent`.
Tessera::SettingsPopup& BuildSettingsPopup(Engine::GameObject& parent);

}  // namespace Linkwell
