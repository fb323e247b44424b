#pragma once
// An on/off switch with a handle that slides along a track. The handle rests at -w/2 (off) or
// +w/2 (on) of the slide area's centre, w being the slide area's width; between the two its
// position sets the look: the handle's colour runs from handleOffColor to handleOnColor, the "on"
// text fades in and the "off" text out.
//
// Pointer: down and drag (with handleFollowsMouse) move the handle under the finger; releasing
// right of the middle switches on, left of it (or on it) switches off, each animated over
// handleAnimSpeed seconds with EaseOut; let go on the side it already was on, the handle slides
// back to rest. Without handleFollowsMouse the side under the pointer
// decides at once, on down and drag too. Toggle() flips it, animated; SetToggle sets it.
//
// The slide area's pivot is its centre and the handle is its child, anchored at its centre.

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/UIElementBehaviour.h"

namespace Hollowpine {

class ToggleSlider : public UIElementBehaviour,
                     public Engine::IPointerDownHandler,
                     public Engine::IDragHandler,
                     public Engine::IPointerUpHandler {
public:
    bool defaultIsOn = false;
    Engine::WeakRef<Engine::GameObject> handle;
    Engine::WeakRef<Engine::GameObject> handleSlideArea;
    /// Seconds the handle takes to slide; 0 or less places it at once.
    float handleAnimSpeed = 0.2f;
    bool handleFollowsMouse = true;
    Engine::WeakRef<Engine::Graphic> handleColorGraphic;
    Engine::Color handleOnColor = Engine::Color::White();
    Engine::Color handleOffColor = Engine::Color::White();
    Engine::WeakRef<Engine::Text> onText;
    Engine::WeakRef<Engine::Text> offText;

    bool isHandleMoving = false;
    bool isHandleAnimating = false;
    bool IsOn = false;
    Engine::Event<bool> OnValueChanged;

    void Toggle();
    void SetToggle(bool on, bool animate);

    void Start() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

private:
    float SlideWidth() const;
    /// The pointer's x in the slide area, clamped to the handle's travel.
    float LocalX(const Engine::PointerEventData& eventData) const;
    void FollowOrDecide(const Engine::PointerEventData& eventData);
    void Decide(float x);
    /// Moves the handle to its resting place for `on`, reporting nothing.
    void SlideHandleTo(bool on, bool animate);
    void SetUI(float t);
    /// While the handle is dragged or animated, the look follows it every frame.
    void FollowHandle();
    Engine::Routine FollowHandleSteps();

    Engine::RoutineHandle follow_;
};

/// The handle of a ToggleSlider: it takes the pointer for its slider, so that a drag that starts
/// on the knob moves it (and no scroll view above takes that drag).
class ToggleSliderHandle : public Engine::Component,
                           public Engine::IPointerDownHandler,
                           public Engine::IBeginDragHandler,
                           public Engine::IDragHandler,
                           public Engine::IEndDragHandler,
                           public Engine::IPointerUpHandler {
public:
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

private:
    ToggleSlider* Slider() const;
};

}  // namespace Hollowpine
