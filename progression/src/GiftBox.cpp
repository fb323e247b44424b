#include "progression/GiftBox.h"

#include <vector>

#include "AnimationWait.h"
#include "framework/UIAnimation.h"

namespace Hollowpine::Linkwell {

namespace {

/// A fresh run of a factory-made animation: a live one re-targeted by the factory keeps the
/// settings of its earlier run unless they are set again.
UIAnimation& Styled(UIAnimation& animation, UIAnimation::Style style,
                    const std::optional<AnimationCurve>& curve = std::nullopt) {
    animation.style = style;
    animation.animationCurve = curve;
    animation.startDelay = 0.0f;
    animation.startOnFirstFrame = true;
    animation.OnAnimationFinished = nullptr;
    return animation;
}

void DeactivateWhenDone(UIAnimation& animation) {
    animation.OnAnimationFinished = [](Engine::GameObject& object) { object.SetActive(false); };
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
    UIAnimation* flight[] = {&UIAnimation::PositionX(box, 0.0f, FlightDuration),
                             &UIAnimation::PositionY(box, 0.0f, FlightDuration),
                             &UIAnimation::ScaleX(box, 1.0f, FlightDuration),
                             &UIAnimation::ScaleY(box, 1.0f, FlightDuration)};
    std::vector<Engine::WeakRef<UIAnimation>> running;
    for (UIAnimation* a : flight) {
        Styled(*a, curved, animCurve).Play();
        running.emplace_back(*a);
    }
    // Held by weak references: an animation removes itself when it ends.
    Engine::WaitUntil landed{[running] {
        for (const Engine::WeakRef<UIAnimation>& a : running)
            if (!HasFinished(a)) return false;
        return true;
    }};
    co_await landed;
    co_await Engine::WaitForSeconds{0.5f};

    // The lid lifts off and fades.
    if (Engine::CanvasGroup* lid = giftTop.Get()) {
        Styled(UIAnimation::PositionY(lid->gameObject().rectTransform(), LidLift, PartDuration),
               UIAnimation::Style::EaseOut)
            .Play();
        UIAnimation& fade =
            Styled(UIAnimation::Alpha(*lid, 0.0f, PartDuration), UIAnimation::Style::EaseOut);
        DeactivateWhenDone(fade);
        fade.Play();
        Engine::WaitUntil lifted = Finished(fade);
        co_await lifted;
    }

    // What was inside rises into view.
    if (Engine::CanvasGroup* content = giftContainer.Get()) {
        content->gameObject().SetActive(true);
        Styled(UIAnimation::PositionY(content->gameObject().rectTransform(), ContentRise,
                                      PartDuration),
               UIAnimation::Style::EaseOut)
            .Play();
        Styled(UIAnimation::Alpha(*content, 0.0f, 1.0f, PartDuration), UIAnimation::Style::EaseOut)
            .Play();
    }
    co_await Engine::WaitForSeconds{0.15f};

    // The body fades away.
    if (Engine::CanvasGroup* body = giftBase.Get()) {
        UIAnimation& fade =
            Styled(UIAnimation::Alpha(*body, 0.0f, PartDuration), UIAnimation::Style::EaseOut);
        DeactivateWhenDone(fade);
        fade.Play();
        Engine::WaitUntil gone = Finished(fade);
        co_await gone;
    }
}

void GiftBox::ResetUI() {
    for (Engine::CanvasGroup* part : {giftBase.Get(), giftContainer.Get(), giftTop.Get()})
        if (part) UIAnimation::DestroyAllAnimations(part->gameObject());
    UIAnimation::DestroyAllAnimations(gameObject());

    Engine::RectTransform& box = rectTransform();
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
            part->gameObject().SetActive(true);
            part->alpha = 1.0f;
        }
    if (Engine::CanvasGroup* lid = giftTop.Get())
        lid->gameObject().rectTransform().anchoredPosition = {0, 0};
}

}  // namespace Hollowpine::Linkwell
