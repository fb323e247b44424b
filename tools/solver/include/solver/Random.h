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

// x rotated left by k bits, 0 < k < 64.
inline std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

class Random {
public:
    explicit Random(std::uint64_t seed);

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }

    // Uniform in [0, n), n >= 1, without modulo bias: draws at or above the largest multiple of
    // n are drawn again. Every draw up to UINT64_MAX - n lies below that multiple, so only the
    // rare draw above it pays for the division that finds it. Inline: the cover's shuffles draw
    // millions of these.
    std::uint64_t Below(std::uint64_t n) {
        if (n <= 1) return 0;
        std::uint64_t x = Next();
        if (x > UINT64_MAX - n) [[unlikely]] {
            const std::uint64_t limit = (UINT64_MAX / n) * n;
            while (x >= limit)
                x = Next();
        }
        return x % n;
    }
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
