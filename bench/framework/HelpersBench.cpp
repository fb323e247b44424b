// MD5 throughput and the cost of one easing-curve sample per animated value per frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "framework/AnimationCurve.h"
#include "framework/Utilities.h"

namespace {

void BM_Md5(benchmark::State& state) {
    // Built once before the loop, so only hashing is timed. The sizes run from 32 bytes to 1 <<
    // 20, which is 1,048,576 bytes.
    const std::string input(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(Hollowpine::Utilities::CalculateMD5Hash(input));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Md5)->Arg(32)->Arg(4096)->Arg(1 << 20);

void BM_CurveEvaluate(benchmark::State& state) {
    using Hollowpine::Keyframe;
    const Hollowpine::AnimationCurve curve{Keyframe(0.0f, 0.0f, 0.0f, 4.0f), Keyframe(0.6f, 1.15f),
                                           Keyframe(1.0f, 1.0f)};
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        t += 0.001f;
        // Wrapping after 1 keeps the samples inside 0 to 1. With steps of 0.001, about a thousand
        // passes sweep the range once, so the result averages over the curve instead of one point.
        if (t > 1.0f) t = 0.0f;
    }
}
BENCHMARK(BM_CurveEvaluate);

}  // namespace
