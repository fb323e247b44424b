#pragma once
// Base of the framework's interface components (popups, back buttons, the safe area, list items):
// quick access to the element's rectangle and canvas group, and three canned effects built from
// UIAnimation.
//
// Each effect is a routine kept in its own field. Starting an effect stops that effect's running
// routine first (the animations it already started keep playing); a routine clears its field when
// it ends. Effect steps use the factories, so they re-target the element's live animation of the
// same type, or make a fresh one with the default (Linear) style.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"
#include "engine/ui/CanvasGroup.h"

namespace Hollowpine {

class UIElementBehaviour : public Engine::Component {
public:
    /// The element's rectangle (every object of this engine has one).
    Engine::RectTransform* RectT() { return &rectTransform(); }
    /// The element's canvas group, looked up on first use and added when missing.
    Engine::CanvasGroup& CG();

    /// Alternates ShakeLeft and ShakeRight `shakeAmount` times, waiting shakeAnimDuration after
    /// each, then goes back to origX over shakeAnimDuration.
    virtual void Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
    /// Position x from where it is to origX - shakeForce over animDuration, played.
    void ShakeLeft(float origX, float animDuration, float shakeForce);
    /// Position x from where it is to origX + shakeForce over animDuration, played.
    void ShakeRight(float origX, float animDuration, float shakeForce);
    /// `pulseAmount` times: scale to origScale x pulseForce over half the duration, then back.
    void Pulse(Engine::Vector2 origScale, int pulseAmount, float pulseForce,
               float pulseAnimDuration);
    /// Rotates to -twistForce, swings between +twistForce and -twistForce `twistAmount` times,
    /// then back to 0, each step over twistAnimDuration. With no swings the way back starts from
    /// +twistForce.
    void Twist(int twistAmount, float twistForce, float twistAnimDuration);
    /// Stops the routine when there is one.
    void StopRoutine(const Engine::RoutineHandle& routine);

protected:
    Engine::WeakRef<Engine::CanvasGroup> canvasGroup;
    Engine::RoutineHandle shakeRoutine;
    Engine::RoutineHandle pulseRoutine;
    Engine::RoutineHandle twistRoutine;

private:
    Engine::Routine ShakeSteps(float origX, int shakeAmount, float shakeForce, float duration);
    Engine::Routine PulseSteps(Engine::Vector2 origScale, int pulseAmount, float pulseForce,
                               float duration);
    Engine::Routine TwistSteps(int twistAmount, float twistForce, float duration);
};

/// A plain UIElementBehaviour to place in scenes; its Shake() does nothing.
class UIAnimationBehaviour : public UIElementBehaviour {
public:
    void Shake(float /*origX*/, int /*shakeAmount*/, float /*shakeForce*/,
               float /*shakeAnimDuration*/) override {}
};

}  // namespace Hollowpine
