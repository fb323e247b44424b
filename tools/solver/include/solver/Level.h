#pragma once
// A level as stored in a level file: the id line, then a JSON body with the grid and, per line,
// its full path from one end point to the other.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "solver/LevelRules.h"

namespace Hollowpine::Linkwell::Levels {

struct Cell {
    int row = 0;
    int col = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
    friend bool operator<(const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    }
};

inline bool Adjacent(Cell a, Cell b) {
    const int dr = a.row - b.row;
    const int dc = a.col - b.col;
    return (dr == 0 && (dc == 1 || dc == -1)) || (dc == 0 && (dr == 1 || dr == -1));
}

using Path = std::vector<Cell>;

struct Level {
    std::string id;
    int rows = 0;
    int cols = 0;
    std::vector<std::vector<int>> cells;  // [row][col], cell codes
    std::vector<Path> lines;              // per line: end point, path cells..., end point

    bool Inside(Cell c) const { return c.row >= 0 && c.row < rows && c.col >= 0 && c.col < cols; }
    bool IsOpen(Cell c) const { return Inside(c) && cells[c.row][c.col] == kOpen; }
    int OpenCellCount() const;
};

// What the solver needs: the grid and the two end points of each line.
struct Puzzle {
    int rows = 0;
    int cols = 0;
    std::vector<std::vector<int>> cells;
    std::vector<std::array<Cell, 2>> ends;
};

Puzzle PuzzleOf(const Level& level);

// Reads a level file's text. On failure returns false and sets `error` to a short reason;
// `out` is left untouched. Checks the format only (sizes, codes, coordinates in range, even
// coordinate lists with at least two cells), not whether the paths solve the level.
bool ParseLevel(std::string_view text, Level& out, std::string& error);

// Reads and parses a level file; errors name the reason, not the file.
bool ReadLevelFile(const std::filesystem::path& file, Level& out, std::string& error);

// The level file text: id line, then the JSON body, one grid row and one line per text line.
std::string FormatLevel(const Level& level);

// Everything wrong with the stored solution paths, one message per problem, empty when the
// paths join every pair through open cells without sharing any and cover every open cell.
std::vector<std::string> SolutionProblems(const Level& level);

}  // namespace Hollowpine::Linkwell::Levels
