/*
 * Show and Hide are guarded by shown_, so repeated calls do not restart an animation. Both drive
 * the alpha of the object's canvas group, and Show also scales the banner.
 */
#include "SolvedBanner.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/AnimationCurve.h"
#include "framework/UIAnimation.h"

namespace Linkwell {

using Hollowpine::UIAnimation;

void SolvedBanner::Show() {
    if (shown_) return;
    shown_ = true;
    gameObject().SetActive(true);
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    // Without a canvas group the banner is simply on, at once and with no animation.
    if (group == nullptr) return;
    UIAnimation& fade = UIAnimation::Alpha(*group, 0.0f, 1.0f, kShowSeconds * 0.6f);
    fade.style = UIAnimation::Style::EaseOut;
    fade.startOnFirstFrame = true;
    fade.OnAnimationFinished = nullptr;  // a hide still running would switch the banner off
    fade.Play();
    // Grows from 0.6 of its size a little past it, and settles.
    const Hollowpine::AnimationCurve pop{
        {0.0f, 0.0f, 0.0f, 3.0f}, {0.65f, 1.08f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    // The curve's 1.08 at 0.65 means 0.6 + 1.08 * 0.4 = 1.032 of full size, about 0.29 s into the
    // 0.45 s.
    for (UIAnimation* scale : {&UIAnimation::ScaleX(rectTransform(), 0.6f, 1.0f, kShowSeconds),
                               &UIAnimation::ScaleY(rectTransform(), 0.6f, 1.0f, kShowSeconds)}) {
        scale->style = UIAnimation::Style::Custom;
        scale->animationCurve = pop;
        scale->startOnFirstFrame = true;
        scale->Play();
    }
}

void SolvedBanner::Hide() {
    if (!shown_) return;
    shown_ = false;
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    // With nothing to fade, or under an inactive parent, the object is switched off directly
    // instead of waiting for an animation to finish.
    if (group == nullptr || !gameObject().activeInHierarchy()) {
        gameObject().SetActive(false);
        return;
    }
    UIAnimation& fade = UIAnimation::Alpha(*group, 0.0f, kHideSeconds);
    fade.style = UIAnimation::Style::EaseIn;
    fade.startOnFirstFrame = false;
    fade.OnAnimationFinished = [](Engine::GameObject& banner) { banner.SetActive(false); };
    fade.Play();
}

}  // namespace Linkwell
