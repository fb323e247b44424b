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

}  // namespace

bool CutLine(Level& level, const std::vector<Path>* other, Random& rng) {
    std::vector<std::pair<Cell, Cell>> theirs;
    if (other)
        for (const auto& path : *other)
            for (size_t k = 1; k < path.size(); ++k) {
                theirs.push_back({path[k - 1], path[k]});
                theirs.push_back({path[k], path[k - 1]});
            }
    std::sort(theirs.begin(), theirs.end());
    struct Cut {
        size_t line;
        size_t at;
    };
    std::vector<Cut> cuts;
    for (size_t l = 0; l < level.lines.size(); ++l) {
        const auto& path = level.lines[l];
        for (size_t k = 3; k + 3 <= path.size(); ++k)
            if (!std::binary_search(theirs.begin(), theirs.end(),
                                    std::make_pair(path[k - 1], path[k])))
                cuts.push_back({l, k});
    }
    if (cuts.empty()) return false;
    const Cut cut = cuts[rng.Below(cuts.size())];
    Path& path = level.lines[cut.line];
    Path second(path.begin() + static_cast<long>(cut.at), path.end());
    path.resize(cut.at);
    for (Path* p : {&path, &second})
        if (p->back() < p->front()) std::reverse(p->begin(), p->end());
    level.lines.push_back(std::move(second));
    std::sort(level.lines.begin(), level.lines.end(),
              [](const Path& a, const Path& b) { return a.front() < b.front(); });
    return true;
}

bool WindowAlternative(const Level& level, int top, int left, int size, std::vector<Path>& other) {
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

bool RepairWindows(Level& level, int maxLines, Random& rng) {
    std::vector<Path> other;
    for (int top = 0; top + kWindowStep < level.rows || top == 0; top += kWindowStep)
        for (int left = 0; left + kWindowStep < level.cols || left == 0; left += kWindowStep)
            while (WindowAlternative(level, top, left, kWindow, other)) {
                if (static_cast<int>(level.lines.size()) >= maxLines ||
                    !CutLine(level, &other, rng))
                    return false;
            }
    return true;
}

}  // namespace Hollowpine::Linkwell::Levels
