#pragma once
// The ad SDK's views: the banner strip, the full-screen card of interstitials and rewarded videos,
// and the mediation debugger's panel. Built from the engine's interface pieces on the SDK's own
// canvas; the SDK drives them (countdowns, progress, fading in).

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "platform/ads/AdContent.h"

namespace Platform::detail {

/// Height of the banner strip in canvas units (a phone banner's 50 points on a 1080-wide
/// reference).
inline constexpr float kBannerHeight = 150.0f;

struct BannerView {
    Engine::WeakRef<Engine::GameObject> root;
    Engine::WeakRef<Engine::Image> background;
    /// The creative's row, as wide as the reference at most.
    Engine::WeakRef<Engine::GameObject> strip;
};

/// Fits the banner's row (and the debugger's panel) to the canvas's width.
void FitToWidth(Engine::GameObject& row, float canvasWidth, float widest);

/// The strip across the bottom (or top) of the canvas, above the safe area's inset.
BannerView BuildBanner(Engine::GameObject& canvas, const AdCreative& creative, const AdTexts& texts,
                       const AdStyle& style, bool atTop, float inset, std::function<void()> onTap);

struct FullscreenView {
    Engine::WeakRef<Engine::GameObject> root;
    Engine::WeakRef<Engine::CanvasGroup> group;
    /// Interstitial: the seconds left before it can be closed.
    Engine::WeakRef<Engine::GameObject> countdown;
    Engine::WeakRef<Engine::Text> countdownText;
    Engine::WeakRef<Engine::GameObject> close;
    /// Rewarded: the progress bar and its line.
    Engine::WeakRef<Engine::GameObject> progressFill;
    float progressWidth = 0.0f;
    Engine::WeakRef<Engine::Text> progressText;
    std::function<void(float)> animator;
};

/// The full-screen card: the creative's picture, headline, body and call to action, the ad badge,
/// and for `rewarded` a progress bar. The close button starts hidden unless `closableAtOnce`.
FullscreenView BuildFullscreen(Engine::GameObject& canvas, bool rewarded,
                               const AdCreative& creative, const AdTexts& texts,
                               const AdStyle& style, bool closableAtOnce, float topInset,
                               std::function<void()> onClose);

struct DebuggerView {
    Engine::WeakRef<Engine::GameObject> root;
    Engine::WeakRef<Engine::Text> lines;
    Engine::WeakRef<Engine::Text> fillLabel;
    Engine::WeakRef<Engine::Text> failuresLabel;
};

DebuggerView BuildDebugger(Engine::GameObject& canvas, const AdStyle& style, float topInset,
                           std::function<void()> onFill, std::function<void()> onFailures,
                           std::function<void()> onClose);

}  // namespace Platform::detail
