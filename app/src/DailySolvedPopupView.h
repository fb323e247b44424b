#pragma once
// The daily-solved popup as the player sees it (the behaviour is DailySolvedPopup's): a card
// with the title, the day, three figures side by side (moves, time, streak), the best streak (or
// why this solve did not count), and two buttons, Share and Home.
//
// Objects that tests and scripts look for by name, under "DailySolvedPopup": "DailyDate",
// "DailyMoves", "DailyTime", "DailyStreak", "DailyNote", "ShareButton", "HomeButton".

#include "engine/GameObject.h"
#include "progression/daily/DailySolvedPopup.h"

namespace Linkwell {

Hollowpine::Linkwell::DailySolvedPopup& BuildDailySolvedPopup(Engine::GameObject& layer);

}  // namespace Linkwell
