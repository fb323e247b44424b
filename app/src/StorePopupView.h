#pragma once
// The hint store ("not_enough_hints"): its header ("Store", or "Out of hints" at 0), the hint
// sign, the count with an offer of a video, and two buttons: Close and Get Hints (a rewarded video
// for hints, RewardAdButton). The store's texts follow the hint count while it is open.
//
// Objects that tests and scripts look for by name: "StorePopup", "StoreTitle", "StoreMessage",
// "StoreGetHints", "StoreClose".

#include "engine/GameObject.h"
#include "framework/Popup.h"
#include "progression/GameManager.h"

namespace Linkwell {

/// Hints a watched video gives.
inline constexpr int kHintsPerVideo = 3;

Hollowpine::Popup& BuildStorePopup(Engine::GameObject& parent,
                                   Hollowpine::Linkwell::GameManager& game);

}  // namespace Linkwell
