#include "progression/GameManager.h"

#include "framework/ScreenManager.h"
#include "progression/GameEventManager.h"

namespace Hollowpine::Linkwell {

void GameManager::StartLevel(const PackInfo& pack, const std::shared_ptr<LevelData>& level) {
    activePackInfo_ = pack;
    activeLevelData_ = level;
    if (GameEventManager::Exists())
        GameEventManager::Instance()->SendEvent(GameEventManager::EventId_LevelStarted);
    if (ScreenManager::Exists()) ScreenManager::Instance()->Show("game");
}

}  // namespace Hollowpine::Linkwell
