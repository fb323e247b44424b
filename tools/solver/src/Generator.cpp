#include "solver/Generator.h"

#include <algorithm>

#include "Repair.h"
#include "SolveVersion1.h"
#include "solver/Random.h"

namespace Hollowpine::Linkwell::Levels {

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Accepted:
            return "accepted";
        case Outcome::NoShape:
            return "no shape";
        case Outcome::NoCover:
            return "no cover";
        case Outcome::NotUnique:
            return "not unique";
        case Outcome::TooHard:
            return "too hard";
        case Outcome::Duplicate:
            return "duplicate";
    }
    return "?";
}

namespace {

constexpr int kDr[4] = {-1, 0, 1, 0};
constexpr int kDc[4] = {0, 1, 0, -1};

struct Grid {
    int rows;
    int cols;
    std::vector<int> code;  // row-major cell codes

    bool In(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }
    bool Open(int r, int c) const { return In(r, c) && code[r * cols + c] == kOpen; }
};

bool Connected(const Grid& g) {
    int first = -1;
    int open = 0;
    for (int i = 0; i < g.rows * g.cols; ++i)
        if (g.code[i] == kOpen) {
            ++open;
            if (first < 0) first = i;
        }
    if (first < 0) return false;
    std::vector<char> seen(g.code.size());
    std::vector<int> queue{first};
    seen[first] = 1;
    for (size_t q = 0; q < queue.size(); ++q) {
        const int r = queue[q] / g.cols;
        const int c = queue[q] % g.cols;
        for (int d = 0; d < 4; ++d) {
            const int nr = r + kDr[d];
            const int nc = c + kDc[d];
            if (g.Open(nr, nc) && !seen[nr * g.cols + nc]) {
                seen[nr * g.cols + nc] = 1;
                queue.push_back(nr * g.cols + nc);
            }
        }
    }
    return static_cast<int>(queue.size()) == open;
}

// Takes `count` cells out of the board as `code`, in mirrored pairs when `mirror` says so.
// Holes are bitten from the edge of the board (or of earlier holes); blocks sit apart inside.
bool Carve(Grid& g, Random& rng, int count, int code, int mirror) {
    auto mirrorOf = [&](int i) {
        const int r = i / g.cols;
        const int c = i % g.cols;
        if (mirror == 1) return r * g.cols + (g.cols - 1 - c);
        if (mirror == 2) return (g.rows - 1 - r) * g.cols + (g.cols - 1 - c);
        return i;
    };
    int placed = 0;
    int failures = 0;
    while (placed < count && failures < 64) {
        std::vector<int> options;
        for (int i = 0; i < g.rows * g.cols; ++i) {
            if (g.code[i] != kOpen) continue;
            const int r = i / g.cols;
            const int c = i % g.cols;
            bool ok = true;
            if (code == kHole) {
                ok = false;
                for (int d = 0; d < 4; ++d) {
                    const int nr = r + kDr[d];
                    const int nc = c + kDc[d];
                    if (!g.In(nr, nc) || g.code[nr * g.cols + nc] == kHole) ok = true;
                }
            } else {
                for (int dr = -1; dr <= 1 && ok; ++dr)
                    for (int dc = -1; dc <= 1; ++dc)
                        if (g.In(r + dr, c + dc) && g.code[(r + dr) * g.cols + c + dc] == kBlock)
                            ok = false;
            }
            if (ok) options.push_back(i);
        }
        if (options.empty()) return false;
        const int i = options[rng.Below(options.size())];
        const int j = placed + 2 <= count ? mirrorOf(i) : i;
        const Grid before = g;
        g.code[i] = code;
        if (g.code[j] == kOpen) g.code[j] = code;
        if (!Connected(g)) {
            g = before;
            ++failures;
            continue;
        }
        placed += (i == j) ? 1 : 2;
    }
    return placed >= count;
}

// A random cover of the open cells by paths. Start from single cells and join path ends that
// touch; when no join is possible, a path end takes over a cell of a neighbouring path together
// with the part of that path beyond it, which moves ends around until joins open up again.
// Paths never run alongside themselves (such paths too often allow a second route).
class Cover {
public:
    Cover(const Grid& g, Random& rng) : g_(g), rng_(rng), pathOf_(g.rows * g.cols, -1) {
        stamp_.assign(g.rows * g.cols, 0);
        // Each cell's open neighbours, up, right, down, left: the joins ask for them often.
        near_.assign(4 * g.rows * g.cols, -1);
        nearCount_.assign(g.rows * g.cols, 0);
        for (int i = 0; i < g.rows * g.cols; ++i) {
            const int r = i / g.cols;
            const int c = i % g.cols;
            for (int d = 0; d < 4; ++d)
                if (g.Open(r + kDr[d], c + kDc[d]))
                    near_[4 * i + nearCount_[i]++] = (r + kDr[d]) * g.cols + c + kDc[d];
        }
        for (int i = 0; i < g.rows * g.cols; ++i)
            if (g.code[i] == kOpen) {
                pathOf_[i] = static_cast<int>(paths_.size());
                alive_.push_back(static_cast<int>(paths_.size()));
                paths_.push_back({i});
            }
        joinCount_.assign(paths_.size(), kUnknown);
        joinList_.resize(8 * paths_.size());
    }

    bool Run(Span lines, int target, std::vector<Path>& out) {
        const int limit = 40 * static_cast<int>(paths_.size()) + 100;
        for (int iter = 0; iter < limit; ++iter) {
            const int count = static_cast<int>(alive_.size());
            if (count > target) {
                // The first path in random order that can join joins; when none can, the
                // first one steals. Half the time shortest first, so few single cells are left.
                order_ = alive_;
                rng_.Shuffle(order_);
                const int p = rng_.Below(2) == 0 ? FirstShortest() : First();
                if (!TryJoin(p)) Steal(p);
                continue;
            }
            const int shortest = Shortest();
            if (paths_[shortest].size() >= 3) break;
            SkipOrder();
            if (count <= lines.min || !TryJoin(shortest)) Steal(shortest);
        }
        if (static_cast<int>(alive_.size()) > target) return false;
        out.clear();
        for (int p : alive_) {
            if (paths_[p].size() < 3) return false;
            Path path;
            for (int x : paths_[p])
                path.push_back({x / g_.cols, x % g_.cols});
            if (path.back() < path.front()) std::reverse(path.begin(), path.end());
            out.push_back(std::move(path));
        }
        std::sort(out.begin(), out.end(),
                  [](const Path& a, const Path& b) { return a.front() < b.front(); });
        return true;
    }

private:
    struct Join {
        int e;  // p's end
        int q;  // the path joined on
        int f;  // q's end next to e
    };

    int Neighbours(int i, int* out4) const {
        const int k = nearCount_[i];
        for (int m = 0; m < k; ++m)
            out4[m] = near_[4 * i + m];
        return k;
    }

    int Shortest() const {
        int best = alive_[0];
        for (int p : alive_)
            if (paths_[p].size() < paths_[best].size()) best = p;
        return best;
    }

    // Draws what the shuffle of a step with too many paths draws, for the steps that do not
    // look at the order.
    void SkipOrder() {
        for (std::size_t i = alive_.size(); i > 1; --i)
            rng_.Below(i);
        rng_.Below(2);
    }

    bool CanJoin(int p) {
        if (joinCount_[p] == kUnknown) FindJoins(p);
        return joinCount_[p] > 0;
    }

    // In order_: the first path that can join, else the first path.
    int First() {
        for (int p : order_)
            if (CanJoin(p)) return p;
        return order_[0];
    }

    // The same in order_ sorted by length, paths of one length in the order they came, without
    // sorting: of the shortest paths that can join the first, else of the shortest the first.
    int FirstShortest() {
        int first = order_[0];
        int joiner = -1;
        for (int p : order_) {
            const std::size_t length = paths_[p].size();
            if (length < paths_[first].size()) first = p;
            if ((joiner < 0 || length < paths_[joiner].size()) && CanJoin(p)) joiner = p;
        }
        return joiner >= 0 ? joiner : first;
    }

    // Would path p, with q's cells from index `from` to `to` (not included) added after its end
    // e, touch itself anywhere but at the joint e-first? Asked from the shorter side.
    bool TouchesTail(int p, int e, int q, std::size_t from, std::size_t to, int first) {
        const auto& tail = paths_[q];
        if (to - from <= paths_[p].size()) {
            for (std::size_t i = from; i < to; ++i) {
                const int z = tail[i];
                const int* nb = &near_[4 * z];
                for (int m = 0; m < nearCount_[z]; ++m)
                    if (pathOf_[nb[m]] == p && !(nb[m] == e && z == first)) return true;
            }
            return false;
        }
        ++mark_;
        for (std::size_t i = from; i < to; ++i)
            stamp_[tail[i]] = mark_;
        for (int x : paths_[p]) {
            const int* nb = &near_[4 * x];
            for (int m = 0; m < nearCount_[x]; ++m)
                if (stamp_[nb[m]] == mark_ && !(x == e && nb[m] == first)) return true;
        }
        return false;
    }

    // Would paths p and q, joined at p's end e and q's end first, touch anywhere else? The same
    // question as TouchesTail with all of q for the tail.
    bool TouchesPath(int p, int e, int q, int first) const {
        const bool fromP = paths_[p].size() <= paths_[q].size();
        const int other = fromP ? q : p;
        for (int x : paths_[fromP ? p : q]) {
            const int* nb = &near_[4 * x];
            const int k = nearCount_[x];
            for (int m = 0; m < k; ++m) {
                if (pathOf_[nb[m]] != other) continue;
                const int mine = fromP ? x : nb[m];
                const int theirs = fromP ? nb[m] : x;
                if (!(mine == e && theirs == first)) return true;
            }
        }
        return false;
    }

    // Puts path q's cells from index k to its end (forward) or back to its start after path p's
    // end e, reversing p first when e is its front.
    // Returns p's former length: its cells from there on are new.
    std::size_t Attach(int p, int e, int q, std::size_t k, bool forward) {
        auto& cells = paths_[p];
        if (cells.back() != e) std::reverse(cells.begin(), cells.end());
        const auto& from = paths_[q];
        const std::size_t before = cells.size();
        if (forward) {
            cells.insert(cells.end(), from.begin() + static_cast<long>(k), from.end());
        } else {
            cells.insert(cells.end(), from.rend() - static_cast<long>(k) - 1, from.rend());
        }
        for (std::size_t i = before; i < cells.size(); ++i)
            pathOf_[cells[i]] = p;
        return before;
    }

    // The joins open to path p: which of its ends, onto which path, at which of that path's ends.
    void FindJoins(int p) {
        Join* joins = &joinList_[8 * p];  // two ends, four neighbours each
        int count = 0;
        const int ends[2] = {paths_[p].front(), paths_[p].back()};
        for (int side = 0; side < (paths_[p].size() > 1 ? 2 : 1); ++side) {
            int nb[4];
            const int k = Neighbours(ends[side], nb);
            for (int m = 0; m < k; ++m) {
                const int q = pathOf_[nb[m]];
                if (q == p || (paths_[q].front() != nb[m] && paths_[q].back() != nb[m])) continue;
                if (!TouchesPath(p, ends[side], q, nb[m])) joins[count++] = {ends[side], q, nb[m]};
            }
        }
        joinCount_[p] = static_cast<signed char>(count);
    }

    // A path's joins depend on its own cells and on the paths with an end next to one of its
    // ends. So when paths change, the joins worked out again are those of the changed paths
    // and of every path with an end beside a cell that changed hands, or that is or was an end
    // of a changed path.
    void ForgetAround(int x) {
        const int* nb = &near_[4 * x];
        for (int m = 0; m < nearCount_[x]; ++m) {
            const int q = pathOf_[nb[m]];
            if (paths_[q].front() == nb[m] || paths_[q].back() == nb[m]) joinCount_[q] = kUnknown;
        }
    }

    // Path p changed at its back from index `from` on (it may have been turned round first):
    // its front, and the cells from there, are its old ends and new cells.
    void Forget(int p, std::size_t from) {
        joinCount_[p] = kUnknown;
        const auto& cells = paths_[p];
        ForgetAround(cells.front());
        for (std::size_t i = from; i < cells.size(); ++i)
            ForgetAround(cells[i]);
    }

    bool TryJoin(int p) {
        if (!CanJoin(p)) return false;
        const int count = joinCount_[p];
        const Join j = joinList_[8 * p + rng_.Below(static_cast<std::uint64_t>(count))];
        const bool forward = paths_[j.q].front() == j.f;
        const std::size_t before =
            Attach(p, j.e, j.q, forward ? 0 : paths_[j.q].size() - 1, forward);
        paths_[j.q].clear();
        alive_.erase(std::find(alive_.begin(), alive_.end(), j.q));
        Forget(p, before - 1);
        return true;
    }

    // Path p's end takes a neighbouring cell inside another path q, with one side of q beyond
    // it; the other side of q stays as a shorter path.
    void Steal(int p) {
        const int ends[2] = {paths_[p].front(), paths_[p].back()};
        const int e = ends[rng_.Below(paths_[p].size() > 1 ? 2 : 1)];
        int nb[4];
        const int k = Neighbours(e, nb);
        if (k == 0) return;
        const int y = nb[rng_.Below(static_cast<std::uint64_t>(k))];
        const int q = pathOf_[y];
        if (q == p) return;
        const auto& cells = paths_[q];
        if (y == cells.front() || y == cells.back()) return;  // an end: that is a join
        const size_t at =
            static_cast<size_t>(std::find(cells.begin() + 1, cells.end() - 1, y) - cells.begin());
        const bool forward = rng_.Below(2) == 0;
        if (forward ? TouchesTail(p, e, q, at, cells.size(), y)
                    : TouchesTail(p, e, q, 0, at + 1, y))
            return;
        const std::size_t before = Attach(p, e, q, at, forward);
        // The rest of q keeps its order.
        auto& rest = paths_[q];
        if (forward)
            rest.resize(at);
        else
            rest.erase(rest.begin(), rest.begin() + static_cast<long>(at) + 1);
        Forget(p, before - 1);
        Forget(q, rest.size() - 1);
    }

    const Grid& g_;
    Random& rng_;
    std::vector<std::vector<int>> paths_;
    std::vector<int> pathOf_;
    std::vector<int> alive_;
    std::vector<int> stamp_;
    int mark_ = 0;
    std::vector<int> near_;  // per cell, four slots
    std::vector<int> nearCount_;
    std::vector<int> order_;  // the paths in random order, kept to spare allocations
    // Per path, its joins as FindJoins last found them, or kUnknown when they may have changed.
    static constexpr signed char kUnknown = -1;
    std::vector<signed char> joinCount_;
    std::vector<Join> joinList_;  // per path, eight slots
};

// log2(1 + x) in sixteenths, with integers only.
int Log2Sixteenths(std::uint64_t x) {
    std::uint64_t v = x + 1;
    int whole = 0;
    while (v >> (whole + 1))
        ++whole;
    // Fraction from the next four bits below the top one.
    const std::uint64_t frac = whole >= 4 ? (v >> (whole - 4)) & 15 : (v << (4 - whole)) & 15;
    return whole * 16 + static_cast<int>(frac);
}

// Version 2's levels rest on the branch counts of the search as it was when they were made.
SearchTuning TuningOf(const GeneratorParams& params) {
    return params.version == 2 ? SearchTuning::Version2 : SearchTuning::Latest;
}

SolveResult Prove(const GeneratorParams& params, const Level& level) {
    const Puzzle puzzle = PuzzleOf(level);
    if (params.version == 1)
        return SolveVersion1(puzzle, params.nodeLimit ? params.nodeLimit : 500,
                             params.conflictLimit);
    SolveOptions options;
    options.method = Method::Search;
    const std::uint64_t byDefault = params.version == 2 ? kVersion2NodeLimit : kVersion3NodeLimit;
    options.nodeLimit = params.nodeLimit ? params.nodeLimit : byDefault;
    options.hint = level.lines;
    options.tuning = TuningOf(params);
    return Solve(puzzle, options);
}

}  // namespace

std::string ParamsProblem(const GeneratorParams& p) {
    if (p.rows < 2 || p.cols < 2 || p.rows > kMaxSide || p.cols > kMaxSide)
        return "board size must be from 2 to " + std::to_string(kMaxSide) + " each way";
    if (p.lines.min < 1 || p.lines.max < p.lines.min)
        return "line range must be 1 or more, low to high";
    if (p.blocks.min < 0 || p.blocks.max < p.blocks.min) return "block range must be low to high";
    if (p.holes.min < 0 || p.holes.max < p.holes.min) return "hole range must be low to high";
    if (!p.mask.empty()) {
        if (static_cast<int>(p.mask.size()) != p.rows)
            return "shape mask must have one text per row";
        for (const auto& row : p.mask) {
            if (static_cast<int>(row.size()) != p.cols)
                return "shape mask rows must be as wide as the board";
            if (row.find_first_not_of(".#_") != std::string::npos)
                return "shape mask may hold only '.', '#' and '_'";
        }
    }
    if (p.lines.min * 3 > p.rows * p.cols) return "too many lines for the board";
    if (p.version < 1 || p.version > 3) return "generator version must be 1, 2 or 3";
    return {};
}

Candidate GenerateCandidate(const GeneratorParams& params, std::uint64_t seed,
                            std::uint64_t attempt) {
    Candidate out;
    Random rng(MixSeed(seed, attempt));
    Grid g{params.rows, params.cols, std::vector<int>(params.rows * params.cols, kOpen)};
    if (!params.mask.empty())
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.cols; ++c) {
                const char ch = params.mask[r][c];
                g.code[r * g.cols + c] = ch == '#' ? kBlock : ch == '_' ? kHole : kOpen;
            }
    const int mirror = static_cast<int>(rng.Below(3));
    const int holes = rng.Range(params.holes.min, params.holes.max);
    const int blocks = rng.Range(params.blocks.min, params.blocks.max);
    if ((holes > 0 && !Carve(g, rng, holes, kHole, mirror)) ||
        (blocks > 0 && !Carve(g, rng, blocks, kBlock, mirror)) || !Connected(g)) {
        out.outcome = Outcome::NoShape;
        return out;
    }
    int open = 0;
    for (int code : g.code)
        open += code == kOpen;
    // Start with up to three lines fewer than wanted: each repair below adds one.
    const int wanted = rng.Range(params.lines.min, params.lines.max);
    const int target = std::min(std::max(2, wanted - rng.Range(0, 3)), open / 3);
    std::vector<Path> paths;
    Cover cover(g, rng);
    if (!cover.Run(params.lines, target, paths)) {
        out.outcome = Outcome::NoCover;
        return out;
    }
    Level& level = out.level;
    level.rows = g.rows;
    level.cols = g.cols;
    level.cells.assign(g.rows, std::vector<int>(g.cols));
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; ++c)
            level.cells[r][c] = g.code[r * g.cols + c];
    level.lines = std::move(paths);
    // Versions 2 and 3 first rule out what small windows show, cheaply, before the whole proof.
    if (params.version >= 2 && !RepairWindows(level, params.lines.max, rng, TuningOf(params))) {
        out.outcome = Outcome::NotUnique;
        return out;
    }

    for (;;) {
        const SolveResult proof = Prove(params, level);
        out.nodes = proof.nodes;
        if (proof.verdict == Verdict::Undecided) {
            out.outcome = Outcome::TooHard;
            return out;
        }
        const int count = static_cast<int>(level.lines.size());
        if (proof.verdict == Verdict::Unique && proof.solutions[0] == level.lines &&
            count >= params.lines.min) {
            out.outcome = Outcome::Accepted;
            out.difficulty = DifficultyScore(level, proof);
            out.key = SymmetryKey(level);
            return out;
        }
        if (proof.verdict == Verdict::NoSolution || count >= params.lines.max) {
            out.outcome = Outcome::NotUnique;
            return out;
        }
        // Cut one line in two where another solution leaves our route: the new end points
        // rule that solution out. A unique level stays unique when cut, so a level that is
        // unique but has too few lines is cut anywhere.
        const std::vector<Path>* other = nullptr;
        if (proof.verdict == Verdict::Multiple)
            other = proof.solutions[0] == level.lines ? &proof.solutions[1] : &proof.solutions[0];
        if (!CutLine(level, other, rng)) {
            out.outcome = Outcome::NotUnique;
            return out;
        }
    }
}

int DifficultyScore(const Level& level, const SolveResult& proof) {
    int longest = 0;
    int cells = 0;
    for (const auto& line : level.lines) {
        longest = std::max(longest, static_cast<int>(line.size()));
        cells += static_cast<int>(line.size());
    }
    const int lines = std::max<int>(1, static_cast<int>(level.lines.size()));
    // Guesses weigh most; long lines and few lines make a board harder to read.
    return 4 * Log2Sixteenths(proof.nodes) + 8 * cells / lines + 2 * longest;
}

std::string SymmetryKey(const Level& level) {
    std::vector<std::vector<int>> label(level.rows, std::vector<int>(level.cols, -1));
    for (size_t i = 0; i < level.lines.size(); ++i)
        if (!level.lines[i].empty()) {
            label[level.lines[i].front().row][level.lines[i].front().col] = static_cast<int>(i);
            label[level.lines[i].back().row][level.lines[i].back().col] = static_cast<int>(i);
        }
    std::string best;
    for (int t = 0; t < 8; ++t) {
        const bool transpose = t >= 4;
        if (transpose && level.rows != level.cols) continue;
        const bool flipR = t & 1;
        const bool flipC = t & 2;
        const int R = transpose ? level.cols : level.rows;
        const int C = transpose ? level.rows : level.cols;
        std::string key = std::to_string(R) + "x" + std::to_string(C) + ":";
        std::vector<int> rename(level.lines.size(), -1);
        int next = 0;
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                int sr = transpose ? c : r;
                int sc = transpose ? r : c;
                if (flipR) sr = level.rows - 1 - sr;
                if (flipC) sc = level.cols - 1 - sc;
                const int code = level.cells[sr][sc];
                const int l = label[sr][sc];
                if (l >= 0) {
                    if (rename[l] < 0) rename[l] = next++;
                    key += static_cast<char>('A' + rename[l] % 26);
                    if (rename[l] >= 26) key += static_cast<char>('0' + rename[l] / 26);
                } else {
                    key += code == kBlock ? '#' : code == kHole ? '_' : '.';
                }
            }
        if (best.empty() || key < best) best = key;
    }
    return best;
}

}  // namespace Hollowpine::Linkwell::Levels
