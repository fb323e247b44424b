#pragma once
// The look of a pack's row on the bundle screen, one prefab for every bundle:
//
//   open     name ............................... (check when complete)
//            description
//            [=========progress==========-------]  12 / 50
//   locked   name (dimmed) ................................ lock
//            description (dimmed)
//            star  Collect 15 stars           [ play  Watch a video to unlock ]
//
// mirrored in right-to-left languages. Objects that tests and scripts look for by name: "PackRow",
// "PackName", "PackDescription", "PackProgress", "PackProgressText", "PackLocked", "PackStars",
// "PackStarsText", "PackLock", "PackUnlockButton".

#include "engine/GameObject.h"

namespace Linkwell {

/// The row's height in canvas units (its width is the list's).
inline constexpr float kPackRowHeight = 300.0f;

/// The prefab of a pack row (a PackListItem with its parts).
Engine::GameObject& BuildPackRow(Engine::GameObject* parent);

}  // namespace Linkwell
