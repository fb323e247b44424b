/*
 * Shows progress as the width of a bar or as the rotation of two ring halves. The bar is set at
 * the end of the frame or grown by an animation, and pending_ lets a newer call cancel a waiting
 * one.
 */
#include "framework/ProgressBar.h"

#include <algorithm>

#include "framework/UIAnimation.h"

namespace Hollowpine {

float ProgressBar::GetBarWidth(float progress) const {
    const Engine::GameObject* area = barFillArea.Get();
    const float full = area ? area->rectTransform().rect().width : minSize;
    // With minSize 20 and an area 220 wide, a progress of 0.5 gives 20 + 200 * 0.5 = 120. Without
    // an area the result is minSize whatever the progress.
    return minSize + (full - minSize) * progress;
}

void ProgressBar::SetProgress(float progress) {
    // A later call wins: a width waiting for the end of the frame is dropped.
    StopRoutine(pending_);
    pending_ = StartRoutine(SetAtEndOfFrame(progress));
}

Engine::Routine ProgressBar::SetAtEndOfFrame(float progress) {
    co_await Engine::EndOfFrame{};
    if (Engine::GameObject* b = bar.Get()) b->rectTransform().sizeDelta.x = GetBarWidth(progress);
}

void ProgressBar::SetProgressAnimated(float fromProgress, float toProgress, float animDuration,
                                      float startDelay) {
    Engine::GameObject* b = bar.Get();
    if (!b) return;
    StopRoutine(pending_);
    UIAnimation::DestroyAllAnimations(*b);
    const float from = GetBarWidth(fromProgress);
    // Set at once so that the bar already stands at its starting width during startDelay.
    b->rectTransform().sizeDelta.x = from;
    UIAnimation& grow =
        UIAnimation::Width(b->rectTransform(), from, GetBarWidth(toProgress), animDuration);
    grow.startDelay = startDelay;
    grow.Play();
}

void ProgressRing::SetProgress(float percent) {
    set_ = true;
    // The value is a fraction from 0 to 1, and the first half turns fully before the second moves.
    // For 0.75 the first angle is 180 * (1 - 1) = 0 and the second is 180 * (1 - 0.5) = 90.
    const float first = 180.0f * (1.0f - std::clamp(2.0f * percent, 0.0f, 1.0f));
    const float second = 180.0f * (1.0f - std::clamp(2.0f * percent - 1.0f, 0.0f, 1.0f));
    if (Engine::GameObject* half = firstHalf.Get()) half->rectTransform().localRotation = first;
    if (Engine::GameObject* half = secondHalf.Get()) half->rectTransform().localRotation = second;
}

void ProgressRing::Start() {
    if (!set_) SetProgress(0.0f);
}

}  // namespace Hollowpine
