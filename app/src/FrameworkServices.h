#pragma once
// What the framework's screens and popups ask of the services above them, answered by the game:
// the analytics events ("settings_opened", "settings_applied", "more_games_opened",
// "level_closed_incomplete") go to the analytics dispatcher, the settings popup's build number
// comes from the build information, its consent switch is the ad SDK's consent, pictures from the
// web come through the game's HTTP client, and the desktop's native dialogs take the back key
// before the screens. The banner waits for the advertising controller: until it exists the
// banner calls do nothing.

namespace Linkwell {

/// Installs the game's answers (once per process; installing again changes nothing).
void InstallFrameworkServices();

}  // namespace Linkwell
