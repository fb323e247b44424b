#include "solver/Random.h"

namespace Hollowpine::Linkwell::Levels {

namespace {

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b) {
    std::uint64_t state = a ^ Rotl(b, 32) ^ 0x632BE59BD9B4E019ULL;
    SplitMix(state);
    state ^= b;
    return SplitMix(state);
}

Random::Random(std::uint64_t seed) {
    std::uint64_t state = seed;
    for (auto& s : s_)
        s = SplitMix(state);
}

std::uint64_t Random::Next() {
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

std::uint64_t Random::Below(std::uint64_t n) {
    if (n <= 1) return 0;
    const std::uint64_t limit = (UINT64_MAX / n) * n;
    std::uint64_t x;
    do {
        x = Next();
    } while (x >= limit);
    return x % n;
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Below(static_cast<std::uint64_t>(hi - lo) + 1));
}

}  // namespace Hollowpine::Linkwell::Levels
