#pragma once
// Steps of the reward animations: a factory-made animation set up afresh, and waiting in a
// routine, frame by frame, until one has finished.
//
//   UIAnimation& fade = Fresh(UIAnimation::Alpha(group, 0.0f, 0.5f), UIAnimation::Style::EaseOut);
//   fade.Play();
//   Engine::WaitUntil done = Finished(fade);
//   co_await done;   // named: see Engine::WaitUntil

#include <optional>

#include "engine/Routine.h"
#include "engine/WeakRef.h"
#include "framework/AnimationCurve.h"
#include "framework/UIAnimation.h"

namespace Hollowpine::Linkwell {

/// A fresh run: a live animation re-targeted by a factory keeps the settings of its earlier run
/// unless they are set again. The start value applies at once; nothing is called at the end.
inline UIAnimation& Fresh(UIAnimation& animation, UIAnimation::Style style,
                          const std::optional<AnimationCurve>& curve = std::nullopt,
                          float startDelay = 0.0f) {
    animation.style = style;
    animation.animationCurve = curve;
    animation.startDelay = startDelay;
    animation.startOnFirstFrame = true;
    animation.OnAnimationFinished = nullptr;
    return animation;
}

/// True once the animation no longer runs: finished, stopped or destroyed.
inline bool HasFinished(const Engine::WeakRef<UIAnimation>& animation) {
    const UIAnimation* a = animation.Get();
    return a == nullptr || a->isDestroyed || !a->IsPlaying();
}

/// Waits for an animation that has started (no start delay left).
inline Engine::WaitUntil Finished(UIAnimation& animation) {
    Engine::WeakRef<UIAnimation> ref(animation);
    return Engine::WaitUntil{[ref] { return HasFinished(ref); }};
}

}  // namespace Hollowpine::Linkwell
