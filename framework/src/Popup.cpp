/*
 * Takes a popup through the states Hidden, Showing, Shown and Hidding and back to Hidden. Show
 * activates the object and starts a fade, joined by a scale-up when a container is set and the
 * type is not Fade; the end of the animation brings the state to Shown. Hide hands the result to
 * the callback given to Show and fades out, and the end of that fade deactivates the object. The
 * finishing steps hold a weak reference and check the state, so a popup that is gone or has moved
 * on is left alone.
 */
#include "framework/Popup.h"

#include <utility>

#include "framework/PopupManager.h"
#include "framework/UIAnimation.h"

namespace Hollowpine {

AnimationCurve Popup::DefaultZoomCurve() {
    // Up to 1.06 at two thirds of the run, then down to rest at 1.
    return AnimationCurve{Keyframe(0.0f, 0.0f, 0.0f, 2.6f), Keyframe(0.66f, 1.06f, 0.0f, 0.0f),
                          Keyframe(1.0f, 1.0f, 0.0f, 0.0f)};
}

void Popup::Initialize() {
    gameObject().SetActive(false);
    CG().alpha = 0.0f;
    state_ = State::Hidden;
}

void Popup::Show() {
    Show(std::nullopt, nullptr);
}

bool Popup::Show(std::optional<Data> inData, PopupClosed callback) {
    // A popup that is still fading out is refused too. The callback of a refused call is dropped
    // without being run, and the false result keeps PopupManager from stacking the popup twice.
    if (state_ != State::Hidden) return false;
    state_ = State::Showing;
    callback_ = std::move(callback);
    gameObject().SetActive(true);
    StartShowAnimation();
    OnShowing(inData);
    return true;
}

void Popup::StartShowAnimation() {
    Engine::WeakRef<Popup> self(this);
    auto shown = [self](Engine::GameObject&) {
        if (Popup* popup = self.Get(); popup && popup->state_ == State::Showing)
            popup->state_ = State::Shown;
    };
    // Each animation is set in full: a factory may hand back a live one that still carries the
    // settings and callback of an earlier run.
    UIAnimation& alpha = UIAnimation::Alpha(CG(), 0.0f, 1.0f, animDuration);
    alpha.startOnFirstFrame = true;
    Engine::GameObject* container = animContainer.Get();
    if (animType == AnimType::Fade || !container) {
        alpha.style = UIAnimation::Style::Linear;
        alpha.OnAnimationFinished = shown;
        alpha.Play();
        return;
    }
    alpha.style = UIAnimation::Style::EaseOut;
    alpha.OnAnimationFinished = nullptr;
    alpha.Play();
    Engine::RectTransform& rect = container->rectTransform();
    UIAnimation* scales[] = {&UIAnimation::ScaleX(rect, 0.0f, 1.0f, animDuration),
                             &UIAnimation::ScaleY(rect, 0.0f, 1.0f, animDuration)};
    for (UIAnimation* scale : scales) {
        scale->style = UIAnimation::Style::Custom;
        scale->animationCurve = animCurve;
        scale->startOnFirstFrame = true;
        scale->OnAnimationFinished = nullptr;
    }
    // Both axes run for the same duration, so the end of Y alone is enough to report the popup as
    // shown.
    scales[1]->OnAnimationFinished = shown;
    for (UIAnimation* scale : scales)
        scale->Play();
}

void Popup::Hide(bool cancelled) {
    Hide(cancelled, std::nullopt);
}

void Popup::Hide(bool cancelled, std::optional<Data> outData) {
    if (state_ == State::Hidden || state_ == State::Hidding) return;
    if (state_ == State::Showing) {
        // The show animations stop where they are.
        UIAnimation::DestroyAllAnimations(gameObject());
        if (Engine::GameObject* container = animContainer.Get())
            UIAnimation::DestroyAllAnimations(*container);
    }
    // Set before the callback runs, so a Hide made from inside the callback returns at the first
    // check instead of starting a second fade.
    state_ = State::Hidding;
    if (callback_) {
        // Taken out first: the callback may show another popup, or this one once it is hidden.
        PopupClosed callback = std::move(callback_);
        // Moving from a callable need not leave it empty, so it is cleared by hand.
        callback_ = nullptr;
        callback(cancelled, outData);
    }
    Engine::WeakRef<Popup> self(this);
    UIAnimation& fade = UIAnimation::Alpha(CG(), 1.0f, 0.0f, animDuration);
    fade.style = UIAnimation::Style::EaseOut;
    fade.startOnFirstFrame = true;
    fade.OnAnimationFinished = [self](Engine::GameObject& object) {
        Popup* popup = self.Get();
        if (!popup || popup->state_ != State::Hidding) return;
        popup->state_ = State::Hidden;
        object.SetActive(false);
    };
    fade.Play();
    OnHiding();
}

void Popup::HideWithAction(const std::string& action) {
    Hide(false, Data{std::any(action)});
}

void Popup::OnHiding() {
    // Reached as the fade starts, not as it ends: the popup leaves the manager's stack while still
    // visible, and the back key already goes to the one below.
    if (PopupManager::Exists()) PopupManager::Instance()->OnPopupHiding(*this);
}

}  // namespace Hollowpine
