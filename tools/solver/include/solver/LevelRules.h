#pragma once
// The level file's rules that the game's reader and the level tools share, decided here once:
// the cell codes, the largest board, the longest file and the longest level id.

#include <cstddef>

namespace Hollowpine::Linkwell::Levels {

// Cell codes of the grid.
inline constexpr int kOpen = 0;
inline constexpr int kBlock = 1;
inline constexpr int kHole = 2;

/// True for the codes above; any other value in "cells" makes the file unreadable.
constexpr bool IsCellCode(long long code) {
    return code == kOpen || code == kBlock || code == kHole;
}

// Largest board, in either direction, for the game and the tools alike (the shipped packs are
// 15 x 15 at most). It bounds what one level file can make the game build and draw.
inline constexpr int kMaxSide = 32;

// Longest level file, in bytes. The largest board with one line through every cell takes under
// 50 KB even written one number a line; a longer file is refused before its JSON is parsed,
// which would take ten times its size in memory.
inline constexpr std::size_t kMaxFileBytes = 1 << 20;

// Longest level id, in bytes. Ids are "<pack id>_<number>" (17 bytes at most in the catalogue);
// an id is a key of the save file, an analytics value and the board's title, so a longer one is
// a damaged or hostile file. It is refused rather than cut: two cut ids could be the same and
// share one saved game.
inline constexpr std::size_t kMaxIdLength = 64;

}  // namespace Hollowpine::Linkwell::Levels
