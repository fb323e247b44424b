/*
 * Animates one property of a UI object, such as a position axis, a scale axis, a colour or an
 * alpha, from a start value to an end value over a duration. The factories find or add a component
 * for the object and property and fill it in; nothing moves until Play looks up the target and
 * settles the start value. Update then adds up frame time, turns it into a progress value through
 * GetLerpT and writes the result with ApplyAt. At the end it replays, swaps direction, or
 * finishes, with optional removal and a callback.
 */
#include "framework/UIAnimation.h"

#include <algorithm>
#include <memory>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/Utilities.h"

namespace Hollowpine {

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

const char* UIAnimation::TypeName(Type type) {
    switch (type) {
        case Type::PositionX:
            return "PositionX";
        case Type::PositionY:
            return "PositionY";
        case Type::ScaleX:
            return "ScaleX";
        case Type::ScaleY:
            return "ScaleY";
        case Type::RotationZ:
            return "RotationZ";
        case Type::Width:
            return "Width";
        case Type::Height:
            return "Height";
        case Type::Color:
            return "Color";
        case Type::Alpha:
            return "Alpha";
    }
    return "Unknown";
}

// ---- playing ----

bool UIAnimation::LookUpTarget() {
    const std::string prefix = std::string("[UIAnimation] Cannot play ") + TypeName(type) +
                               " animation on " + gameObject().name();
    // Fills the reference that Play and ApplyAt use for this type. On false, Play returns before
    // it changes anything.
    switch (type) {
        case Type::PositionX:
        case Type::PositionY:
        case Type::Width:
        case Type::Height:
            // Every object carries a rectangle.
            rectT = &rectTransform();
            return true;
        case Type::Color:
            graphic = GetComponent<Engine::Graphic>();
            if (!graphic) {
                Engine::Log::Error(prefix + ": it has no Graphic.");
                return false;
            }
            return true;
        case Type::Alpha:
            canvasGroup = GetComponent<Engine::CanvasGroup>();
            if (!canvasGroup) {
                Engine::Log::Error(prefix + ": it has no CanvasGroup.");
                return false;
            }
            return true;
        case Type::ScaleX:
        case Type::ScaleY:
        case Type::RotationZ:
            return true;
    }
    return false;
}

void UIAnimation::Play() {
    if (!LookUpTarget()) return;
    // Needs LookUpTarget first, because colour and alpha are read from the components it found.
    if (useCurrentFrom) {
        if (type == Type::Color)
            fromColor = graphic->color;
        else
            fromValue = ReadCurrentValue();
    }
    // Puts the object at its start value while a delay still runs. With a zero duration, GetLerpT
    // works from 1, so the end of the animation is applied instead.
    if (startOnFirstFrame) ApplyAt(0.0f);
    if (startDelay > 0.0f) {
        // Looping animations come back through Play, so the delay is waited out again before each
        // pass.
        StartRoutine(StartAfterDelay(startDelay));
    } else {
        elapsedTime = 0.0f;
        isPlaying = true;
    }
}

Engine::Routine UIAnimation::StartAfterDelay(float delay) {
    co_await Engine::WaitForSeconds{delay};
    // Reset after the wait, so the delay takes nothing from the animation's own time.
    elapsedTime = 0.0f;
    isPlaying = true;
}

void UIAnimation::Start() {
    if (playOnStart) Play();
}

void UIAnimation::Update() {
    if (!isPlaying || isDestroyed) return;
    elapsedTime += Engine::Time::deltaTime();
    ApplyAt(elapsedTime);
    // ApplyAt has already run with the time capped at duration, so the last frame lands on the end
    // of the curve: with a duration of 0.5 and 0.52 elapsed, t is 1 before easing.
    if (elapsedTime < duration) return;

    isPlaying = false;
    switch (loopType) {
        case LoopType::Repeat:
            Play();
            break;
        case LoopType::Reverse:
            // The swapped ends now define the motion: a pass from 0 to 1 is followed by one from 1
            // to 0. Left on, the flag would make Play overwrite the new start with the current
            // value.
            useCurrentFrom = false;
            Utilities::SwapValue(fromValue, toValue);
            Utilities::SwapValue(fromColor, toColor);
            Play();
            break;
        case LoopType::None: {
            // Marked as destroyed before the callback runs, so a callback that asks a factory for
            // the same type on this object gets another component and not the one on its way out.
            if (destroyOnFinish) DestroyAnimation();
            if (OnAnimationFinished) {
                // Copied: the callback may re-target this very animation and replace itself.
                FinishedCallback callback = OnAnimationFinished;
                callback(gameObject());
            }
            break;
        }
    }
}

void UIAnimation::DestroyAnimation() {
    // Update and GetUIAnimation go by this flag, so the animation stops counting as live straight
    // away.
    isDestroyed = true;
    Engine::Destroy(*this);
}

// ---- values ----

float UIAnimation::GetLerpT(float time) const {
    // A zero duration counts as finished and avoids the division. Otherwise a time of 0.25 in a
    // duration of 0.5 gives 0.5, and time past the end gives 1.
    float t = duration == 0.0f ? 1.0f : std::min(time, duration) / duration;
    switch (style) {
        case Style::Linear:
            return t;
        case Style::EaseIn:
            return Utilities::EaseIn(t);
        case Style::EaseOut:
            return Utilities::EaseOut(t);
        case Style::Custom:
            return animationCurve ? animationCurve->Evaluate(t) : t;
    }
    return t;
}

float UIAnimation::GetValue(float t) const {
    return Lerp(fromValue, toValue, t);
}

Engine::Color UIAnimation::GetColor(float t) const {
    // GetValue does not clamp, so a custom curve that goes above 1 overshoots there. Colours are
    // clamped, so such a curve cannot push a channel past either end.
    float c = std::clamp(t, 0.0f, 1.0f);
    return {Lerp(fromColor.r, toColor.r, c), Lerp(fromColor.g, toColor.g, c),
            Lerp(fromColor.b, toColor.b, c), Lerp(fromColor.a, toColor.a, c)};
}

float UIAnimation::ReadCurrentValue() const {
    const Engine::RectTransform& rect = rectTransform();
    switch (type) {
        case Type::PositionX:
            return rect.anchoredPosition.x;
        case Type::PositionY:
            return rect.anchoredPosition.y;
        case Type::ScaleX:
            return rect.localScale.x;
        case Type::ScaleY:
            return rect.localScale.y;
        case Type::RotationZ:
            return rect.localRotation;
        case Type::Width:
            return rect.sizeDelta.x;
        case Type::Height:
            return rect.sizeDelta.y;
        case Type::Alpha:
            return canvasGroup ? canvasGroup->alpha : 0.0f;
        // A colour does not fit in one float; Play reads it from the graphic itself.
        case Type::Color:
            break;
    }
    return 0.0f;
}

// Each type writes a single property, so animations of different types, such as PositionX and
// PositionY, can run on one object together.
void UIAnimation::ApplyAt(float time) {
    const float t = GetLerpT(time);
    Engine::RectTransform& rect = rectTransform();
    switch (type) {
        case Type::PositionX:
            rect.anchoredPosition.x = GetValue(t);
            break;
        case Type::PositionY:
            rect.anchoredPosition.y = GetValue(t);
            break;
        case Type::ScaleX:
            rect.localScale.x = GetValue(t);
            break;
        case Type::ScaleY:
            rect.localScale.y = GetValue(t);
            break;
        case Type::RotationZ:
            rect.localRotation = GetValue(t);
            break;
        case Type::Width:
            rect.sizeDelta.x = GetValue(t);
            break;
        case Type::Height:
            rect.sizeDelta.y = GetValue(t);
            break;
        case Type::Color:
            // Looked up on each call, since the component can go away while the animation runs.
            if (Engine::Graphic* g = graphic.Get()) g->color = GetColor(t);
            break;
        case Type::Alpha:
            if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = GetValue(t);
            break;
    }
}

// ---- factories ----

UIAnimation& UIAnimation::GetUIAnimation(Engine::GameObject& object, Type type) {
    // Keeps the factories to one live animation per type and object, so two of them do not fight
    // over one property. A reused one keeps whatever the factory does not set, such as style,
    // loopType and the finished callback.
    for (UIAnimation* animation : object.GetComponents<UIAnimation>())
        if (!animation->isDestroyed && animation->type == type) return *animation;
    return object.AddComponent<UIAnimation>(type);
}

UIAnimation& UIAnimation::CreateUIAnimation(Engine::GameObject& object, Type type, float duration,
                                            bool useCurrentFrom) {
    UIAnimation& animation = GetUIAnimation(object, type);
    animation.useCurrentFrom = useCurrentFrom;
    animation.duration = duration;
    animation.destroyOnFinish = true;
    return animation;
}

UIAnimation& UIAnimation::CreateAnimation(Type type, Engine::GameObject& object,
                                          bool useCurrentFrom, float from, float to,
                                          float duration) {
    UIAnimation& animation = CreateUIAnimation(object, type, duration, useCurrentFrom);
    // Skipped when starting from the current value, which Play reads when it is called.
    if (!useCurrentFrom) animation.fromValue = from;
    animation.toValue = to;
    return animation;
}

UIAnimation& UIAnimation::CreateColorAnimation(Engine::GameObject& object, bool useCurrentFrom,
                                               Engine::Color from, Engine::Color to,
                                               float duration) {
    UIAnimation& animation = CreateUIAnimation(object, Type::Color, duration, useCurrentFrom);
    if (!useCurrentFrom) animation.fromColor = from;
    animation.toColor = to;
    return animation;
}

// Defines two overloads per property: the shorter starts from the current value, the longer from
// the given one. NAME is both the function and the enumerator, so the two must be spelled alike.
#define LINKWELL_FLOAT_FACTORIES(NAME)                                                      \
    UIAnimation& UIAnimation::NAME(Engine::RectTransform& rect, float to, float duration) { \
        return CreateAnimation(Type::NAME, rect.gameObject(), true, 0.0f, to, duration);    \
    }                                                                                       \
    UIAnimation& UIAnimation::NAME(Engine::RectTransform& rect, float from, float to,       \
                                   float duration) {                                        \
        return CreateAnimation(Type::NAME, rect.gameObject(), false, from, to, duration);   \
    }

LINKWELL_FLOAT_FACTORIES(PositionX)
LINKWELL_FLOAT_FACTORIES(PositionY)
LINKWELL_FLOAT_FACTORIES(ScaleX)
LINKWELL_FLOAT_FACTORIES(ScaleY)
LINKWELL_FLOAT_FACTORIES(RotationZ)
LINKWELL_FLOAT_FACTORIES(Width)
LINKWELL_FLOAT_FACTORIES(Height)

#undef LINKWELL_FLOAT_FACTORIES

UIAnimation& UIAnimation::Alpha(Engine::CanvasGroup& group, float to, float duration) {
    // The 0.0f is a filler: with useCurrentFrom set, CreateAnimation ignores it.
    return CreateAnimation(Type::Alpha, group.gameObject(), true, 0.0f, to, duration);
}

UIAnimation& UIAnimation::Alpha(Engine::CanvasGroup& group, float from, float to, float duration) {
    return CreateAnimation(Type::Alpha, group.gameObject(), false, from, to, duration);
}

UIAnimation& UIAnimation::Color(Engine::Graphic& target, Engine::Color to, float duration) {
    return CreateColorAnimation(target.gameObject(), true, Engine::Color::White(), to, duration);
}

UIAnimation& UIAnimation::Color(Engine::Graphic& target, Engine::Color from, Engine::Color to,
                                float duration) {
    return CreateColorAnimation(target.gameObject(), false, from, to, duration);
}

// ---- by object and id ----

void UIAnimation::PlayAllById(Engine::GameObject& object, const std::string& animationId) {
    for (UIAnimation* animation : object.GetComponents<UIAnimation>())
        if (animation->id == animationId) animation->Play();
}

void UIAnimation::StopAllById(Engine::GameObject& object, const std::string& animationId) {
    for (UIAnimation* animation : object.GetComponents<UIAnimation>())
        if (animation->id == animationId) animation->Stop();
}

UIAnimation* UIAnimation::GetAnimation(Engine::GameObject& object, Type type) {
    for (UIAnimation* animation : object.GetComponents<UIAnimation>())
        if (animation->type == type) return animation;
    return nullptr;
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(Engine::GameObject& object,
                                                         const std::string& id) {
    std::vector<UIAnimation*> out;
    for (UIAnimation* animation : object.GetComponents<UIAnimation>())
        if (animation->id == id) out.push_back(animation);
    return out;
}

void UIAnimation::DestroyAllAnimations(Engine::GameObject& object) {
    for (UIAnimation* animation : object.GetComponents<UIAnimation>())
        animation->DestroyAnimation();
}

// Fades the old text out and the new one in, each over half the duration: 0.4 gives 0.2 and 0.2.
// The current alpha is ignored, and both fades use an alpha of 1 as their visible end. A second
// call during a fade reuses the running animation and replaces its callback, so the latest text
// wins.
void UIAnimation::SwapText(Engine::Text& text, const std::string& newText, float duration) {
    const Engine::Color c = text.color;
    const Engine::Color visible(c.r, c.g, c.b, 1.0f);
    const Engine::Color hidden(c.r, c.g, c.b, 0.0f);
    UIAnimation& fadeOut = Color(text, visible, hidden, duration * 0.5f);
    fadeOut.style = Style::EaseOut;
    Engine::WeakRef<Engine::Text> target(text);
    fadeOut.OnAnimationFinished = [target, newText, visible, hidden,
                                   duration](Engine::GameObject&) {
        Engine::Text* t = target.Get();
        if (!t) return;
        t->text = newText;
        UIAnimation& fadeIn = Color(*t, hidden, visible, duration * 0.5f);
        fadeIn.style = Style::EaseOut;
        fadeIn.Play();
    };
    fadeOut.Play();
}

}  // namespace Hollowpine
