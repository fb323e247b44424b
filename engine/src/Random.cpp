/*
 * Produces 64-bit pseudorandom numbers with the SplitMix64 algorithm and shapes them into ranges.
 * The Random functions share one generator, seeded from the clock until InitState sets a
 * repeatable sequence.
 */
#include "engine/Random.h"

#include <chrono>

namespace Engine {
namespace {
SeededRandom& Shared() {
    static SeededRandom rng(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return rng;
}
}  // namespace

std::uint64_t SeededRandom::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t SeededRandom::Below(std::uint64_t n) {
    if (n == 0) return 0;
    // Values from limit up are redrawn so that the remainder stays even. For n = 10 the limit is
    // 18446744073709551610, a multiple of 10.
    const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % n);
    std::uint64_t x;
    do
        x = Next();
    while (x >= limit);
    return x % n;
}

void Random::InitState(std::uint64_t seed) {
    Shared() = SeededRandom(seed);
}

int Random::Below(int n) {
    return n <= 0 ? 0 : static_cast<int>(Shared().Below(static_cast<std::uint64_t>(n)));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return minInclusive + Below(maxExclusive - minInclusive);
}

float Random::Value() {
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(Shared().Next() >> 40) / 16777216.0f;
}

}  // namespace Engine
