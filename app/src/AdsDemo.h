#pragma once
// Ads in the gallery, until the game's screens and its advertising controller exist: the SDK is
// set up as the game will set it up (settings from "ads.json", the game's packs as content, the
// Android ad unit ids), and a gallery section has a button per format, one for the mediation
// debugger, and a line that says what the SDK last reported.
//
// Objects that tests and scripts look for by name: "AdsBannerButton", "AdsInterstitialButton",
// "AdsRewardedButton", "AdsDebuggerButton", "AdsStatus".
//
// Log lines: "[AdsDemo] <what the SDK reported>" for every callback, e.g.
// "[AdsDemo] Rewarded video: reward granted (Reward x1)".

#include <functional>

namespace Engine {
class GameObject;
}

namespace Linkwell {

/// Height of the section's body below its heading, in canvas units.
inline constexpr float kAdsSectionHeight = 84 + 2 * 150.0f + 70;

/// Configures and initialises the game's ad SDK (AdsSdk::Shared()) and fills the section; returns
/// what lays the section out again for the gallery column's inner width.
std::function<void(float innerWidth)> BuildAdsDemo(Engine::GameObject& section);

}  // namespace Linkwell
