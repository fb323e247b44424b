#pragma once
// The game's event bus, reached as GameEventManager::Instance(). Its events and their data:
//
//   "BundleSelected"        BundleInfo   the bundle screen shows a bundle
//   "PackSelected"          PackInfo     an open pack is picked on the bundle screen
//   "ActiveLevelCompleted"  int          the board's level is complete (the number of moves)
//   "LevelStarted"          (none)       a level has started
//   "StarsIncreased"        (none)       the star total grew
//
// Senders put the values themselves into the list (a BundleInfo, not a pointer to one; an int,
// not a long); handlers read them with std::any_cast<const PackInfo&>(data[0]) and the like.
//
// The bus must be created before any component whose creation code registers a handler (the
// game manager's start-up does): the scene creates it first.

#include <string>

#include "progression/BundleInfo.h"
#include "progression/EventManager.h"
#include "progression/PackInfo.h"

namespace Hollowpine::Linkwell {

class GameEventManager : public EventManager<GameEventManager> {
public:
    static constexpr const char* TypeName = "GameEventManager";

    static constexpr const char* EventId_BundleSelected = "BundleSelected";
    static constexpr const char* EventId_PackSelected = "PackSelected";
    static constexpr const char* EventId_ActiveLevelCompleted = "ActiveLevelCompleted";
    static constexpr const char* EventId_LevelStarted = "LevelStarted";
    static constexpr const char* EventId_StarsIncreased = "StarsIncreased";

    /// The declaration above, built once for the whole class.
    static const EventDataTypes& EventDataTypesOfGame();

    EventDataTypes GetEventDataTypes() override { return EventDataTypesOfGame(); }
};

}  // namespace Hollowpine::Linkwell
