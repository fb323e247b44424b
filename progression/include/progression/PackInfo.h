#pragma once
// A pack of the catalogue: its key, its names, how it opens and its level files. The pack's id
// keys every progress map and every pack entry of the save file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/LevelData.h"

namespace Hollowpine::Linkwell {

enum class PackUnlockType : std::int32_t {
    /// Open from the start.
    None = 0,
    /// Opens when the star total reaches unlockStarsAmount.
    Stars = 1,
    // Any other value reads as open.
};

struct PackInfo {
    std::string packId;
    std::string packName;
    std::string packDescription;
    PackUnlockType unlockType = PackUnlockType::None;
    int unlockStarsAmount = 0;
    /// The level files, in level order. Set them before the levels are first asked for.
    std::vector<LevelFile> levelFiles;

    /// The pack's levels, one per level file: level i has the pack's id and index i. Built on
    /// first use and shared by every copy of the pack, so a level keeps its state (its text,
    /// its undo step) whichever copy of the pack it is reached through.
    const std::vector<std::shared_ptr<LevelData>>& LevelDatas() const;
    /// Builds the levels afresh from levelFiles (for every copy of the pack).
    void CreateLevelDatas() const;
    /// The number of level files.
    int NumLevels() const { return static_cast<int>(levelFiles.size()); }

    /// The levels behind LevelDatas, shared with the pack's copies.
    struct Levels {
        bool created = false;
        std::vector<std::shared_ptr<LevelData>> list;
    };
    std::shared_ptr<Levels> levelDatas = std::make_shared<Levels>();
};

}  // namespace Hollowpine::Linkwell
