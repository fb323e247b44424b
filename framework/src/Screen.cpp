#include "framework/Screen.h"

namespace Hollowpine {

void Screen::SetVisible(bool visible) {
    Engine::CanvasGroup& group = CG();
    group.alpha = visible ? 1.0f : 0.0f;
    group.interactable = visible;
    group.blocksRaycasts = visible;
}

void Screen::Show(bool back, bool immediate) {
    Transition(showTransition, true, back, immediate);
}

void Screen::Hide(bool back, bool immediate) {
    Transition(hideTransition, false, back, immediate);
}

void Screen::Transition(TransitionInfo& info, bool show, bool back, bool immediate) {
    const int serial = ++transitions_;
    if (!info.animate) {
        SetVisible(show);
        info.onTransition.Invoke();
        return;
    }
    SetVisible(true);
    const float duration = immediate ? 0.0f : info.animationDuration;
    UIAnimation* animation = nullptr;
    if (info.animationType == TransitionInfo::Type::Fade) {
        animation = &UIAnimation::Alpha(CG(), show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, duration);
    } else {
        const float w = rectTransform().rect().width;
        const float from = show ? (back ? -w : w) : 0.0f;
        const float to = show ? 0.0f : (back ? w : -w);
        animation = &UIAnimation::PositionX(rectTransform(), from, to, duration);
    }
    animation->style = info.animationStyle;
    animation->animationCurve = info.animationCurve;
    animation->startOnFirstFrame = true;
    // A live animation handed back by the factory may still carry a hide's finishing step.
    animation->OnAnimationFinished = nullptr;
    if (!show) {
        Engine::WeakRef<Screen> self(this);
        // Only when no later transition has begun: a show of another type (a swipe after a
        // fade) does not stop this animation, and must not be undone by it.
        animation->OnAnimationFinished = [self, serial](Engine::GameObject&) {
            if (Screen* screen = self.Get(); screen && screen->transitions_ == serial)
                screen->SetVisible(false);
        };
    }
    animation->Play();
    if (immediate && !show) SetVisible(false);
    info.onTransition.Invoke();
}

}  // namespace Hollowpine
