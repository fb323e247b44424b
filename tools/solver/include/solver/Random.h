#pragma once
// The one random source of level generation: xoshiro256** seeded through splitmix64, with our
// own integer helpers, so that a seed gives the same levels on every machine and library.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Hollowpine::Linkwell::Levels {

// Mixes two numbers into a well-spread seed (splitmix64 finaliser).
std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b);

class Random {
public:
    explicit Random(std::uint64_t seed);

    std::uint64_t Next();
    // Uniform in [0, n), n >= 1, without modulo bias.
    std::uint64_t Below(std::uint64_t n);
    // Uniform in [lo, hi], lo <= hi.
    int Range(int lo, int hi);

    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[Below(i)]);
    }

private:
    std::uint64_t s_[4];
};

}  // namespace Hollowpine::Linkwell::Levels
