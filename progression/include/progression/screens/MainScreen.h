#pragma once
// The home screen ("main"). It has no behaviour of its own beyond a screen's: it fits itself to
// the display's safe area when it starts; its buttons are the scene's.

#include "framework/Screen.h"

namespace Hollowpine::Linkwell {

class MainScreen : public Screen {};

}  // namespace Hollowpine::Linkwell
