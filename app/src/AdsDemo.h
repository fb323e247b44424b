#pragma once
// Ads in the gallery, until the game's screens exist: a gallery section with a button per format
// that asks the advertising controller (see AdsSetup.h) as the game will — the banner switched on
// and off as the game screen does, an interstitial as at a level start (so the interval applies),
// a rewarded video as the reward button asks for one (with the alert when there is none) — a
// button for the mediation debugger, and a line that says what happened and what the SDK last
// reported.
//
// Objects that tests and scripts look for by name: "AdsBannerButton", "AdsInterstitialButton",
// "AdsRewardedButton", "AdsDebuggerButton", "AdsStatus".
//
// Log lines: "[AdsDemo] <what happened>", e.g. "[AdsDemo] Interstitial: on screen",
// "[AdsDemo] Rewarded video: reward granted" (the controller's reward callback ran).

#include <functional>

namespace Engine {
class GameObject;
}

namespace Linkwell {

/// Height of the section's body below its heading, in canvas units.
inline constexpr float kAdsSectionHeight = 84 + 2 * 150.0f + 70;

/// Fills the section; returns what lays the section out again for the gallery column's inner
/// width.
std::function<void(float innerWidth)> BuildAdsDemo(Engine::GameObject& section);

}  // namespace Linkwell
