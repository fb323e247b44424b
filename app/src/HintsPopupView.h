#pragma once
// The popup "not_enough_hints", opened by the game manager when the player asks for a hint with
// none left: "Out Of Hints" over the number of hints left and how to get more, and an OK button.
// (The store with its rewarded-video button takes its place once rewarded videos are offered.)

#include "engine/GameObject.h"
#include "framework/Popup.h"

namespace Linkwell {

/// Builds the popup on the popups' layer; object "NotEnoughHintsPopup".
Hollowpine::Popup& BuildNotEnoughHintsPopup(Engine::GameObject& layer);

}  // namespace Linkwell
