#pragma once
// What the game's ads advertise: its own packs. Each creative invites the player to try a pack
// ("Try First Steps", "50 puzzles · 5x5") with a picture of one of the pack's levels drawn with the
// board's own cell views, solved; in a rewarded video the level solves itself line by line while
// the video plays. Texts come from the translation sheet in the language of the moment.

#include <string>
#include <vector>

#include "platform/ads/AdContent.h"
#include "progression/BundleInfo.h"

namespace Linkwell {

/// Every pack of the catalogue's bundles, in display order.
std::vector<Hollowpine::Linkwell::PackInfo> PacksOf(
    const std::vector<Hollowpine::Linkwell::BundleInfo>& bundles);

/// The content hook for the ad SDK: creatives cycle through `packs`, each pictured by its first
/// level; without packs every load finds nothing to show.
Platform::AdContentSource GameAdContent(std::vector<Hollowpine::Linkwell::PackInfo> packs);

/// Draws the level of `levelFile` solved inside `frame`; returns the function that shows it
/// solved to another progress (0: only the end points, 1: every line).
std::function<void(float)> DrawLevelThumbnail(Engine::GameObject& frame,
                                              Hollowpine::Linkwell::LevelFile levelFile);

}  // namespace Linkwell
