#pragma once
// What the ads show. The SDK draws the frame of every ad (the banner strip, the full-screen card,
// the countdown, the close button); what is advertised inside it comes from the game through this
// hook, so the ads show the game's own content and the platform knows nothing of the game.

#include <functional>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace Platform {

enum class AdFormat { Banner, Interstitial, Rewarded };

/// One advertisement.
struct AdCreative {
    std::string headline;
    std::string body;
    std::string callToAction;
    /// The call-to-action button and the progress bar.
    Engine::Color accent = Engine::Color::FromRgb(0x4F8CFF);
    /// The full-screen card behind the picture and the texts.
    Engine::Color background = Engine::Color::FromRgb(0x12161F);
    Engine::Color text = Engine::Color::White();
    /// Texts on the banner strip, whose background the caller sets (white in the game).
    Engine::Color bannerText = Engine::Color::FromRgb(0x12161F);
    /// Builds the picture inside `frame` (a square the SDK places and sizes) and may return an
    /// animator that a rewarded video calls every frame with its playback position, 0 to 1.
    std::function<std::function<void(float)>(Engine::GameObject& frame)> artwork;
    /// The player pressed the call to action (or tapped the banner).
    std::function<void()> onClick;
};

/// The SDK's own words around the ads, in the player's language. "{0}" stands for a number of
/// seconds.
struct AdTexts {
    std::string badge = "Ad";
    std::string rewardIn = "Reward in {0} s";
    std::string rewardGranted = "Reward granted";
};

/// Sprites of the SDK's frame (ids of the engine's artwork) and the density its sizes are drawn
/// for: the overlays are laid out on a 1080 x 1920 reference for a display of `referenceDpi`, and
/// never get physically smaller than there, so close buttons stay big enough for a finger.
struct AdStyle {
    std::string panel = "ui/panel";
    std::string button = "ui/button";
    std::string circle = "ui/circle";
    float referenceDpi = 480.0f;
};

struct AdContentSource {
    /// The creative for the `serial`-th load of a format (counting from 0); nothing when there is
    /// nothing to advertise, which makes the load fail with no fill.
    std::function<std::optional<AdCreative>(AdFormat format, int serial)> creative;
    /// Asked each time an ad is put on screen; the defaults above when not set.
    std::function<AdTexts()> texts;
    AdStyle style;
};

}  // namespace Platform
