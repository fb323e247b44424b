/*
 * Spreads seeds into 64-bit values with the SplitMix64 mixer, which also fills the state of
 * Random, so that neighbouring seeds start from very different states.
 */
#include "solver/Random.h"

namespace Hollowpine::Linkwell::Levels {

namespace {

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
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

int Random::Range(int lo, int hi) {
    // Both bounds can come out: Range(3, 5) asks for Below(3) and adds 3. An empty range uses no
    // draw.
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Below(static_cast<std::uint64_t>(hi - lo) + 1));
}

}  // namespace Hollowpine::Linkwell::Levels
