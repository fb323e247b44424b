#pragma once
// The scene's managers, created before any screen in the order their creation code needs: the
// event bus first (others register handlers with it as they start), the save manager before every
// saveable, then sound (with the synthesised catalogue), localization, the connectivity probe,
// the evening reminder and the event system.

#include <string>

namespace Engine {
class GameObject;
}

namespace Linkwell {

/// `language` is the --lang option, empty for the desktop's language.
Engine::GameObject& BuildManagers(const std::string& language);

}  // namespace Linkwell
