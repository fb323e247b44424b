#pragma once
// Packs, levels and sections for the progress tests.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Resources.h"
#include "framework/Utilities.h"
#include "platform/JsonNode.h"
#include "progression/GameProgress.h"
#include "progression/PackInfo.h"

namespace ProgressTest {

using Hollowpine::Linkwell::GameProgress;
using Hollowpine::Linkwell::LevelData;
using Hollowpine::Linkwell::LevelFile;
using Hollowpine::Linkwell::PackInfo;
using Hollowpine::Linkwell::PackUnlockType;

/// A pack whose level n (from 1) is a file in memory with the id "<packId>_<n>".
inline PackInfo MakePack(const std::string& packId, int levels,
                         PackUnlockType unlockType = PackUnlockType::None, int stars = 0) {
    PackInfo pack;
    pack.packId = packId;
    pack.packName = packId;
    pack.unlockType = unlockType;
    pack.unlockStarsAmount = stars;
    for (int n = 1; n <= levels; ++n) {
        const std::string id = packId + "_" + std::to_string(n);
        pack.levelFiles.push_back(LevelFile::FromText(id + ".txt", id + "\n{}"));
    }
    return pack;
}

inline LevelData& Level(const PackInfo& pack, int index) {
    return *pack.LevelDatas().at(static_cast<std::size_t>(index));
}

/// The section as the save file holds it.
inline std::string SectionText(GameProgress& progress) {
    return Hollowpine::Utilities::ConvertToJsonString(progress.Save(), false);
}

inline Platform::JsonNode Parse(const std::string& text) {
    std::optional<Platform::JsonNode> node = Platform::JsonNode::Parse(text);
    EXPECT_TRUE(node.has_value()) << text;
    return node.value_or(Platform::JsonNode());
}

/// Points the resources at another folder for the life of the object.
class AssetsRoot {
public:
    explicit AssetsRoot(const std::string& root) : previous_(Engine::Resources::Root()) {
        Engine::Resources::SetRoot(root);
    }
    ~AssetsRoot() { Engine::Resources::SetRoot(previous_); }

private:
    std::string previous_;
};

}  // namespace ProgressTest
