/*
 * Plays the opening of a gift box as a routine and can put the box back as it was. Awake notes the
 * box's parent, scale and position, so it has to run before the box is moved or ResetUI is called.
 * PlayOpenAnimation flies the box to the centre, removes the lid, raises the content and fades the
 * body, leaving parts switched off and displaced. ResetUI undoes all of that, so it belongs before
 * the next opening.
 */
#include "progression/GiftBox.h"

#include <vector>

#include "AnimationSteps.h"
#include "framework/UIAnimation.h"

namespace Hollowpine::Linkwell {

namespace {

/// Fades the part out; it is switched off at the end.
UIAnimation& FadeAway(Engine::CanvasGroup& part, float duration) {
    UIAnimation& fade =
        Fresh(UIAnimation::Alpha(part, 0.0f, duration), UIAnimation::Style::EaseOut);
    // Set before Play, so that the callback is in place whenever the fade ends.
    fade.OnAnimationFinished = [](Engine::GameObject& object) { object.SetActive(false); };
    fade.Play();
    return fade;
}

}  // namespace

void GiftBox::Awake() {
    originalParent = gameObject().parent();
    originalScale = rectTransform().localScale;
    originalPosition = rectTransform().anchoredPosition;
}

Engine::Routine GiftBox::PlayOpenAnimation() {
    if (Engine::CanvasGroup* content = giftContainer.Get()) content->gameObject().SetActive(false);

    // The flight: from the box's place to the centre, at full size.
    Engine::RectTransform& box = rectTransform();
    const UIAnimation::Style curved =
        animCurve ? UIAnimation::Style::Custom : UIAnimation::Style::EaseOut;
    // Position 0 is the centre only while the anchors are at 0.5; ResetUI and
    // LevelCompletePopup::MoveGiftBoxIntoAnimation both set them so.
    UIAnimation* flight[] = {&UIAnimation::PositionX(box, 0.0f, FlightDuration),
                             &UIAnimation::PositionY(box, 0.0f, FlightDuration),
                             &UIAnimation::ScaleX(box, 1.0f, FlightDuration),
                             &UIAnimation::ScaleY(box, 1.0f, FlightDuration)};
    std::vector<Engine::WeakRef<UIAnimation>> running;
    for (UIAnimation* a : flight) {
        Fresh(*a, curved, animCurve).Play();
        running.emplace_back(*a);
    }
    // Held by weak references: an animation removes itself when it ends.
    Engine::WaitUntil landed{[running] {
        // All four must have ended, in whatever order. The list is captured by copy, so the
        // condition holds its own references.
        for (const Engine::WeakRef<UIAnimation>& a : running)
            if (!HasFinished(a)) return false;
        return true;
    }};
    co_await landed;
    co_await Engine::WaitForSeconds{0.5f};

    // The lid lifts off and fades.
    if (Engine::CanvasGroup* lid = giftTop.Get()) {
        Fresh(UIAnimation::PositionY(lid->gameObject().rectTransform(), LidLift, PartDuration),
              UIAnimation::Style::EaseOut)
            .Play();
        // Lift and fade start together and both last PartDuration, so waiting for the fade covers
        // the lift too.
        Engine::WaitUntil lifted = Finished(FadeAway(*lid, PartDuration));
        co_await lifted;
    }

    // What was inside rises into view.
    if (Engine::CanvasGroup* content = giftContainer.Get()) {
        content->gameObject().SetActive(true);
        Fresh(UIAnimation::PositionY(content->gameObject().rectTransform(), ContentRise,
                                     PartDuration),
              UIAnimation::Style::EaseOut)
            .Play();
        // The start value is given because ResetUI leaves alpha at 1, from where there would be
        // nothing to fade in.
        Fresh(UIAnimation::Alpha(*content, 0.0f, 1.0f, PartDuration), UIAnimation::Style::EaseOut)
            .Play();
    }
    // The content is not waited for: the body starts to fade 0.15 seconds after the content starts
    // to rise.
    co_await Engine::WaitForSeconds{0.15f};

    // The body fades away.
    if (Engine::CanvasGroup* body = giftBase.Get()) {
        Engine::WaitUntil gone = Finished(FadeAway(*body, PartDuration));
        co_await gone;
    }
}

void GiftBox::ResetUI() {
    // Animations go first, since one still running would write over the values restored below. A
    // running PlayOpenAnimation has to be stopped by the caller, as LevelCompletePopup does.
    for (Engine::CanvasGroup* part : {giftBase.Get(), giftContainer.Get(), giftTop.Get()})
        if (part) UIAnimation::DestroyAllAnimations(part->gameObject());
    UIAnimation::DestroyAllAnimations(gameObject());

    Engine::RectTransform& box = rectTransform();
    // A parent that no longer exists gives null, and the box then stays where it is. Anchors,
    // scale and position are relative to the parent, so they are set after the move.
    if (Engine::GameObject* parent = originalParent.Get();
        parent && gameObject().parent() != parent)
        gameObject().SetParent(parent);
    box.anchorMin = box.anchorMax = {0.5f, 0.5f};
    box.localScale = originalScale;
    box.anchoredPosition = originalPosition;

    if (Engine::CanvasGroup* content = giftContainer.Get()) {
        content->gameObject().SetActive(false);
        content->alpha = 1.0f;
        content->gameObject().rectTransform().anchoredPosition = {0, 0};
    }
    for (Engine::CanvasGroup* part : {giftBase.Get(), giftTop.Get()})
        if (part) {
            // FadeAway leaves a part both switched off and at alpha 0, so both need restoring.
            part->gameObject().SetActive(true);
            part->alpha = 1.0f;
        }
    if (Engine::CanvasGroup* lid = giftTop.Get())
        lid->gameObject().rectTransform().anchoredPosition = {0, 0};
}

}  // namespace Hollowpine::Linkwell
