#pragma once
// The one tween of the interface: each UIAnimation animates one value of one element (a position,
// a scale, a rotation, a size, a colour or an alpha) from a start to an end value over a duration,
// with an easing style, optionally looping, and reports when it has finished.
//
//   UIAnimation& fade = UIAnimation::Alpha(popupGroup, 0.0f, 1.0f, 0.3f);
//   fade.style = UIAnimation::Style::EaseOut;
//   fade.OnAnimationFinished = [](Engine::GameObject&) { ... };
//   fade.Play();
//
// The factories attach the animation to the element's object or re-target the live one of the
// same type already there (keeping its style, curve, loop type, delay, id and callback), so an
// element carries at most one live factory-made animation per type; those remove themselves when
// a run without looping ends. Animations placed with a scene stay and are played by id.
//
// Every scene object of this engine carries a rectangle, so the position, size, scale and
// rotation types always find their target; Color needs a graphic and Alpha a canvas group on the
// animated object, and playing without one logs an error and does nothing.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "framework/AnimationCurve.h"

namespace Hollowpine {

class UIAnimation : public Engine::Component {
public:
    enum class Type {
        PositionX = 0,  // x of the rectangle's anchored position
        PositionY = 1,  // y of the rectangle's anchored position
        ScaleX = 2,     // x of the local scale
        ScaleY = 3,     // y of the local scale
        RotationZ = 4,  // the local rotation about z, in degrees
        Width = 5,      // x of the rectangle's size delta
        Height = 6,     // y of the rectangle's size delta
        Color = 7,      // the graphic's colour, all four channels
        Alpha = 8,      // the canvas group's alpha
    };
    enum class LoopType {
        None = 0,     // stop at the end (and report it)
        Repeat = 1,   // start over
        Reverse = 2,  // swap start and end, and go back
    };
    enum class Style {
        Linear = 0,
        EaseIn = 1,   // t cubed
        EaseOut = 2,  // 1 - (1 - t) cubed
        Custom = 3,   // animationCurve evaluated at t (t itself when no curve is set)
    };

    using FinishedCallback = std::function<void(Engine::GameObject&)>;

    explicit UIAnimation(Type type_ = Type::PositionX) : type(type_) {}

    /// Name used by PlayAllById, StopAllById and GetAnimationsById.
    std::string id;
    Type type = Type::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    /// Seconds of one run.
    float duration = 0.0f;
    /// Seconds to wait after Play() before the run starts.
    float startDelay = 0.0f;
    /// Apply the start value as soon as Play() is called.
    bool startOnFirstFrame = false;
    /// Read the start value from the element when played.
    bool useCurrentFrom = false;
    /// Play on the component's first frame.
    bool playOnStart = false;
    std::optional<AnimationCurve> animationCurve;
    /// Seconds into the current run (scaled game time).
    float elapsedTime = 0.0f;
    float fromValue = 0.0f;
    float toValue = 0.0f;
    Engine::Color fromColor = Engine::Color::White();
    Engine::Color toColor = Engine::Color::White();
    /// The run is advancing.
    bool isPlaying = false;
    /// Remove the component when a run without looping ends.
    bool destroyOnFinish = false;
    /// Set just before the component is removed.
    bool isDestroyed = false;
    /// The targets, looked up when played.
    Engine::RectTransform* rectT = nullptr;
    Engine::WeakRef<Engine::Graphic> graphic;
    Engine::WeakRef<Engine::CanvasGroup> canvasGroup;
    /// Called with the scene object when a run without looping ends (never for looping ones).
    FinishedCallback OnAnimationFinished;

    /// Starts a run (after startDelay). Logs an error and stays idle when the target is missing.
    void Play();
    /// Stops advancing; the value stays where it is. A delayed start already waiting still
    /// begins its run when the wait ends.
    void Stop() { isPlaying = false; }
    bool IsPlaying() const { return isPlaying; }
    /// Marks the animation destroyed and removes the component at the end of the frame. The value
    /// stays where it is; no callback runs.
    void DestroyAnimation();

    /// The eased fraction of a run at `time` seconds.
    float GetLerpT(float time) const;

    void Start() override;
    void Update() override;

    // ---- factories: each returns the animation, not yet playing ----

    /// From the element's current value to `to`.
    static UIAnimation& PositionX(Engine::RectTransform& rect, float to, float duration);
    static UIAnimation& PositionX(Engine::RectTransform& rect, float from, float to,
                                  float duration);
    static UIAnimation& PositionY(Engine::RectTransform& rect, float to, float duration);
    static UIAnimation& PositionY(Engine::RectTransform& rect, float from, float to,
                                  float duration);
    static UIAnimation& ScaleX(Engine::RectTransform& rect, float to, float duration);
    static UIAnimation& ScaleX(Engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& ScaleY(Engine::RectTransform& rect, float to, float duration);
    static UIAnimation& ScaleY(Engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& RotationZ(Engine::RectTransform& rect, float to, float duration);
    static UIAnimation& RotationZ(Engine::RectTransform& rect, float from, float to,
                                  float duration);
    static UIAnimation& Width(Engine::RectTransform& rect, float to, float duration);
    static UIAnimation& Width(Engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& Height(Engine::RectTransform& rect, float to, float duration);
    static UIAnimation& Height(Engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& Alpha(Engine::CanvasGroup& group, float to, float duration);
    static UIAnimation& Alpha(Engine::CanvasGroup& group, float from, float to, float duration);
    static UIAnimation& Color(Engine::Graphic& graphic, Engine::Color to, float duration);
    static UIAnimation& Color(Engine::Graphic& graphic, Engine::Color from, Engine::Color to,
                              float duration);

    /// The general float form; `from` is stored only when useCurrentFrom is false.
    static UIAnimation& CreateAnimation(Type type, Engine::GameObject& object, bool useCurrentFrom,
                                        float from, float to, float duration);
    /// The general colour form; `from` is stored only when useCurrentFrom is false.
    static UIAnimation& CreateColorAnimation(Engine::GameObject& object, bool useCurrentFrom,
                                             Engine::Color from, Engine::Color to, float duration);
    /// GetUIAnimation, then useCurrentFrom, duration and destroyOnFinish = true.
    static UIAnimation& CreateUIAnimation(Engine::GameObject& object, Type type, float duration,
                                          bool useCurrentFrom);
    /// The object's first live (not isDestroyed) animation of `type`, or a new one with
    /// defaults.
    static UIAnimation& GetUIAnimation(Engine::GameObject& object, Type type);

    /// Play() on every animation of the object whose id is animationId.
    static void PlayAllById(Engine::GameObject& object, const std::string& animationId);
    /// Stop() on every such animation.
    static void StopAllById(Engine::GameObject& object, const std::string& animationId);
    /// The object's first animation of `type`, or nullptr.
    static UIAnimation* GetAnimation(Engine::GameObject& object, Type type);
    /// The object's animations with that id, in component order.
    static std::vector<UIAnimation*> GetAnimationsById(Engine::GameObject& object,
                                                       const std::string& id);
    /// DestroyAnimation() on every animation of the object.
    static void DestroyAllAnimations(Engine::GameObject& object);
    /// Fades the text out over half the duration (EaseOut), replaces it, and fades it back in
    /// over the other half (EaseOut).
    static void SwapText(Engine::Text& text, const std::string& newText, float duration);

    /// "PositionX" ... "Alpha".
    static const char* TypeName(Type type);

private:
    bool LookUpTarget();
    float GetValue(float t) const;
    Engine::Color GetColor(float t) const;
    float ReadCurrentValue() const;
    void ApplyAt(float time);
    Engine::Routine StartAfterDelay(float delay);
};

}  // namespace Hollowpine
