/*
 * Gives UI elements three effects, a sideways shake, a scale pulse and a twist, each run as a
 * routine that chains short animations. A routine starts one leg, waits for that leg's duration
 * and then starts the next. Calling an effect again stops its running routine first. The resting
 * position or scale comes from the caller, so a restart in mid-motion does not take a displaced
 * value for the resting one.
 */
#include "framework/UIElementBehaviour.h"

#include "engine/GameObject.h"
#include "framework/UIAnimation.h"

namespace Hollowpine {

Engine::CanvasGroup& UIElementBehaviour::CG() {
    // Found or added on first use and then reused; if the cached group is gone, the lookup runs
    // again.
    if (Engine::CanvasGroup* cached = canvasGroup.Get()) return *cached;
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<Engine::CanvasGroup>();
    canvasGroup = group;
    return *group;
}

void UIElementBehaviour::StopRoutine(const Engine::RoutineHandle& routine) {
    // The qualified call reaches the engine's version; without it this method would call itself.
    if (routine.Lock()) Engine::Component::StopRoutine(routine);
}

// ---- shake ----

void UIElementBehaviour::ShakeLeft(float origX, float animDuration, float shakeForce) {
    UIAnimation::PositionX(*RectT(), origX - shakeForce, animDuration).Play();
}

void UIElementBehaviour::ShakeRight(float origX, float animDuration, float shakeForce) {
    UIAnimation::PositionX(*RectT(), origX + shakeForce, animDuration).Play();
}

void UIElementBehaviour::Shake(float origX, int shakeAmount, float shakeForce,
                               float shakeAnimDuration) {
    StopRoutine(shakeRoutine);
    shakeRoutine = StartRoutine(ShakeSteps(origX, shakeAmount, shakeForce, shakeAnimDuration));
}

Engine::Routine UIElementBehaviour::ShakeSteps(float origX, int shakeAmount, float shakeForce,
                                               float duration) {
    // With origX 100, shakeForce 10 and shakeAmount 3 the targets are 90, 110 and 90, and the
    // closing leg returns to 100.
    for (int i = 0; i < shakeAmount; ++i) {
        if (i % 2 == 0)
            ShakeLeft(origX, duration, shakeForce);
        else
            ShakeRight(origX, duration, shakeForce);
        co_await Engine::WaitForSeconds{duration};
    }
    UIAnimation::PositionX(*RectT(), origX, duration).Play();
    shakeRoutine = {};
}

// ---- pulse ----

void UIElementBehaviour::Pulse(Engine::Vector2 origScale, int pulseAmount, float pulseForce,
                               float pulseAnimDuration) {
    StopRoutine(pulseRoutine);
    pulseRoutine = StartRoutine(PulseSteps(origScale, pulseAmount, pulseForce, pulseAnimDuration));
}

Engine::Routine UIElementBehaviour::PulseSteps(Engine::Vector2 origScale, int pulseAmount,
                                               float pulseForce, float duration) {
    const float half = duration * 0.5f;
    for (int i = 0; i < pulseAmount; ++i) {
        // pulseForce is a factor, not an offset: 1.2 takes a scale of 1 up to 1.2 and back within
        // one duration.
        UIAnimation::ScaleX(*RectT(), origScale.x * pulseForce, half).Play();
        UIAnimation::ScaleY(*RectT(), origScale.y * pulseForce, half).Play();
        co_await Engine::WaitForSeconds{half};
        UIAnimation::ScaleX(*RectT(), origScale.x, half).Play();
        UIAnimation::ScaleY(*RectT(), origScale.y, half).Play();
        co_await Engine::WaitForSeconds{half};
    }
    pulseRoutine = {};
}

// ---- twist ----

void UIElementBehaviour::Twist(int twistAmount, float twistForce, float twistAnimDuration) {
    StopRoutine(twistRoutine);
    twistRoutine = StartRoutine(TwistSteps(twistAmount, twistForce, twistAnimDuration));
}

Engine::Routine UIElementBehaviour::TwistSteps(int twistAmount, float twistForce, float duration) {
    UIAnimation::RotationZ(*RectT(), 0.0f, -twistForce, duration).Play();
    co_await Engine::WaitForSeconds{duration};
    float lastEnd = twistForce;
    for (int i = 0; i < twistAmount; ++i) {
        // Each leg starts where the last one ended: twistAmount 2 with twistForce 10 goes 0 to
        // -10, -10 to 10, 10 to -10, then -10 to 0.
        const float from = i % 2 == 0 ? -twistForce : twistForce;
        lastEnd = -from;
        UIAnimation::RotationZ(*RectT(), from, lastEnd, duration).Play();
        co_await Engine::WaitForSeconds{duration};
    }
    UIAnimation::RotationZ(*RectT(), lastEnd, 0.0f, duration).Play();
    twistRoutine = {};
}

}  // namespace Hollowpine
