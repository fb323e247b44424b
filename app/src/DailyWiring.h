#pragma once
// The daily puzzle in the game's scene: the daily manager with the platform's ways to share (the
// pictures folder, the clipboard) and the game's colours for the picture, its popup
// "daily_solved", and the loader shown while a board is made. With a day chosen (--daily), that
// day's board is made before the first frame and opens once the screens are up.

#include "engine/GameObject.h"
#include "progression/daily/DailyDate.h"
#include "progression/daily/DailyManager.h"

namespace Linkwell {

/// Builds it all under the screens' popups layer; needs the popup manager.
Hollowpine::Linkwell::DailyManager& BuildDaily(Engine::GameObject& layer);

/// Makes that day's board at once and opens it once the home screen is up.
void OpenDailyAtStart(const Hollowpine::Linkwell::DailyDate& date);

}  // namespace Linkwell
