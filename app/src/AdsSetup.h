#pragma once
// The game's ads, set up as the scene holds them: the ad SDK (AdsSdk::Shared()) with the settings
// of "ads.json" and the game's own packs as what it advertises, and the advertising controller
// with the SDK key and the ad unit ids of that file, one record per platform in the order of
// CurrentPlatform. The controller initialises the SDK on its first frame.

namespace Engine {
class GameObject;
}
namespace Hollowpine::Linkwell {
class ADSController;
}

namespace Linkwell {

/// Configures the SDK and adds the "ADSController" object under `parent`.
Hollowpine::Linkwell::ADSController& BuildAdsController(Engine::GameObject& parent);

}  // namespace Linkwell
