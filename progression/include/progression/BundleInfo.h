#pragma once
// A bundle of the catalogue: its title, the look of its pack rows and its packs in display order,
// set up with the scene.

#include <string>
#include <vector>

#include "framework/Prefab.h"
#include "progression/PackInfo.h"

namespace Hollowpine::Linkwell {

struct BundleInfo {
    std::string bundleName;
    /// The pack row from which this bundle's pack list is made.
    Prefab packListItemTemplate;
    std::vector<PackInfo> packInfos;
};

}  // namespace Hollowpine::Linkwell
