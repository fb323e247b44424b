/*
 * Builds a pack's level objects on first request and keeps them behind levelDatas, so later calls
 * return the same list.
 */
#include "progression/PackInfo.h"

namespace Hollowpine::Linkwell {

const std::vector<std::shared_ptr<LevelData>>& PackInfo::LevelDatas() const {
    if (!levelDatas->created) CreateLevelDatas();
    return levelDatas->list;
}

void PackInfo::CreateLevelDatas() const {
    std::vector<std::shared_ptr<LevelData>> list;
    list.reserve(levelFiles.size());
    for (std::size_t i = 0; i < levelFiles.size(); ++i)
        list.push_back(
            std::make_shared<LevelData>(levelFiles[i], packId, static_cast<std::int32_t>(i)));
    levelDatas->list = std::move(list);
    // Set last, so a throw while building leaves the next call to try again.
    levelDatas->created = true;
}

}  // namespace Hollowpine::Linkwell
