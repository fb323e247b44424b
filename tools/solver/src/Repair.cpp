#include "Repair.h"

#include <algorithm>
#include <utility>

#include "solver/Solver.h"

namespace Hollowpine::Linkwell::Levels {

namespace {

// Windows of the local sweep: small enough to solve in a few branches, overlapping so that
// any alternative within a third of a window falls wholly inside one of them.
constexpr int kWindow = 6;
constexpr int kWindowStep = 2;

// The direction from a to b, 0 up, 1 right, 2 down, 3 left (the opposite one is d ^ 2); -1 when
// they are not neighbours.
int LinkDirection(Cell a, Cell b) {
    if (b.col == a.col) return b.row == a.row - 1 ? 0 : b.row == a.row + 1 ? 2 : -1;
    if (b.row == a.row) return b.col == a.col + 1 ? 1 : b.col == a.col - 1 ? 3 : -1;
    return -1;
}

}  // namespace

bool CutLine(Level& level, const std::vector<Path>* other, Random& rng) {
    // The links of the other solution, as a mask of directions per cell (either way round).
    std::vector<unsigned char> theirs(static_cast<std::size_t>(level.rows) * level.cols);
    auto cellIndex = [&](Cell c) { return static_cast<std::size_t>(c.row) * level.cols + c.col; };
    // The bit of the link from a to b in a's mask; 0 when a and b are no neighbours on the board.
    auto linkBit = [&](Cell a, Cell b) {
        const int d = level.Inside(a) && level.Inside(b) ? LinkDirection(a, b) : -1;
        return d < 0 ? 0u : 1u << d;
    };
    if (other)
        for (const auto& path : *other)
            for (size_t k = 1; k < path.size(); ++k)
                if (linkBit(path[k - 1], path[k])) {
                    theirs[cellIndex(path[k - 1])] |= linkBit(path[k - 1], path[k]);
                    theirs[cellIndex(path[k])] |= linkBit(path[k], path[k - 1]);
                }
    // Links of ours that are not theirs, with each part at least three cells long; counted
    // first, then the one drawn is found again, so no list of them is made.
    auto isCut = [&](const Path& path, size_t k) {
        const unsigned bit = linkBit(path[k - 1], path[k]);
        return bit == 0 || !(theirs[cellIndex(path[k - 1])] & bit);
    };
    std::uint64_t count = 0;
    for (const auto& path : level.lines)
        for (size_t k = 3; k + 3 <= path.size(); ++k)
            count += isCut(path, k);
    if (count == 0) return false;
    std::uint64_t pick = rng.Below(count);
    size_t line = 0;
    size_t at = 0;  // 0 until found: cuts are at 3 or more
    for (size_t l = 0; l < level.lines.size() && at == 0; ++l) {
        const auto& path = level.lines[l];
        for (size_t k = 3; k + 3 <= path.size(); ++k)
            if (isCut(path, k) && pick-- == 0) {
                line = l;
                at = k;
                break;
            }
    }
    Path& path = level.lines[line];
    Path second(path.begin() + static_cast<long>(at), path.end());
    path.resize(at);
    for (Path* p : {&path, &second})
        if (p->back() < p->front()) std::reverse(p->begin(), p->end());
    level.lines.push_back(std::move(second));
    std::sort(level.lines.begin(), level.lines.end(),
              [](const Path& a, const Path& b) { return a.front() < b.front(); });
    return true;
}

bool WindowAlternative(const Level& level, int top, int left, int size, std::vector<Path>& other,
                       SearchTuning tuning) {
    const int bottom = std::min(level.rows, top + size);
    const int right = std::min(level.cols, left + size);
    auto inside = [&](Cell c) {
        return c.row >= top && c.row < bottom && c.col >= left && c.col < right;
    };
    Puzzle window;
    window.rows = bottom - top;
    window.cols = right - left;
    window.cells.assign(window.rows, std::vector<int>(window.cols, kBlock));
    // Each stretch of a path inside the window: its line and first and last index.
    struct Stretch {
        size_t line;
        size_t from;
        size_t to;
    };
    std::vector<Stretch> stretches;
    std::vector<Path> hint;
    for (size_t l = 0; l < level.lines.size(); ++l) {
        const Path& path = level.lines[l];
        for (size_t k = 0; k < path.size();) {
            if (!inside(path[k])) {
                ++k;
                continue;
            }
            size_t end = k;
            while (end + 1 < path.size() && inside(path[end + 1]))
                ++end;
            // A single cell that the path crosses stays as it is: it is left closed.
            if (end > k) {
                stretches.push_back({l, k, end});
                Path local;
                for (size_t i = k; i <= end; ++i) {
                    local.push_back({path[i].row - top, path[i].col - left});
                    window.cells[path[i].row - top][path[i].col - left] = kOpen;
                }
                window.ends.push_back({local.front(), local.back()});
                hint.push_back(std::move(local));
            }
            k = end + 1;
        }
    }
    if (stretches.empty()) return false;
    SolveOptions options;
    options.method = Method::Search;
    options.hint = hint;
    options.tuning = tuning;
    const SolveResult result = Solve(window, options);
    if (result.verdict != Verdict::Multiple) return false;
    const auto& local = result.solutions[0] == hint ? result.solutions[1] : result.solutions[0];
    other = level.lines;
    // Splice the window's paths in, last stretch of each line first so indices stay valid.
    for (size_t s = stretches.size(); s-- > 0;) {
        const Stretch& st = stretches[s];
        Path& path = other[st.line];
        Path spliced(path.begin(), path.begin() + static_cast<long>(st.from));
        for (const Cell& c : local[s])
            spliced.push_back({c.row + top, c.col + left});
        spliced.insert(spliced.end(), path.begin() + static_cast<long>(st.to) + 1, path.end());
        path = std::move(spliced);
    }
    return true;
}

bool RepairWindows(Level& level, int maxLines, Random& rng, SearchTuning tuning) {
    std::vector<Path> other;
    for (int top = 0; top + kWindowStep < level.rows || top == 0; top += kWindowStep)
        for (int left = 0; left + kWindowStep < level.cols || left == 0; left += kWindowStep)
            while (WindowAlternative(level, top, left, kWindow, other, tuning)) {
                if (static_cast<int>(level.lines.size()) >= maxLines ||
                    !CutLine(level, &other, rng))
                    return false;
            }
    return true;
}

}  // namespace Hollowpine::Linkwell::Levels
