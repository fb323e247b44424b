/*
 * Evaluates a curve through keyframes with cubic Hermite interpolation, and holds the end values
 * outside the key range. The constructor and AddKey both keep the keys sorted by time, with no NaN
 * and no two equal times; Evaluate relies on that for its binary search and for a span above zero.
 */
#include "framework/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Hollowpine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    // NaN times go first, because comparisons with NaN would break the ordering the sort needs.
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [](const Keyframe& k) { return std::isnan(k.time); }),
               keys.end());
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // The stable sort leaves equal times in the order given, so the first of them is the one kept.
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    keys_ = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    const float span = timeEnd - timeStart;
    // A zero span would divide by zero; both keys then share a time and the constructor keeps only
    // the start key.
    const float slope = span == 0.0f ? 0.0f : (valueEnd - valueStart) / span;
    return AnimationCurve{Keyframe(timeStart, valueStart, slope, slope),
                          Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f),
                          Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)};
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // The segment [k0, k1] with k0.time <= time < k1.time.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // The two range checks above ensure that next is neither the first key nor the end.
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);

    const float span = k1.time - k0.time;
    const float m0 = k0.outTangent * span;
    const float m1 = k1.inTangent * span;
    // An infinite tangent makes a step: the value stays at k0's until the time reaches k1.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;

    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // With EaseInOut(0, 0, 1, 10) at time 0.25, both tangents are 0 and h01 is 0.15625, so the
    // result is 1.5625.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

int AnimationCurve::AddKey(Keyframe key) {
    if (std::isnan(key.time)) return -1;
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    // A key at a time already taken is refused with -1, and the existing key stays unchanged.
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

}  // namespace Hollowpine
