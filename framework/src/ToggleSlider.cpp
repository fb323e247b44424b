/*
 * Runs an on/off switch whose handle slides between the two ends of its area. Pointer events
 * become a position along that area, the side of the centre it lies on decides the value, and
 * SetToggle stores the value, tells listeners and moves the handle. While a finger or a slide
 * animation moves the handle, one routine derives the colour and label fade from the handle's
 * position. The handle's own component passes its pointer events up to the slider.
 */
#include "framework/ToggleSlider.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "framework/UIAnimation.h"

namespace Hollowpine {

namespace {

// DestroyAnimation marks the animation at once, so its finished callback will not fire and the
// next PositionX call makes a new one.
void StopSliding(Engine::GameObject& handle) {
    for (UIAnimation* animation : handle.GetComponents<UIAnimation>())
        if (animation->type == UIAnimation::Type::PositionX && !animation->isDestroyed)
            animation->DestroyAnimation();
}

}  // namespace

float ToggleSlider::SlideWidth() const {
    Engine::GameObject* area = handleSlideArea.Get();
    return area ? area->rectTransform().rect().width : 0.0f;
}

void ToggleSlider::Start() {
    SetToggle(defaultIsOn, false);
    SetUI(IsOn ? 1.0f : 0.0f);
}

void ToggleSlider::Toggle() {
    SetToggle(!IsOn, true);
}

void ToggleSlider::SetToggle(bool on, bool animate) {
    // Stored before the event fires, so a listener that reads IsOn sees the new value.
    IsOn = on;
    OnValueChanged.Invoke(on);
    SlideHandleTo(on, animate);
}

void ToggleSlider::SlideHandleTo(bool on, bool animate) {
    Engine::GameObject* knob = handle.Get();
    if (!knob) {
        SetUI(on ? 1.0f : 0.0f);
        return;
    }
    const float w = SlideWidth();
    // With a width of 100 the handle rests at 50 when on and at -50 when off.
    const float target = on ? w * 0.5f : -w * 0.5f;
    StopSliding(*knob);
    if (animate && handleAnimSpeed > 0.0f) {
        // Set before FollowHandle, because the routine's loop ends once it finds both flags false.
        isHandleAnimating = true;
        FollowHandle();
        // handleAnimSpeed is passed as the duration, so a larger value makes a slower slide.
        UIAnimation& slide = UIAnimation::PositionX(knob->rectTransform(), target, handleAnimSpeed);
        slide.style = UIAnimation::Style::EaseOut;
        Engine::WeakRef<ToggleSlider> self(this);
        slide.OnAnimationFinished = [self](Engine::GameObject&) {
            ToggleSlider* slider = self.Get();
            if (!slider) return;
            slider->isHandleAnimating = false;
            slider->SetUI(slider->IsOn ? 1.0f : 0.0f);
        };
        slide.Play();
        return;
    }
    isHandleAnimating = false;
    knob->rectTransform().anchoredPosition = {target, 0.0f};
    SetUI(on ? 1.0f : 0.0f);
}

void ToggleSlider::FollowHandle() {
    if (!follow_.IsRunning()) follow_ = StartRoutine(FollowHandleSteps());
}

Engine::Routine ToggleSlider::FollowHandleSteps() {
    // At the end of each frame, once the finger and the slide animation have moved the handle.
    while (isHandleMoving || isHandleAnimating) {
        co_await Engine::EndOfFrame{};
        Engine::GameObject* knob = handle.Get();
        const float w = SlideWidth();
        // Maps -w/2..w/2 onto 0..1: with a width of 100, x = -50 gives 0, x = 0 gives 0.5 and x =
        // 50 gives 1.
        if (knob && w > 0.0f) SetUI((knob->rectTransform().anchoredPosition.x + w * 0.5f) / w);
    }
}

void ToggleSlider::SetUI(float t) {
    if (Engine::Graphic* g = handleColorGraphic.Get())
        g->color = handleOffColor + (handleOnColor - handleOffColor) * t;
    if (Engine::Text* text = onText.Get()) text->color.a = t;
    if (Engine::Text* text = offText.Get()) text->color.a = 1.0f - t;
}

float ToggleSlider::LocalX(const Engine::PointerEventData& eventData) const {
    Engine::GameObject* area = handleSlideArea.Get();
    if (!area) return 0.0f;
    Engine::Vector2 local;
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area->rectTransform(),
                                                                     eventData.position, local);
    const float half = SlideWidth() * 0.5f;
    return std::clamp(local.x, -half, half);
}

void ToggleSlider::OnPointerDown(Engine::PointerEventData& eventData) {
    // A refused press leaves isHandleMoving false, so the drag and release that follow are ignored
    // too.
    if (!Engine::CanvasGroup::EffectiveInteractable(gameObject())) return;
    isHandleMoving = true;
    FollowHandle();
    FollowOrDecide(eventData);
}

void ToggleSlider::OnDrag(Engine::PointerEventData& eventData) {
    if (!isHandleMoving) return;
    FollowOrDecide(eventData);
}

void ToggleSlider::OnPointerUp(Engine::PointerEventData& eventData) {
    if (!isHandleMoving) return;
    isHandleMoving = false;
    Decide(LocalX(eventData));
}

// A following handle moves with the pointer and leaves the value alone until release; otherwise a
// press or drag decides at once.
void ToggleSlider::FollowOrDecide(const Engine::PointerEventData& eventData) {
    const float x = LocalX(eventData);
    Engine::GameObject* knob = handle.Get();
    if (handleFollowsMouse && knob) {
        StopSliding(*knob);
        isHandleAnimating = false;
        knob->rectTransform().anchoredPosition = {x, 0.0f};
        return;
    }
    Decide(x);
}

// The exact centre counts as off: x = 0 turns an on slider off.
void ToggleSlider::Decide(float x) {
    if (x > 0.0f && !IsOn) {
        SetToggle(true, true);
    } else if (x <= 0.0f && IsOn) {
        SetToggle(false, true);
    } else if (handleFollowsMouse) {
        // Let go on the side it already is on: it slides back to rest, and nothing is reported.
        SlideHandleTo(IsOn, true);
    }
}

// ---- the handle ----

ToggleSlider* ToggleSliderHandle::Slider() const {
    // Starts at the parent, and the nearest slider up the chain wins.
    for (Engine::GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* slider = o->GetComponent<ToggleSlider>()) return slider;
    return nullptr;
}

void ToggleSliderHandle::OnPointerDown(Engine::PointerEventData& eventData) {
    if (ToggleSlider* slider = Slider()) slider->OnPointerDown(eventData);
}

void ToggleSliderHandle::OnBeginDrag(Engine::PointerEventData& /*eventData*/) {}

void ToggleSliderHandle::OnDrag(Engine::PointerEventData& eventData) {
    if (ToggleSlider* slider = Slider()) slider->OnDrag(eventData);
}

void ToggleSliderHandle::OnEndDrag(Engine::PointerEventData& /*eventData*/) {}

void ToggleSliderHandle::OnPointerUp(Engine::PointerEventData& eventData) {
    if (ToggleSlider* slider = Slider()) slider->OnPointerUp(eventData);
}

}  // namespace Hollowpine
