#pragma once
// The loading overlay the loader controller shows while the game waits for work off the main
// thread (the daily board being made): a dim layer over everything that takes the taps, a ring of
// dots turning, and a line of text. Built inactive.

#include <string>

#include "engine/GameObject.h"
#include "framework/LoaderController.h"

namespace Linkwell {

/// The overlay on `layer` (the popups' layer) and the controller that shows it, on `owner`.
Hollowpine::LoaderController& BuildLoader(Engine::GameObject& owner, Engine::GameObject& layer,
                                          const std::string& textKey);

}  // namespace Linkwell
