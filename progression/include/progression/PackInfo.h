#pragma once
// A pack of the catalogue: its key, its names, how it opens and its level files, set up with the
// scene. The pack's id keys every progress map and every pack entry of the save file.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Resources.h"

namespace Hollowpine::Linkwell {

enum class PackUnlockType : std::int32_t {
    /// Open from the start.
    None = 0,
    /// Opens when the star total reaches unlockStarsAmount.
    Stars = 1,
};

struct PackInfo {
    std::string packId;
    std::string packName;
    std::string packDescription;
    PackUnlockType unlockType = PackUnlockType::None;
    int unlockStarsAmount = 0;
    /// The level files, in level order.
    std::vector<Engine::TextAsset> levelFiles;
};

}  // namespace Hollowpine::Linkwell
