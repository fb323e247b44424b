#pragma once
// What the framework's screens and popups ask of the services above them, answered by the game:
// the analytics events ("settings_opened", "settings_applied", "more_games_opened",
// "level_closed_incomplete") go to the analytics dispatcher, the settings popup's build number
// comes from the build information, pictures from the web come through the game's HTTP client,
// and the desktop's native dialogs take the back key before the screens. The banner and the
// consent to personalised ads go to the advertising controller (ADSController): the banner shows
// on the game screen, and the settings popup's consent switch shows and changes the answer the
// controller keeps in the save file and hands to the ad SDK. Without a controller in the scene
// the banner calls do nothing and the settings popup hides its consent switch.

namespace Linkwell {

/// Installs the game's answers (once per process; installing again changes nothing).
void InstallFrameworkServices();

}  // namespace Linkwell
