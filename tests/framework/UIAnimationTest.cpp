/*
 * Steps animations frame by frame and compares the animated values with hand-computed ones. An
 * animation is a component on the object it changes: Play() takes the start value, each frame
 * turns elapsed time into a curve position and writes the result, and the end of a run either
 * loops or calls OnAnimationFinished. Those made by the factory functions are reused while alive
 * and removed after finishing, whereas those added directly to an object stay. Style, delay and
 * loop settings have to be set before Play() for the run to use them.
 */
#include "framework/UIAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "framework/AnimationCurve.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Hollowpine::AnimationCurve;
using Hollowpine::Keyframe;
using Hollowpine::UIAnimation;
using LinkwellTest::LogCapture;
using Type = UIAnimation::Type;
using Style = UIAnimation::Style;
using LoopType = UIAnimation::LoopType;

// Frames of exactly 0.1 seconds.
class UIAnimationTest : public LinkwellTest::EngineTest {
protected:
    // Round steps let a run of 0.2 or 0.5 s end exactly on a frame, which the expected values rely
    // on.
    void SetUp() override {
        EngineTest::SetUp();
        headless->SetFrameStep(0.1);
    }
    // A curve that rises to 1.2 at the middle and settles at 1.
    static AnimationCurve Overshoot() {
        // All tangents are zero, so the curve is flat at each key and its peak is exactly the 1.2
        // of the middle key.
        return AnimationCurve{Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(0.5f, 1.2f, 0.0f, 0.0f),
                              Keyframe(1.0f, 1.0f, 0.0f, 0.0f)};
    }
    // Counts finished and idle animations too, as long as the component is still attached.
    int Animations(GameObject& object) {
        return static_cast<int>(object.GetComponents<UIAnimation>().size());
    }
};

// EaseOut is 1 - (1 - t)^3. With 0.1 s steps over 0.5 s, t is 0.2, 0.4, 0.6 and 0.8, which gives 1
// - 0.512 = 0.488, then 0.784, 0.936 and 0.992.
TEST_F(UIAnimationTest, EaseOutAlphaAtTenthOfASecondSteps) {
    auto& panel = GameObject::Create("panel");
    auto& group = panel.AddComponent<Engine::CanvasGroup>();
    UIAnimation& fade = UIAnimation::Alpha(group, 0.0f, 1.0f, 0.5f);
    fade.style = Style::EaseOut;
    int finished = 0;
    GameObject* finishedWith = nullptr;
    fade.OnAnimationFinished = [&](GameObject& o) {
        ++finished;
        finishedWith = &o;
    };
    EXPECT_FALSE(fade.IsPlaying());
    fade.Play();
    EXPECT_TRUE(fade.IsPlaying());
    EXPECT_EQ(group.alpha, 1.0f);  // nothing applied before the first frame

    const float expected[] = {0.488f, 0.784f, 0.936f, 0.992f};
    for (float alpha : expected) {
        Frames(1);
        EXPECT_NEAR(group.alpha, alpha, 1e-5f);
        EXPECT_EQ(finished, 0);
    }
    // Taken before the last frame, because that frame destroys the component and `fade` may not be
    // used afterwards.
    Engine::WeakRef<UIAnimation> weakFade(fade);
    Frames(1);
    EXPECT_NEAR(group.alpha, 1.0f, 1e-6f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(finishedWith, &panel);
    // Factory-made: removed at the end of the frame in which it finished.
    EXPECT_FALSE(weakFade);
    EXPECT_EQ(Animations(panel), 0);
    // Further frames must not report the end a second time.
    Frames(2);
    EXPECT_EQ(finished, 1);
}

// Positions are extrapolated: 0 + 100 * 1.2 = 120 at the peak. Colour channels are held at the end
// value, so red stays at 0.5 instead of reaching 0.6.
TEST_F(UIAnimationTest, OvershootingCurveMovesFloatsPastTheEndButColoursStopAtIt) {
    auto& star = GameObject::Create("star");
    auto& image = star.AddComponent<Engine::Image>();
    UIAnimation& move = UIAnimation::PositionX(star.rectTransform(), 0.0f, 100.0f, 1.0f);
    move.style = Style::Custom;
    move.animationCurve = Overshoot();
    UIAnimation& tint = UIAnimation::Color(image, Color(0, 0, 0, 0), Color(0.5f, 1, 1, 1), 1.0f);
    tint.style = Style::Custom;
    tint.animationCurve = Overshoot();
    move.Play();
    tint.Play();

    float highest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // The peak is passed at the fifth of ten frames, so the largest value has to be collected
        // along the way.
        highest = std::max(highest, star.rectTransform().anchoredPosition.x);
        EXPECT_LE(image.color.r, 0.5f);
        EXPECT_LE(image.color.a, 1.0f);
    }
    EXPECT_NEAR(highest, 120.0f, 1e-3f);  // at t = 0.5
    EXPECT_NEAR(star.rectTransform().anchoredPosition.x, 100.0f, 1e-3f);
    EXPECT_EQ(image.color, Color(0.5f, 1, 1, 1));
}

TEST_F(UIAnimationTest, ColourAtTheOvershootIsTheEndColour) {
    auto& star = GameObject::Create("star");
    auto& image = star.AddComponent<Engine::Image>();
    UIAnimation& tint = UIAnimation::Color(image, Color(0, 0, 0, 0), Color(0.5f, 1, 1, 1), 1.0f);
    tint.style = Style::Custom;
    tint.animationCurve = Overshoot();
    tint.Play();
    Frames(5);  // t = 0.5: the curve is at 1.2
    // The curve position itself is not limited; the limit applies only when the colour is mixed.
    EXPECT_NEAR(tint.GetLerpT(0.5f), 1.2f, 1e-5f);
    EXPECT_EQ(image.color, Color(0.5f, 1, 1, 1));
}

// Only one animation per type lives on an object. A factory call for a type that is already there
// changes that component's target and duration and keeps its style and id, so two animations never
// fight over one value.
TEST_F(UIAnimationTest, FactoryRetargetsTheLiveAnimationOfTheSameType) {
    auto& card = GameObject::Create("card");
    auto& rect = card.rectTransform();
    UIAnimation& first = UIAnimation::PositionX(rect, 0.0f, 50.0f, 1.0f);
    first.style = Style::EaseIn;
    first.id = "slide";
    first.Play();
    Frames(4);
    const float x = rect.anchoredPosition.x;
    EXPECT_NEAR(x, 50.0f * 0.064f, 1e-4f);  // EaseIn(0.4) = 0.064

    Engine::WeakRef<UIAnimation> weakFirst(first);
    // This overload has no start value; Play() takes the rectangle's position at that moment.
    UIAnimation& again = UIAnimation::PositionX(rect, 100.0f, 0.3f);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(Animations(card), 1);
    EXPECT_EQ(again.style, Style::EaseIn);
    EXPECT_EQ(again.id, "slide");
    again.Play();
    EXPECT_FLOAT_EQ(again.fromValue, x);
    Frames(1);
    // One frame of 0.3 s is t = 1/3, and EaseIn cubes it to 1/27. From x = 3.2 that gives 3.2 +
    // 96.8 / 27, about 6.79.
    EXPECT_NEAR(rect.anchoredPosition.x, x + (100.0f - x) / 27.0f, 1e-3f);  // EaseIn(1/3)
    Frames(2);
    EXPECT_NEAR(rect.anchoredPosition.x, 100.0f, 1e-4f);
    EXPECT_EQ(Animations(card), 0);
    EXPECT_FALSE(weakFirst);

    // Once removed, the next factory call makes a fresh one with the default style.
    UIAnimation& fresh = UIAnimation::PositionX(rect, 0.0f, 0.3f);
    EXPECT_EQ(fresh.style, Style::Linear);
    EXPECT_TRUE(fresh.id.empty());
}

// Each leg lasts 0.2 s, two frames, so four frames make a cycle: 0.5, 1, 0.5, 0. Twelve frames are
// three cycles, enough to show that the loop neither drifts nor ends.
TEST_F(UIAnimationTest, ReverseLoopAlternatesForever) {
    auto& dot = GameObject::Create("dot");
    auto& group = dot.AddComponent<Engine::CanvasGroup>();
    UIAnimation& blink = UIAnimation::Alpha(group, 0.0f, 1.0f, 0.2f);
    blink.loopType = LoopType::Reverse;
    bool finished = false;
    blink.OnAnimationFinished = [&](GameObject&) { finished = true; };
    blink.Play();
    std::vector<float> seen;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        seen.push_back(group.alpha);
    }
    const std::vector<float> expected = {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "frame " << i + 1;
    EXPECT_TRUE(blink.IsPlaying());
    EXPECT_FALSE(finished);
    EXPECT_EQ(Animations(dot), 1);  // destroyOnFinish does not apply to loops
}

// A loop with a fixed start jumps back to it. One that starts from the current value reads it
// again on every run, so its second run goes from 10 to 10 and nothing moves. Width and height are
// separate types and can run side by side on the same rectangle.
TEST_F(UIAnimationTest, RepeatLoopRestartsFromTheStartOrFromWhereItIs) {
    auto& bar = GameObject::Create("bar");
    auto& rect = bar.rectTransform();
    UIAnimation& fixed = UIAnimation::Width(rect, 0.0f, 10.0f, 0.2f);
    fixed.loopType = LoopType::Repeat;
    fixed.Play();
    Frames(3);  // 5, 10 (restart), 5
    EXPECT_NEAR(rect.sizeDelta.x, 5.0f, 1e-4f);

    rect.sizeDelta.y = 0.0f;
    UIAnimation& growing = UIAnimation::Height(rect, 10.0f, 0.2f);  // from the current value
    growing.loopType = LoopType::Repeat;
    growing.Play();
    Frames(2);
    EXPECT_NEAR(rect.sizeDelta.y, 10.0f, 1e-4f);
    Frames(2);  // the second run starts where the first ended and stays at 10
    EXPECT_NEAR(rect.sizeDelta.y, 10.0f, 1e-4f);
    EXPECT_TRUE(growing.IsPlaying());
}

// The component an animation writes to is looked up when it is played, not when it is created, so
// creation succeeds and Play() logs the error. The callback must stay silent, since the run never
// began.
TEST_F(UIAnimationTest, MissingPartsAreReportedAndNothingPlays) {
    struct Case {
        Type type;
        const char* line;
    };
    const Case cases[] = {
        {Type::Alpha, "[UIAnimation] Cannot play Alpha animation on Panel: it has no CanvasGroup."},
        {Type::Color, "[UIAnimation] Cannot play Color animation on Panel: it has no Graphic."},
    };
    // A new object for each case, with the same name because the name is part of the message.
    for (const Case& c : cases) {
        auto& panel = GameObject::Create("Panel");
        UIAnimation& animation = UIAnimation::CreateAnimation(c.type, panel, false, 0, 1, 0.2f);
        bool finished = false;
        animation.OnAnimationFinished = [&](GameObject&) { finished = true; };
        // Starts after creation, so the one entry has to come from Play().
        LogCapture log;
        animation.Play();
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].message, c.line);
        EXPECT_EQ(log.entries[0].type, Engine::LogType::Error);
        EXPECT_FALSE(animation.IsPlaying());
        Frames(5);
        EXPECT_FALSE(finished);
        EXPECT_EQ(Animations(panel), 1);  // idle, not finished, so not removed
    }
}

TEST_F(UIAnimationTest, EachTypeWritesOnlyItsTarget) {
    // The rectangle's values in a fixed order: position x, y, size x, y, scale x, y, z, rotation.
    auto values = [](const Engine::RectTransform& r) {
        // Scale z is included although no type animates it, to catch a scale animation that
        // touches all three axes.
        return std::vector<float>{r.anchoredPosition.x, r.anchoredPosition.y, r.sizeDelta.x,
                                  r.sizeDelta.y,        r.localScale.x,       r.localScale.y,
                                  r.localScale.z,       r.localRotation};
    };
    struct Case {
        Type type;
        size_t index;  // which value the type animates
    };
    const Case cases[] = {{Type::PositionX, 0}, {Type::PositionY, 1}, {Type::Width, 2},
                          {Type::Height, 3},    {Type::ScaleX, 4},    {Type::ScaleY, 5},
                          {Type::RotationZ, 7}};
    for (const Case& c : cases) {
        auto& object = GameObject::Create(UIAnimation::TypeName(c.type));
        auto& rect = object.rectTransform();
        // Eight different values, none of them 30, so a write to the wrong place always shows.
        rect.anchoredPosition = {1, 2};
        rect.sizeDelta = {3, 4};
        rect.localScale = {5, 6, 7};
        rect.localRotation = 8;
        // The `false` makes it start from the given 20 rather than from the current value.
        UIAnimation::CreateAnimation(c.type, object, false, 20.0f, 40.0f, 0.2f).Play();
        Frames(1);
        std::vector<float> expected = {1, 2, 3, 4, 5, 6, 7, 8};
        // Halfway through a linear run from 20 to 40: 0.1 of 0.2 s.
        expected[c.index] = 30.0f;
        EXPECT_EQ(values(rect), expected) << UIAnimation::TypeName(c.type);
    }
}

// With no duration, progress cannot be elapsed time divided by duration; the run counts as
// complete from time 0. It still needs one frame to finish and report.
TEST_F(UIAnimationTest, ZeroDurationReachesTheEndOnTheFirstFrame) {
    auto& object = GameObject::Create("o");
    auto& group = object.AddComponent<Engine::CanvasGroup>();
    UIAnimation& snap = UIAnimation::Alpha(group, 0.25f, 0.75f, 0.0f);
    int finished = 0;
    snap.OnAnimationFinished = [&](GameObject&) { ++finished; };
    snap.startOnFirstFrame = true;
    snap.Play();
    EXPECT_EQ(group.alpha, 0.75f);  // time 0 of a zero-length run is already its end
    // Overwritten on purpose, so that the next check proves the frame writes the end value again.
    group.alpha = 0.0f;
    Frames(1);
    EXPECT_EQ(group.alpha, 0.75f);
    EXPECT_EQ(finished, 1);
}

// With startOnFirstFrame the start value is written inside Play(), so y jumps from 30 to 0 before
// any frame. Without it the object keeps its value until the first frame.
TEST_F(UIAnimationTest, StartOnFirstFrameAndUseCurrentFrom) {
    auto& object = GameObject::Create("o");
    auto& rect = object.rectTransform();
    rect.anchoredPosition.y = 30.0f;
    UIAnimation& rise = UIAnimation::PositionY(rect, 0.0f, 100.0f, 1.0f);
    rise.startOnFirstFrame = true;
    rise.Play();
    EXPECT_EQ(rect.anchoredPosition.y, 0.0f);

    rect.anchoredPosition.x = 40.0f;
    UIAnimation& slide = UIAnimation::PositionX(rect, 50.0f, 1.0f);
    EXPECT_TRUE(slide.useCurrentFrom);
    slide.fromValue = -999.0f;  // replaced when played
    slide.Play();
    EXPECT_EQ(slide.fromValue, 40.0f);
    // Half of a 1 s run from 40 to 50, hence 45.
    Frames(5);
    EXPECT_NEAR(rect.anchoredPosition.x, 45.0f, 1e-4f);
}

// During the delay the animation is not playing yet, so Stop() has no run to end and the pending
// start stays. Of the five frames, three are the 0.3 s wait and two the 0.2 s run.
TEST_F(UIAnimationTest, StartDelayWaitsAndAStopDoesNotCancelTheWaitingStart) {
    auto& object = GameObject::Create("o");
    auto& rect = object.rectTransform();
    UIAnimation& late = UIAnimation::ScaleX(rect, 0.0f, 1.0f, 0.2f);
    late.startDelay = 0.3f;
    late.startOnFirstFrame = true;
    late.Play();
    EXPECT_EQ(rect.localScale.x, 0.0f);  // applied at once, then waits
    EXPECT_FALSE(late.IsPlaying());
    late.Stop();
    Frames(2);
    EXPECT_FALSE(late.IsPlaying());
    EXPECT_EQ(rect.localScale.x, 0.0f);
    Frames(1);  // the wait ends in this frame's routine phase
    EXPECT_TRUE(late.IsPlaying());
    EXPECT_EQ(rect.localScale.x, 0.0f);
    // The first step of the run: the frame that ended the wait did not advance it, so the scale is
    // only now at 0.1 / 0.2.
    Frames(1);
    EXPECT_NEAR(rect.localScale.x, 0.5f, 1e-5f);
    Engine::WeakRef<UIAnimation> weakLate(late);
    Frames(1);
    EXPECT_NEAR(rect.localScale.x, 1.0f, 1e-5f);
    EXPECT_FALSE(weakLate);  // finished and removed
}

// Animations added directly to the object, without the factory. Two of them share an id and are
// played and stopped as a group, while the third has its own id and must not be affected.
TEST_F(UIAnimationTest, SceneAnimationsByIdAndPlayOnStart) {
    auto& header = GameObject::Create("header");
    auto& group = header.AddComponent<Engine::CanvasGroup>();
    auto& show = header.AddComponent<UIAnimation>(Type::Alpha);
    show.id = "show";
    show.fromValue = 0.0f;
    show.toValue = 1.0f;
    show.duration = 0.2f;
    auto& grow = header.AddComponent<UIAnimation>(Type::ScaleY);
    grow.id = "show";
    grow.fromValue = 0.0f;
    grow.toValue = 1.0f;
    grow.duration = 0.2f;
    auto& intro = header.AddComponent<UIAnimation>(Type::PositionX);
    intro.id = "intro";
    intro.toValue = 10.0f;
    intro.duration = 0.1f;
    intro.playOnStart = true;

    // The result follows the order in which the components were added.
    EXPECT_EQ(UIAnimation::GetAnimationsById(header, "show"),
              (std::vector<UIAnimation*>{&show, &grow}));
    EXPECT_TRUE(UIAnimation::GetAnimationsById(header, "none").empty());
    EXPECT_EQ(UIAnimation::GetAnimation(header, Type::ScaleY), &grow);
    EXPECT_EQ(UIAnimation::GetAnimation(header, Type::Color), nullptr);

    Frames(1);  // playOnStart: played on its first frame, advanced in the same frame
    EXPECT_NEAR(header.rectTransform().anchoredPosition.x, 10.0f, 1e-5f);
    EXPECT_FALSE(show.IsPlaying());

    UIAnimation::PlayAllById(header, "show");
    EXPECT_TRUE(show.IsPlaying());
    EXPECT_TRUE(grow.IsPlaying());
    EXPECT_FALSE(intro.IsPlaying());
    Frames(1);
    // Stopped after one of two frames, so alpha and scale both stand at 0.5 and the next two
    // frames change nothing.
    UIAnimation::StopAllById(header, "show");
    Frames(2);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);  // stays where it stopped
    EXPECT_NEAR(header.rectTransform().localScale.y, 0.5f, 1e-5f);

    // Scene animations stay after finishing and can be played again.
    UIAnimation::PlayAllById(header, "show");
    Frames(3);
    EXPECT_NEAR(group.alpha, 1.0f, 1e-5f);
    // All three have finished a run by now and are still attached, unlike the factory-made ones.
    EXPECT_EQ(Animations(header), 3);
}

// Destroying is not finishing: the values stay where the fifth frame left them, halfway at 5 and
// 1.5, and the callback is not called.
TEST_F(UIAnimationTest, DestroyAllAnimationsLeavesValuesAndRunsNoCallback) {
    auto& object = GameObject::Create("o");
    auto& rect = object.rectTransform();
    UIAnimation& a = UIAnimation::PositionX(rect, 0.0f, 10.0f, 1.0f);
    UIAnimation& b = UIAnimation::ScaleX(rect, 1.0f, 2.0f, 1.0f);
    bool finished = false;
    a.OnAnimationFinished = [&](GameObject&) { finished = true; };
    a.Play();
    b.Play();
    Frames(5);
    UIAnimation::DestroyAllAnimations(object);
    // The mark is set at once, while the components are removed only when the frame runs. Until
    // then they are still attached, and the factory has to skip them or it would hand out a
    // component about to vanish.
    EXPECT_TRUE(a.isDestroyed);
    EXPECT_TRUE(b.isDestroyed);
    // A factory call in the same frame does not pick a destroyed one.
    UIAnimation& c = UIAnimation::GetUIAnimation(object, Type::PositionX);
    EXPECT_NE(&c, &a);
    Frames(1);
    // Only the new one, which was never played and therefore does not move the position.
    EXPECT_EQ(Animations(object), 1);
    EXPECT_NEAR(rect.anchoredPosition.x, 5.0f, 1e-4f);
    EXPECT_NEAR(rect.localScale.x, 1.5f, 1e-4f);
    EXPECT_FALSE(finished);
}

// The duration is split into two halves of 0.3 s, three frames each: fade out, then fade in. The
// text is exchanged between them, when alpha is 0 and the change cannot be seen.
TEST_F(UIAnimationTest, SwapTextFadesOutReplacesAndFadesIn) {
    auto& label = GameObject::Create("header");
    auto& text = label.AddComponent<Engine::Text>();
    text.text = "Bundles";
    text.color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    UIAnimation::SwapText(text, "Packs", 0.6f);

    Frames(1);
    // Alpha 1 - EaseOut(1/3) = (2/3)^3.
    EXPECT_NEAR(text.color.a, 8.0f / 27.0f, 1e-4f);
    // At 0.2 s the fade is still running, so the old text must still be there.
    Frames(1);
    EXPECT_EQ(text.text, "Bundles");
    Frames(1);  // 0.3 s
    EXPECT_EQ(text.text, "Packs");
    EXPECT_NEAR(text.color.a, 0.0f, 1e-5f);
    // At 0.5 s the fade-in is two thirds through its time and not yet opaque.
    Frames(2);
    EXPECT_LT(text.color.a, 1.0f);
    Frames(1);  // 0.6 s
    EXPECT_NEAR(text.color.a, 1.0f, 1e-5f);
    EXPECT_NEAR(text.color.r, 0.2f, 1e-6f);
    EXPECT_NEAR(text.color.b, 0.6f, 1e-6f);
    // One more frame, after which no fade may be left on the label.
    Frames(1);
    EXPECT_EQ(Animations(label), 0);
}

}  // namespace
