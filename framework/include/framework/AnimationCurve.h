#pragma once
// Easing curves drawn by designers: the popups' zoom, the star's scale and the gift box's flight
// are tuned with curves that overshoot and settle, and UIAnimation's Custom style evaluates one.
//
// A curve is a list of keyframes sorted by time. Between two neighbouring keys the curve is a
// cubic Hermite segment through both values, leaving the first key with its out tangent and
// arriving at the second with its in tangent. Tangents are slopes (value per unit of time), so
// they are scaled by the segment's length: a slope of 2 rises twice as fast as the time
// advances, whatever the spacing of the keys. Values are never clamped between the keys, so a
// curve may go above 1 or below 0 exactly as it was drawn; before the first key the curve holds
// the first key's value and after the last key it holds the last key's value.
//
// An infinite tangent on either end of a segment makes it a step: the segment holds its first
// key's value up to the next key. A curve without keys evaluates to 0 everywhere; a curve with
// one key evaluates to that key's value everywhere.

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Hollowpine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time. Of several keys at the same time only the
    /// first given is kept. Keys with a time that is not a number are dropped.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Flat at both ends, smooth in between (zero tangents).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);

    /// The curve's value at `time`; a time that is not a number gives the first key's value.
    float Evaluate(float time) const;

    /// Inserts a key at its place in time and returns its index, or -1 (curve unchanged) when a
    /// key at that time already exists or the time is not a number.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

    const std::vector<Keyframe>& Keys() const { return keys_; }
    std::size_t Length() const { return keys_.size(); }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Hollowpine
