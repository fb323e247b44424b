/*
 * Plays the shake, pulse and twist effects on one element in a headless engine and compares its
 * position, scale or rotation after successive frames with exact numbers. The fixture fixes the
 * frame at 0.1 s, so a 0.1 s step ends within one frame and a 0.2 s step shows its halfway value
 * first. An effect is a routine that starts one animation per step, and the tests look at both:
 * the value on the rectangle and whether the routine is still held in its field. The last test
 * covers a subclass that leaves out the shake but keeps the twist.
 */
#include "framework/UIElementBehaviour.h"

#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/UIAnimation.h"

namespace {

using Engine::GameObject;
using Hollowpine::UIAnimation;
using Hollowpine::UIAnimationBehaviour;
using Hollowpine::UIElementBehaviour;

// Shows which effect routines are still kept in their fields.
class Element : public UIElementBehaviour {
public:
    bool HasShake() const { return static_cast<bool>(shakeRoutine.Lock()); }
    bool HasPulse() const { return static_cast<bool>(pulseRoutine.Lock()); }
    bool HasTwist() const { return static_cast<bool>(twistRoutine.Lock()); }
    void StopShake() { StopRoutine(shakeRoutine); }
};

class UIElementBehaviourTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The expected lists below are counted in frames of this length; another step would change
        // the values in them.
        headless->SetFrameStep(0.1);
        element = &GameObject::Create("button").AddComponent<Element>();
        rect = &element->rectTransform();
    }
    // Runs `frames` frames and records `read()` after each.
    template <class Read>
    std::vector<float> Record(int frames, Read read) {
        // The first entry is the value after one frame has run, not the value at the moment the
        // effect was started.
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            out.push_back(read());
        }
        return out;
    }
    void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
        // A fatal check, because the loop indexes both lists by the size of `actual`. It leaves
        // this helper, but the calling test goes on.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "frame " << i + 1;
    }
    Element* element = nullptr;
    Engine::RectTransform* rect = nullptr;
};

TEST_F(UIElementBehaviourTest, RectangleAndCanvasGroupAccess) {
    EXPECT_EQ(element->RectT(), &element->gameObject().rectTransform());
    EXPECT_EQ(element->gameObject().GetComponent<Engine::CanvasGroup>(), nullptr);
    Engine::CanvasGroup& group = element->CG();
    EXPECT_EQ(&element->CG(), &group);
    // The second CG() call found the group that the first one added instead of adding another.
    EXPECT_EQ(element->gameObject().GetComponents<Engine::CanvasGroup>().size(), 1u);

    auto& other = GameObject::Create("panel");
    auto& existing = other.AddComponent<Engine::CanvasGroup>();
    EXPECT_EQ(&other.AddComponent<Element>().CG(), &existing);
}

TEST_F(UIElementBehaviourTest, ShakeAlternatesLeftAndRightThenReturns) {
    rect->anchoredPosition.x = 0.0f;
    element->Shake(0.0f, 3, 10.0f, 0.1f);
    EXPECT_TRUE(element->HasShake());
    auto x = [&] { return rect->anchoredPosition.x; };
    // Three swings of one frame take x to -10, 10 and -10, the fourth frame brings it back to the
    // centre 0, and the fifth shows that it stays there.
    ExpectNear(Record(5, x), {-10.0f, 10.0f, -10.0f, 0.0f, 0.0f});
    EXPECT_FALSE(element->HasShake());
}

TEST_F(UIElementBehaviourTest, RestartingAnEffectStopsItsRunningRoutine) {
    element->Shake(0.0f, 10, 10.0f, 0.1f);
    Frames(1);
    // The centre moves to 100 with a single swing of 5, so x goes to 100 - 5 = 95 and then back to
    // 100.
    element->Shake(100.0f, 1, 5.0f, 0.1f);
    auto x = [&] { return rect->anchoredPosition.x; };
    // Only the new shake moves the element; the old routine would keep swinging around 0.
    ExpectNear(Record(5, x), {95.0f, 100.0f, 100.0f, 100.0f, 100.0f});
}

TEST_F(UIElementBehaviourTest, StoppedEffectLeavesItsStartedAnimationPlaying) {
    element->Shake(0.0f, 4, 10.0f, 0.2f);
    Frames(1);
    // The step lasts 0.2 s, so after one frame x is halfway from 0 to -10.
    EXPECT_NEAR(rect->anchoredPosition.x, -5.0f, 1e-4f);
    element->StopShake();
    element->StopRoutine(Engine::RoutineHandle{});  // no routine: nothing to stop
    auto x = [&] { return rect->anchoredPosition.x; };
    // The first step finishes; no further step starts.
    ExpectNear(Record(4, x), {-10.0f, -10.0f, -10.0f, -10.0f});
}

TEST_F(UIElementBehaviourTest, PulseScalesOutAndBack) {
    rect->localScale = {2.0f, 1.0f, 1.0f};
    element->Pulse({2.0f, 1.0f}, 2, 1.5f, 0.2f);
    auto sx = [&] { return rect->localScale.x; };
    // One frame is recorded separately so that y can be read at the peak, 1.0 * 1.5 = 1.5, before
    // the scale shrinks again.
    auto frames = Record(1, sx);
    EXPECT_NEAR(rect->localScale.y, 1.5f, 1e-4f);
    for (float v : Record(4, sx))
        frames.push_back(v);
    // One pulse of 0.2 s is one frame out and one frame back: x goes from 2 to 2 * 1.5 = 3 and
    // returns to 2, twice.
    ExpectNear(frames, {3.0f, 2.0f, 3.0f, 2.0f, 2.0f});
    EXPECT_NEAR(rect->localScale.y, 1.0f, 1e-4f);
    EXPECT_FALSE(element->HasPulse());
}

TEST_F(UIElementBehaviourTest, TwistSwingsAndComesBack) {
    element->Twist(2, 30.0f, 0.1f);
    auto z = [&] { return rect->localRotation; };
    // The opening turn to -30 is not part of the count: the 2 adds the turns to 30 and -30, and
    // then the element goes back to 0.
    ExpectNear(Record(5, z), {-30.0f, 30.0f, -30.0f, 0.0f, 0.0f});
    EXPECT_FALSE(element->HasTwist());
}

TEST_F(UIElementBehaviourTest, TwistWithoutSwingsReturnsFromThePositiveSide) {
    element->Twist(0, 30.0f, 0.2f);
    auto z = [&] { return rect->localRotation; };
    // With steps of two frames the start of the return becomes visible. After -15 and -30 the
    // angle does not come back through -15; the return begins at +30, so its halfway value is 15.
    ExpectNear(Record(4, z), {-15.0f, -30.0f, 15.0f, 0.0f});
}

TEST_F(UIElementBehaviourTest, PlainAnimationBehaviourDoesNotShake) {
    auto& plain = GameObject::Create("plain").AddComponent<UIAnimationBehaviour>();
    // Calling through the base reference shows that the shake is also left out for code that knows
    // the object as a UIElementBehaviour.
    UIElementBehaviour& asBase = plain;
    asBase.Shake(0.0f, 3, 10.0f, 0.1f);
    Frames(3);
    EXPECT_EQ(plain.rectTransform().anchoredPosition.x, 0.0f);
    // No animation component was added either, so the shake was not merely started with no visible
    // movement.
    EXPECT_TRUE(plain.gameObject().GetComponents<UIAnimation>().empty());
    // The other effects work as on any element.
    plain.Twist(0, 10.0f, 0.1f);
    Frames(1);
    EXPECT_NEAR(plain.rectTransform().localRotation, -10.0f, 1e-4f);
}

}  // namespace
