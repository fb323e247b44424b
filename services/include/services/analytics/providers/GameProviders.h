#pragma once
// The game's four providers, registered with the dispatcher in the order the game's start-up
// registers them: device analytics, social events, product analytics, attribution.

#include <string>

namespace Kestrel::Analytics {

/// `attributionKey`: the attribution provider's key (the settings file's).
void RegisterGameProviders(const std::string& attributionKey);

}  // namespace Kestrel::Analytics
