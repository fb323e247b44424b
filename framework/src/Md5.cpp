/*
 * Computes the MD5 digest of a byte run in one call. Compute folds each whole 64-byte block into a
 * State directly from the input, then builds the padded tail in a local buffer and folds that in
 * too. The four state words, written low byte first, form the 16-byte result. Blocks have to be
 * processed in order, because each starts from the state the previous one left.
 */
#include "Md5.h"

#include <cstddef>
#include <cstring>

namespace Hollowpine::Md5 {

namespace {

// floor(|sin(i + 1)| * 2^32) for i = 0..63.
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left-rotation amounts, four per round.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The count must be 1 to 31, since shifting a 32-bit value by 32 is undefined; kShift stays within
// 4 to 23. For example, 0x80000001 rotated by 4 is 0x18.
constexpr std::uint32_t RotateLeft(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

// The defaults are MD5's starting values, so each digest needs a fresh State.
struct State {
    std::uint32_t a = 0x67452301;
    std::uint32_t b = 0xefcdab89;
    std::uint32_t c = 0x98badcfe;
    std::uint32_t d = 0x10325476;
};

// Folds one 64-byte block into the state.
void ProcessBlock(State& state, const unsigned char* block) {
    std::uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        const unsigned char* p = block + 4 * i;
        // Building words byte by byte works at any alignment and on any host byte order: bytes 01
        // 02 03 04 give 0x04030201.
        m[i] = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    std::uint32_t a = state.a;
    std::uint32_t b = state.b;
    std::uint32_t c = state.c;
    std::uint32_t d = state.d;
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f = 0;
        int g = 0;
        // Each run of 16 steps has its own mixing function and its own order of reading the words.
        // Step 17 is in the second run, reads word (5 * 17 + 1) % 16 = 6 and rotates by 9.
        switch (i / 16) {
            case 0:
                f = (b & c) | (~b & d);
                g = i;
                break;
            case 1:
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
                break;
            case 2:
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
                break;
            default:
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
                break;
        }
        // This has to use the old a, which the next line overwrites. The sums wrap modulo 2^32, as
        // the algorithm requires.
        f = f + a + kSine[i] + m[g];
        a = d;
        d = c;
        c = b;
        b = b + RotateLeft(f, kShift[i / 16][i % 4]);
    }
    // The block's result is added to the state it started from, not stored over it.
    state.a += a;
    state.b += b;
    state.c += c;
    state.d += d;
}

void StoreLittleEndian(std::uint32_t word, std::uint8_t* out) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

}  // namespace

Digest Compute(std::string_view bytes) {
    State state;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t length = bytes.size();

    std::size_t offset = 0;
    // Stops at the last full block: for 150 bytes, offset ends at 128 and 22 bytes are left for
    // the tail.
    for (; offset + 64 <= length; offset += 64)
        ProcessBlock(state, data + offset);

    // The tail, a single 1 bit, zeros up to 56 bytes into a block, then the length in bits as a
    // 64-bit little-endian number: one or two final blocks.
    unsigned char tail[128] = {};
    const std::size_t rest = length - offset;
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (rest > 0) std::memcpy(tail, data + offset, rest);
    tail[rest] = 0x80;
    // The marker byte and the length need 9 bytes, so 55 leftover bytes still fit one block while
    // 56 need a second.
    const std::size_t tailLength = rest < 56 ? 64 : 128;
    const std::uint64_t bitLength = static_cast<std::uint64_t>(length) * 8u;
    for (int i = 0; i < 8; ++i) {
        tail[tailLength - 8 + i] = static_cast<unsigned char>(bitLength >> (8 * i));
    }
    for (std::size_t block = 0; block < tailLength; block += 64)
        ProcessBlock(state, tail + block);

    Digest digest{};
    StoreLittleEndian(state.a, digest.data());
    StoreLittleEndian(state.b, digest.data() + 4);
    StoreLittleEndian(state.c, digest.data() + 8);
    StoreLittleEndian(state.d, digest.data() + 12);
    return digest;
}

}  // namespace Hollowpine::Md5
