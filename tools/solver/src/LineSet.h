#pragma once
// A set of line numbers as a fixed number of 64-bit words: the lines a cell may still belong to.
// The search is compiled for one, two and six words, so boards with up to 64 lines (every
// shipped level) pay for one word only.

#include <array>
#include <cstdint>

namespace Hollowpine::Linkwell::Levels {

template <int Words>
struct LineSet {
    std::array<std::uint64_t, Words> w{};

    static constexpr int kCapacity = 64 * Words;

    static LineSet Of(int line) {
        LineSet s;
        s.w[line >> 6] = std::uint64_t{1} << (line & 63);
        return s;
    }
    // Lines 0 to count - 1.
    static LineSet FirstN(int count) {
        LineSet s;
        for (int i = 0; i < Words; ++i) {
            const int bits = count - 64 * i;
            s.w[i] = bits >= 64  ? ~std::uint64_t{0}
                     : bits <= 0 ? 0
                                 : (std::uint64_t{1} << bits) - 1;
        }
        return s;
    }

    bool Has(int line) const { return (w[line >> 6] >> (line & 63)) & 1; }
    void Add(int line) { w[line >> 6] |= std::uint64_t{1} << (line & 63); }
    bool Empty() const {
        for (int i = 0; i < Words; ++i)
            if (w[i]) return false;
        return true;
    }
    int Count() const {
        int n = 0;
        for (int i = 0; i < Words; ++i)
            n += __builtin_popcountll(w[i]);
        return n;
    }
    // The lowest line in the set; the set must not be empty.
    int First() const {
        for (int i = 0; i < Words; ++i)
            if (w[i]) return 64 * i + __builtin_ctzll(w[i]);
        return -1;
    }
    bool Intersects(const LineSet& o) const {
        for (int i = 0; i < Words; ++i)
            if (w[i] & o.w[i]) return true;
        return false;
    }

    LineSet operator&(const LineSet& o) const {
        LineSet s;
        for (int i = 0; i < Words; ++i)
            s.w[i] = w[i] & o.w[i];
        return s;
    }
    LineSet operator|(const LineSet& o) const {
        LineSet s;
        for (int i = 0; i < Words; ++i)
            s.w[i] = w[i] | o.w[i];
        return s;
    }
    // The lines of this set that are not in `o`.
    LineSet Minus(const LineSet& o) const {
        LineSet s;
        for (int i = 0; i < Words; ++i)
            s.w[i] = w[i] & ~o.w[i];
        return s;
    }
    LineSet& operator|=(const LineSet& o) {
        for (int i = 0; i < Words; ++i)
            w[i] |= o.w[i];
        return *this;
    }
    friend bool operator==(const LineSet&, const LineSet&) = default;
};

}  // namespace Hollowpine::Linkwell::Levels
