#pragma once
// Input scripts aimed by the board's layout line ("Board layout rows=R cols=C cell=S x0=X y0=Y"):
// one gesture a line, from one end point through its path to the other.

#include <cmath>
#include <optional>
#include <regex>
#include <string>

namespace LinkwellTest {

struct BoardLayout {
    float cell = 0, x0 = 0, y0 = 0;
};

/// The first layout line of a run's output.
inline std::optional<BoardLayout> FindBoardLayout(const std::string& output) {
    std::smatch m;
    const std::regex layout(
        R"(Board layout rows=\d+ cols=\d+ cell=([\d.]+) x0=([\d.]+) y0=([\d.]+))");
    if (!std::regex_search(output, m, layout)) return std::nullopt;
    return BoardLayout{std::stof(m[1]), std::stof(m[2]), std::stof(m[3])};
}

/// down, a move a cell and up for each path (anything with cells of .row and .col).
template <class Paths>
std::string LinesScript(const BoardLayout& board, const Paths& paths) {
    auto at = [&board](const auto& cell) {
        return std::to_string(std::lround(board.x0 + cell.col * board.cell)) + " " +
               std::to_string(std::lround(board.y0 + cell.row * board.cell));
    };
    std::string script;
    for (const auto& path : paths) {
        script += "down " + at(path.front()) + "\n";
        for (size_t i = 1; i < path.size(); ++i)
            script += "move " + at(path[i]) + "\n";
        script += "up\n";
    }
    return script;
}

}  // namespace LinkwellTest
