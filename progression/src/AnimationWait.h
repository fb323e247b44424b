#pragma once
// Waiting in a routine, frame by frame, until a UI animation has finished.
//
//   Engine::WaitUntil done = Finished(UIAnimation::Alpha(group, 0.0f, 0.5f));
//   co_await done;   // named: see Engine::WaitUntil

#include "engine/Routine.h"
#include "engine/WeakRef.h"
#include "framework/UIAnimation.h"

namespace Hollowpine::Linkwell {

/// True once the animation no longer runs: finished, stopped or destroyed.
inline bool HasFinished(const Engine::WeakRef<UIAnimation>& animation) {
    const UIAnimation* a = animation.Get();
    return a == nullptr || a->isDestroyed || !a->IsPlaying();
}

inline Engine::WaitUntil Finished(UIAnimation& animation) {
    Engine::WeakRef<UIAnimation> ref(animation);
    return Engine::WaitUntil{[ref] { return HasFinished(ref); }};
}

}  // namespace Hollowpine::Linkwell
