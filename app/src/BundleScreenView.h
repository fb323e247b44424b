#pragma once
// The bundle screen's look: under the top bar, the bundle's name between the previous and next
// buttons (mirrored in right-to-left languages), and the bundle's pack rows (PackRowView) in a
// scrolling list that slides sideways to the next bundle.
//
// Objects that tests and scripts look for by name: "BundleScreen", "BundleName",
// "BundlePrevious", "BundleNext", "PackList", "PackListContent", "PackListContent (2)".

#include "engine/GameObject.h"
#include "progression/screens/BundleScreen.h"

namespace Linkwell {

/// The header's height under the top bar, in canvas units.
inline constexpr float kBundleHeaderHeight = 170.0f;

Hollowpine::Linkwell::BundleScreen& BuildBundleScreen(Engine::GameObject& column);

}  // namespace Linkwell
