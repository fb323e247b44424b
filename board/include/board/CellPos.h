#pragma once
// One cell of the board: a row (0 at the top, growing downwards) and a column (0 at the left,
// growing to the right). Compared and hashed by value; never changed once made.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Hollowpine::Linkwell {

struct CellPos {
    std::int32_t row = 0;
    std::int32_t col = 0;

    constexpr CellPos() = default;
    constexpr CellPos(std::int32_t row_, std::int32_t col_) : row(row_), col(col_) {}

    constexpr bool operator==(const CellPos&) const = default;

    /// The row, "_", the column, in decimal: row 3, column 5 gives "3_5".
    std::string ToString() const { return std::to_string(row) + "_" + std::to_string(col); }
};

/// Agrees with equality; mixes both halves so that neighbouring cells spread over the buckets.
struct CellPosHash {
    std::size_t operator()(const CellPos& pos) const noexcept {
        const std::uint64_t key =
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pos.row)) << 32) |
            static_cast<std::uint32_t>(pos.col);
        return std::hash<std::uint64_t>{}(key * 0x9E3779B97F4A7C15ULL);
    }
};

}  // namespace Hollowpine::Linkwell

template <>
struct std::hash<Hollowpine::Linkwell::CellPos> : Hollowpine::Linkwell::CellPosHash {};
