/*
 * Pairs each game event with the types of the values it carries, none for level starts and star
 * gains; the static table is built on first use.
 */
#include "progression/GameEventManager.h"

#include <typeindex>

namespace Hollowpine::Linkwell {

const EventDataTypes& GameEventManager::EventDataTypesOfGame() {
    static const EventDataTypes types = {
        {EventId_BundleSelected, {std::type_index(typeid(BundleInfo))}},
        {EventId_PackSelected, {std::type_index(typeid(PackInfo))}},
        {EventId_ActiveLevelCompleted, {std::type_index(typeid(int))}},
        {EventId_LevelStarted, {}},
        {EventId_StarsIncreased, {}},
    };
    return types;
}

}  // namespace Hollowpine::Linkwell
