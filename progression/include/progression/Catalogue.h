#pragma once
// The catalogue file (assets/catalogue.json, written by `levelgen build` from the level manifest):
// bundles in display order, each with its packs in display order.
//
//     {"bundles": [{"bundleName": "Classic", "packInfos": [
//         {"packId": "classic_5x5", "packName": "First Steps", "packDescription": "5x5",
//          "unlockType": 0, "unlockStarsAmount": 0,
//          "levelFiles": ["levels/classic_5x5/1.txt", "levels/classic_5x5/2.txt"]}]}]}
//
// Level file paths are relative to the assets folder. Only their presence is checked here; a
// level's text is read when the level is first needed.
//
// What is sound is kept, and every problem is one error line naming the catalogue file:
// - a file that cannot be read or is not an object with a "bundles" list gives no bundles;
// - a pack without a "packId" text, with an id used before, or with a field of the wrong kind
//   ("packName" and "packDescription" texts, "unlockType" and "unlockStarsAmount" whole numbers,
//   "levelFiles" a list) is left out;
// - a pack keeps its levels up to the first level file that is missing (or is not a path
//   inside the assets folder), so the levels it keeps have the indices its progress refers to;
//   a pack left with no level is left out;
// - a bundle that is not an object, has no "bundleName" text or "packInfos" list, or is left
//   with no pack, is left out.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "progression/BundleInfo.h"

namespace Hollowpine::Linkwell {

class Catalogue {
public:
    Catalogue() = delete;

    /// The catalogue file's name under the assets folder.
    static constexpr const char* DefaultFile = "catalogue.json";

    /// Whether a level file (a path relative to the assets folder) is there.
    using LevelFileCheck = std::function<bool(const std::string& path)>;

    /// Reads the catalogue file (a path relative to the assets folder), checking its level
    /// files under the assets folder.
    static std::vector<BundleInfo> Load(const std::string& file = DefaultFile);
    /// Reads a catalogue text; `fileName` names it in error lines.
    static std::vector<BundleInfo> Read(std::string_view text, const std::string& fileName,
                                        const LevelFileCheck& levelFileExists);
    /// True when the file (a path relative to the assets folder) is there and inside it.
    static bool AssetFileExists(const std::string& path);
    /// The pack of that id in the bundles, or null.
    static const PackInfo* FindPack(const std::vector<BundleInfo>& bundles,
                                    const std::string& packId);
};

}  // namespace Hollowpine::Linkwell
