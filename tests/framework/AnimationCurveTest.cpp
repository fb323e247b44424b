#include "framework/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Hollowpine::AnimationCurve;
using Hollowpine::Keyframe;

struct Sample {
    float time;
    float value;
};

void ExpectSamples(const AnimationCurve& curve, const std::vector<Sample>& samples) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << "at time " << s.time;
    }
}

TEST(AnimationCurve, HermiteSegmentsMatchHandComputedValues) {
    // From 0 to 1 leaving with slope 4 and arriving flat: rises past 1, then settles.
    // At s = 0.5: 0.125 * 4 + 0.5 * 1 = 1; at s = 0.75: 0.046875 * 4 + 0.84375 = 1.03125.
    const AnimationCurve overshoot{Keyframe(0.0f, 0.0f, 0.0f, 4.0f), Keyframe(1.0f, 1.0f)};
    ExpectSamples(overshoot,
                  {{0.0f, 0.0f}, {0.25f, 0.71875f}, {0.5f, 1.0f}, {0.75f, 1.03125f}, {1.0f, 1.0f}});

    // Tangents are slopes: over a segment twice as long the same slope covers twice the value.
    // At time 1 (s = 0.5): 0.125 * (2 * 2) + 0.5 * 1 = 1.
    const AnimationCurve stretched{Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 1.0f)};
    ExpectSamples(stretched, {{1.0f, 1.0f}, {0.5f, 0.71875f}});

    // Three keys with a peak above 1 in the middle and a dip below 0 before it.
    const AnimationCurve popup{Keyframe(0.0f, 0.0f, 0.0f, -2.0f), Keyframe(0.5f, 1.2f),
                               Keyframe(1.0f, 1.0f)};
    // First segment: span 0.5, so m0 = -2 * 0.5 = -1 and m1 = 0. At t = 0.1 (s = 0.2),
    // h10 = 0.128 and h01 = 0.104: -0.128 + 0.104 * 1.2 = -0.0032.
    // Second segment, flat at both ends: halfway between 1.2 and 1 is 1.1.
    ExpectSamples(popup, {{0.1f, -0.0032f}, {0.5f, 1.2f}, {0.75f, 1.1f}, {1.0f, 1.0f}});
    EXPECT_LT(popup.Evaluate(0.1f), 0.0f);
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys) {
    const AnimationCurve curve{Keyframe(0.2f, 0.5f, 0.0f, 3.0f), Keyframe(0.8f, 1.5f, 3.0f, 0.0f)};
    ExpectSamples(curve, {{-10.0f, 0.5f}, {0.0f, 0.5f}, {0.2f, 0.5f}, {0.8f, 1.5f}, {5.0f, 1.5f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::infinity()), 1.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-std::numeric_limits<float>::infinity()), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.5f);

    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    const AnimationCurve single{Keyframe(0.3f, 0.7f, 5.0f, 5.0f)};
    ExpectSamples(single, {{0.0f, 0.7f}, {0.3f, 0.7f}, {1.0f, 0.7f}});
}

TEST(AnimationCurve, LinearAndEaseInOutShapes) {
    ExpectSamples(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f),
                  {{0.0f, 0.0f}, {0.1f, 0.1f}, {0.5f, 0.5f}, {0.9f, 0.9f}, {1.0f, 1.0f}});
    ExpectSamples(AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 0.0f),
                  {{1.5f, 7.5f}, {2.0f, 5.0f}, {0.0f, 10.0f}, {4.0f, 0.0f}});
    // Zero tangents: 3s^2 - 2s^3.
    ExpectSamples(AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f),
                  {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
    ExpectSamples(AnimationCurve::EaseInOut(0.0f, 1.0f, 2.0f, 0.0f),
                  {{1.0f, 0.5f}, {0.5f, 0.84375f}});
}

TEST(AnimationCurve, KeysAreSortedAndUniqueInTime) {
    const AnimationCurve curve{Keyframe(1.0f, 1.0f), Keyframe(0.0f, 0.0f), Keyframe(0.5f, 2.0f),
                               Keyframe(0.5f, 9.0f),
                               Keyframe(std::numeric_limits<float>::quiet_NaN(), 3.0f)};
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_EQ(curve.Keys()[0], Keyframe(0.0f, 0.0f));
    EXPECT_EQ(curve.Keys()[1], Keyframe(0.5f, 2.0f));
    EXPECT_EQ(curve.Keys()[2], Keyframe(1.0f, 1.0f));

    AnimationCurve built;
    EXPECT_EQ(built.AddKey(1.0f, 1.0f), 0);
    EXPECT_EQ(built.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(built.AddKey(0.5f, 0.25f), 1);
    EXPECT_EQ(built.AddKey(0.5f, 9.0f), -1);
    EXPECT_EQ(built.AddKey(std::numeric_limits<float>::quiet_NaN(), 9.0f), -1);
    EXPECT_EQ(built.Length(), 3u);
    ExpectSamples(built, {{0.5f, 0.25f}, {0.25f, 0.125f}});
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve stepped{Keyframe(0.0f, 0.0f, 0.0f, inf), Keyframe(1.0f, 1.0f),
                                 Keyframe(2.0f, 3.0f, 1.0f, 1.0f)};
    ExpectSamples(stepped, {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.999f, 0.0f}, {1.0f, 1.0f}});
    // The next segment is smooth again: m0 = 0, m1 = 1 at s = 0.5 gives
    // 0.5 * 1 + 0.5 * 3 - 0.125 * 1 = 1.875.
    EXPECT_NEAR(stepped.Evaluate(1.5f), 1.875f, 1e-5f);
}

}  // namespace
