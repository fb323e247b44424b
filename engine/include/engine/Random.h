#pragma once
// The engine's uniform random integers. One seeded generator (ours, so a seed gives the same
// numbers on every machine); the runtime seeds it from the clock unless a seed is given.

#include <cstdint>

namespace Engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    /// Uniform in [0, n); 0 when n <= 0.
    static int Below(int n);
    /// Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform in [0, 1).
    static float Value();
};

/// A small seeded generator (SplitMix64) for code that needs its own stream.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    /// Uniform in [0, n) without modulo bias; 0 when n == 0.
    std::uint64_t Below(std::uint64_t n);

private:
    std::uint64_t state_;
};

}  // namespace Engine
