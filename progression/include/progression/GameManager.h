#pragma once
// The game's progression singleton: the catalogue, the player's progress (GameProgress) and the
// flow of play. This is the part the menu screens call; the level flow grows around it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelData.h"
#include "framework/SingletonComponent.h"
#include "progression/BundleInfo.h"
#include "progression/GameProgress.h"
#include "progression/PackInfo.h"

namespace Hollowpine::Linkwell {

class GameManager : public SingletonComponent<GameManager>, public GameProgress {
public:
    static constexpr const char* TypeName = "GameManager";

    /// The catalogue, in display order.
    std::vector<BundleInfo> bundleInfos;
    const std::vector<BundleInfo>& BundleInfos() const { return bundleInfos; }

    const std::optional<PackInfo>& ActivePackInfo() const { return activePackInfo_; }
    const std::shared_ptr<LevelData>& ActiveLevelData() const { return activeLevelData_; }

    void StartLevel(const PackInfo& pack, const std::shared_ptr<LevelData>& level);
    void GiveHints(int amount) { SetHintAmount(HintAmount() + amount); }

private:
    std::optional<PackInfo> activePackInfo_;
    std::shared_ptr<LevelData> activeLevelData_;
};

}  // namespace Hollowpine::Linkwell
