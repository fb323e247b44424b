#pragma once
// A bundle of the catalogue: its title, the look of its pack rows and its packs in display order.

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

    const std::string& BundleName() const { return bundleName; }
    const Prefab& PackListItemTemplate() const { return packListItemTemplate; }
    const std::vector<PackInfo>& PackInfos() const { return packInfos; }
};

}  // namespace Hollowpine::Linkwell
