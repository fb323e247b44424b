#pragma once
// What the game's ads advertise: its own packs. Each creative invites the player to try a pack
// ("Try First Steps", "50 puzzles · 5x5") with a picture of one of the pack's levels drawn with the
// board's own cell views, solved; in a rewarded video the level solves itself line by line while
// the video plays. Texts come from the translation sheet in the language of the moment.

#include <string>
#include <vector>

#include "platform/ads/AdContent.h"

namespace Linkwell {

/// A pack as an ad shows it.
struct AdPack {
    std::string packId;
    std::string packName;
    std::string packDescription;
    int levelCount = 0;
    /// The level drawn in the picture (a path under the assets folder).
    std::string levelFile;
};

/// The packs of the catalogue file (assets/catalogue.json); empty, with an error line, when it
/// cannot be read.
std::vector<AdPack> AdPacksFromCatalogue();

/// The content hook for the ad SDK: creatives cycle through `packs`; without packs every load
/// finds nothing to show.
Platform::AdContentSource GameAdContent(std::vector<AdPack> packs);

/// Draws the level of `levelFile` solved to `progress` (0: only the end points, 1: every line)
/// inside `frame`; returns the function that moves it to another progress.
std::function<void(float)> DrawLevelThumbnail(Engine::GameObject& frame,
                                              const std::string& levelFile);

}  // namespace Linkwell
