#pragma once
// Set bits of a word, inline: without a population count instruction in the target's baseline
// the compiler calls a library routine, and the search counts bits in its hottest loops.

#include <cstdint>

namespace Hollowpine::Linkwell::Levels {

inline int BitCount(std::uint64_t x) {
#if defined(__POPCNT__) || defined(__aarch64__) || defined(__ARM_NEON) || defined(__wasm__)
    return __builtin_popcountll(x);
#else
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
#endif
}

}  // namespace Hollowpine::Linkwell::Levels
