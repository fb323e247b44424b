#pragma once
// The game manager's settings, read from a settings file under the assets folder
// (assets/game.json), so a designer can change them without a build:
//
//     {
//       "startingHints": 5,          hints for a player who has no saved progress (0 or more)
//       "numLevelsForGift": 25,      a gift (one hint) every this many levels of a pack (1 or more)
//       "numLevelsBetweenAds": 0,    the first value of the stored ad counter
//       "unlockAllPacks": false,     every pack counts as open
//       "unlockAllLevels": false,    every level counts as open
//       "freeHints": false,          a hint may be used when the counter is at 0
//       "startingStars": 0           when 1 or more, the star total at every start-up
//     }
//
// Every key is optional. A missing file, a key that is missing, of the wrong kind or out of
// range, leaves that setting at the default above; each problem is one warning line naming the
// file, and an unknown key (most likely a misspelt one) is one warning too.

#include <string>

#include "platform/JsonNode.h"

namespace Hollowpine::Linkwell {

struct GameSettings {
    int startingHints = 5;
    int numLevelsForGift = 25;
    int numLevelsBetweenAds = 0;
    bool unlockAllPacks = false;
    bool unlockAllLevels = false;
    bool freeHints = false;
    int startingStars = 0;

    bool operator==(const GameSettings&) const = default;

    /// The settings file's name under the assets folder.
    static constexpr const char* DefaultFile = "game.json";

    /// Reads the file (a path relative to the assets folder).
    static GameSettings Load(const std::string& file = DefaultFile);
    /// Reads a parsed settings object; `fileName` names it in warnings.
    static GameSettings Read(const Platform::JsonNode& root, const std::string& fileName);
};

}  // namespace Hollowpine::Linkwell
