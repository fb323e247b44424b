#include "PathSearch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "BitCount.h"
#include "FastStack.h"
#include "LineSet.h"
#include "SearchVerdict.h"
#include "StateTable.h"

namespace Hollowpine::Linkwell::Levels {

namespace {

// What every search of one puzzle shares: the board padded with a frame of closed cells, its
// links (one per pair of neighbouring open cells) and the lines' end points.
struct Board {
    int rows = 0;
    int cols = 0;
    int width = 0;
    int step[4] = {};  // up, right, down, left
    std::vector<char> openAt;
    std::vector<int> open;
    std::vector<int> endLine;              // line of an end point, else -1
    std::vector<std::array<int, 2>> ends;  // per line, its two end point cells
    std::vector<int> need;                 // links a cell needs: 1 at end points, else 2
    std::vector<int> colour;               // 1 on dark squares of the chessboard
    std::vector<int> linkAt;               // [cell * 4 + direction]: link or -1
    std::vector<std::pair<int, int>> linkEnds;
    std::vector<char> hinted;  // per link: used by the hint
    // Rows as bit masks (bit c for column c): open cells, dark ones, and the links to the
    // right and downwards.
    std::vector<std::uint64_t> openRow;
    std::vector<std::uint64_t> darkRow;
    std::vector<std::uint64_t> rightRow;
    std::vector<std::uint64_t> downRow;
    std::vector<int> rowOf;
    std::vector<int> colOf;
    std::vector<char> linkDown;  // per link: downwards (else to the right)
    // Per cell, its links and the neighbours across them, up, right, down, left (those there are).
    struct Around {
        int count = 0;
        int link[4] = {};
        int next[4] = {};
        int dir[4] = {};
    };
    std::vector<Around> around;
    bool valid = true;  // end points on distinct open cells

    Board(const Puzzle& puzzle, const std::vector<Path>& hint)
        : rows(puzzle.rows), cols(puzzle.cols), width(cols + 2) {
        const int size = (rows + 2) * width;
        step[0] = -width;
        step[1] = 1;
        step[2] = width;
        step[3] = -1;
        openAt.assign(size, 0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (puzzle.cells[r][c] == kOpen) {
                    openAt[Index(r, c)] = 1;
                    open.push_back(Index(r, c));
                }
        endLine.assign(size, -1);
        ends.resize(puzzle.ends.size());
        for (size_t l = 0; l < ends.size(); ++l)
            for (int s = 0; s < 2; ++s) {
                const Cell e = puzzle.ends[l][s];
                if (e.row < 0 || e.row >= rows || e.col < 0 || e.col >= cols ||
                    !openAt[Index(e.row, e.col)] || endLine[Index(e.row, e.col)] >= 0) {
                    valid = false;
                    return;
                }
                ends[l][s] = Index(e.row, e.col);
                endLine[ends[l][s]] = static_cast<int>(l);
            }
        need.assign(size, 0);
        colour.assign(size, 0);
        linkAt.assign(size * 4, -1);
        for (int c : open) {
            need[c] = endLine[c] >= 0 ? 1 : 2;
            colour[c] = (At(c).row + At(c).col) % 2;
            for (int d = 1; d <= 2; ++d) {  // right and down: each link once
                const int n = c + step[d];
                if (!openAt[n]) continue;
                const int e = static_cast<int>(linkEnds.size());
                linkEnds.push_back({c, n});
                linkAt[c * 4 + d] = e;
                linkAt[n * 4 + (d + 2) % 4] = e;
            }
        }
        rowOf.assign(size, 0);
        colOf.assign(size, 0);
        for (int i = 0; i < size; ++i) {
            rowOf[i] = At(i).row;
            colOf[i] = At(i).col;
        }
        openRow.assign(rows, 0);
        darkRow.assign(rows, 0);
        rightRow.assign(rows, 0);
        downRow.assign(rows, 0);
        linkDown.assign(linkEnds.size(), 0);
        for (int c : open) {
            openRow[rowOf[c]] |= Bit(c);
            if (colour[c]) darkRow[rowOf[c]] |= Bit(c);
        }
        for (size_t e = 0; e < linkEnds.size(); ++e) {
            const int a = linkEnds[e].first;
            linkDown[e] = linkEnds[e].second == a + step[2];
            (linkDown[e] ? downRow : rightRow)[rowOf[a]] |= Bit(a);
        }
        around.assign(size, Around{});
        for (int c : open)
            for (int d = 0; d < 4; ++d)
                if (linkAt[c * 4 + d] >= 0) {
                    Around& a = around[c];
                    a.link[a.count] = linkAt[c * 4 + d];
                    a.dir[a.count] = d;
                    a.next[a.count++] = c + step[d];
                }
        hinted.assign(linkEnds.size(), 0);
        for (const Path& path : hint)
            for (size_t k = 1; k < path.size(); ++k) {
                const Cell a = path[k - 1];
                const Cell c = path[k];
                if (a.row < 0 || a.row >= rows || a.col < 0 || a.col >= cols) continue;
                for (int d = 0; d < 4; ++d) {
                    const int e = linkAt[Index(a.row, a.col) * 4 + d];
                    if (e >= 0 && At(Index(a.row, a.col) + step[d]) == c) hinted[e] = 1;
                }
            }
    }

    int Index(int r, int c) const { return (r + 1) * width + c + 1; }
    // The direction from cell a to its neighbour c, -1 when they are no neighbours.
    int Toward(int a, int c) const {
        for (int d = 0; d < 4; ++d)
            if (a + step[d] == c) return d;
        return -1;
    }
    Cell At(int i) const { return {i / width - 1, i % width - 1}; }
    std::uint64_t Bit(int i) const { return std::uint64_t{1} << colOf[i]; }

    // Along a line's path the chessboard colours alternate, so the inner cells of a line whose
    // end points share a colour hold one cell more of the other colour. Summed over the lines
    // this must match the open cells that are no end point.
    bool ParityHolds() const {
        int balance = 0;  // inner cells on dark squares minus those on light ones
        for (int c : open)
            if (endLine[c] < 0) balance += colour[c] ? 1 : -1;
        for (const auto& e : ends)
            if (colour[e[0]] == colour[e[1]]) balance += colour[e[0]] ? 1 : -1;
        return balance == 0;
    }

    // The open cells in the order a search decides them: row by row from one side (orders 0 to
    // 3: top, bottom, left, right) or diagonal by diagonal from one corner (4 to 7: top left,
    // top right, bottom left, bottom right).
    std::vector<int> Sweep(int order) const {
        std::vector<int> cells = open;
        std::stable_sort(cells.begin(), cells.end(),
                         [&](int a, int c) { return SweepKey(order, a) < SweepKey(order, c); });
        return cells;
    }

private:
    std::pair<int, int> SweepKey(int order, int i) const {
        const Cell c = At(i);
        const int up = c.row;
        const int down = rows - 1 - c.row;
        const int left = c.col;
        const int right = cols - 1 - c.col;
        switch (order) {
            case 0:
                return {up, left};
            case 1:
                return {down, left};
            case 2:
                return {left, up};
            case 3:
                return {right, up};
            case 4:
                return {up + left, up};
            case 5:
                return {up + right, up};
            case 6:
                return {down + left, down};
            default:
                return {down + right, down};
        }
    }
};

// A solution is a set of links between neighbouring open cells: every end point has one link,
// every other open cell two, the links form no loop, and each chain of links joins the two end
// points of one line. The search decides links and keeps, per cell, the lines it may still
// belong to. Between branches it deduces until nothing changes:
//  - a cell with as many open links left as it needs takes them all, a cell with enough links
//    loses the rest;
//  - two ends of one chain are never linked (that would close a loop);
//  - linked cells belong to the same lines, cells with no line in common are never linked;
//  - a cell keeps a line only when enough of its neighbours (two, one for an end point) may
//    belong to that line too;
//  - regions, chessboard balance and crossings (see Regions and Planar).
// The search decides the cells in a fixed sweep order; each branch gives the first cell that
// still needs links one set of its open links, so branches never share a solution and the
// count is exact.
template <int Words>
class PathSearch {
public:
    using Set = LineSet<Words>;

    // `sweep`: the open cells in the order the search decides them (Board::Sweep).
    PathSearch(const Board& board, std::vector<int> sweep, int solutionLimit,
               const Deadline& deadline, StateTable& dead, SearchTuning tuning)
        : b_(board),
          version2_(tuning == SearchTuning::Version2),
          solutionLimit_(std::max(1, solutionLimit)),
          deadline_(deadline),
          dead_(dead),
          lines_(static_cast<int>(board.ends.size())) {
        const size_t size = b_.openAt.size();
        const int lines = lines_;
        count_.assign(size, 0);
        mate_.assign(size, 0);
        dom_.assign(size, Set{});
        queued_.assign(size, 0);
        headMark_.assign(size, HeadMark{});
        sideWalk_.assign(size * 4, 0);
        heads_.resize(lines);
        onlyRegion_.assign(lines, -1);
        headSides_.assign(2 * lines, HeadSides{});
        lineVisit_.assign(lines, 0);
        endSeen_.assign(2 * lines, 0);
        contourOf_.assign(2 * lines, 0);
        nests_.assign(lines, 0);
        state_.assign(b_.linkEnds.size(), kUnknown);
        rightPass_ = b_.rightRow;
        downPass_ = b_.downRow;
        terminal_.assign(b_.rows, 0);
        for (const auto& e : b_.ends)
            for (int c : e)
                terminal_[b_.rowOf[c]] |= b_.Bit(c);
        regionRow_.assign(b_.rows, 0);
        wallRow_.assign(4 * b_.rows, 0);
        const Set all = Set::FirstN(lines);
        for (int c : b_.open) {
            mate_[c] = c;
            dom_[c] = b_.endLine[c] >= 0 ? Set::Of(b_.endLine[c]) : all;
            for (int d = 0; d < 4; ++d)
                count_[c] += Link(c, d) >= 0;
        }
        SetSweep(std::move(sweep));
    }

    // One turn of at most `nodeLimit` branches (0: no limit). Every turn starts from the puzzle
    // as given: a turn undoes all it did on its way back.
    SolveResult Run(std::uint64_t nodeLimit) {
        nodeLimit_ = nodeLimit;
        nodes_ = 0;
        links_ = 0;
        undecided_ = false;
        outOfTime_ = false;
        solutions_.clear();
        for (int c : b_.open)
            Queue(c);
        Explore(0);
        SolveResult result;
        result.solutions = std::move(solutions_);
        solutions_.clear();
        result.nodes = nodes_;
        result.deductions = links_ - nodes_;
        SetSearchVerdict(result, undecided_, outOfTime_);
        return result;
    }

private:
    enum : int { kUnknown = 0, kOn = 1, kOff = 2 };

    int Link(int c, int d) const { return b_.linkAt[c * 4 + d]; }
    // A cell's links: 8 for each that is on, 1 for each still open (one number to undo).
    int On(int c) const { return count_[c] >> 3; }
    int Open(int c) const { return count_[c] & 7; }
    int Missing(int c) const { return b_.need[c] - On(c); }

    // A fixed order of the cells leaves the same part of the board finished in every branch,
    // so branches meet again in the same states (see StateKey).
    void SetSweep(std::vector<int> sweep) {
        sweep_ = std::move(sweep);
        position_.assign(b_.openAt.size(), 0);
        sweepNeed_.assign(sweep_.size(), 0);
        // Two words to spare: StateKey reads a word past the last place.
        fullAt_.assign(sweep_.size() / 64 + 2, 0);
        partAt_.assign(sweep_.size() / 64 + 2, 0);
        for (size_t k = 0; k < sweep_.size(); ++k) {
            position_[sweep_[k]] = static_cast<int>(k);
            sweepNeed_[k] = b_.need[sweep_[k]];
        }
    }
    // Changes that are undone on the way back: links decided (one entry each, what it changed
    // follows from the link), masks of rows, and the lines of cells.
    struct LinkChange {
        int link;
        int oldState;
        int ma = -1;  // on: the chain ends whose mates changed, and their old mates; off: -1
        int mc = -1;
        int oldMa = 0;
        int oldMc = 0;
    };
    void AssignMask(std::uint64_t& slot, std::uint64_t value) {
        maskTrail_.push_back({&slot, slot});
        slot = value;
    }
    void SetDom(int c, const Set& s) {
        domTrail_.push_back({c, dom_[c]});
        dom_[c] = s;
    }
    struct Mark {
        size_t linkTrail;
        size_t domTrail;
        size_t maskTrail;
    };
    Mark Here() const { return {linkTrail_.size(), domTrail_.size(), maskTrail_.size()}; }
    void Undo(const Mark& m) {
        while (linkTrail_.size() > m.linkTrail) {
            const LinkChange& t = linkTrail_.back();
            const int a = b_.linkEnds[t.link].first;
            const int c = b_.linkEnds[t.link].second;
            if (t.ma >= 0) {
                mate_[t.mc] = t.oldMc;
                mate_[t.ma] = t.oldMa;
                count_[a] -= 7;
                count_[c] -= 7;
                Recount(a);
                Recount(c);
            } else {
                (b_.linkDown[t.link] ? downPass_ : rightPass_)[b_.rowOf[a]] |= b_.Bit(a);
                ++count_[a];
                ++count_[c];
            }
            state_[t.link] = t.oldState;
            linkTrail_.pop_back();
        }
        while (domTrail_.size() > m.domTrail) {
            dom_[domTrail_.back().first] = domTrail_.back().second;
            domTrail_.pop_back();
        }
        while (maskTrail_.size() > m.maskTrail) {
            *maskTrail_.back().first = maskTrail_.back().second;
            maskTrail_.pop_back();
        }
    }

    void Queue(int c) {
        if (queued_[c]) return;
        queued_[c] = 1;
        queue_.push_back(c);
    }
    // Narrows the lines of c to `dom` and queues the neighbours whose revision may change by it:
    // those across links that are not off and that may still have a line c lost.
    void Restrict(int c, const Set& dom) {
        const Set lost = dom_[c].Minus(dom);
        SetDom(c, dom);
        const Board::Around& around = b_.around[c];
        for (int k = 0; k < around.count; ++k)
            if (state_[around.link[k]] != kOff && dom_[around.next[k]].Intersects(lost))
                Queue(around.next[k]);
    }
    void ClearQueue() {
        for (int c : queue_)
            queued_[c] = 0;
        queue_.clear();
        queueHead_ = 0;
    }
    void Narrow(int c, const Set& dom) {
        Restrict(c, dom);
        Queue(c);
    }

    // Keeps the sweep's masks of cells with all their links and with some up to date with c.
    [[gnu::always_inline]] void Recount(int c) {
        const int k = position_[c];
        const std::uint64_t bit = std::uint64_t{1} << (k % 64);
        const int on = On(c);
        const int need = b_.need[c];
        std::uint64_t& full = fullAt_[k / 64];
        std::uint64_t& part = partAt_[k / 64];
        full = on == need ? full | bit : full & ~bit;
        part = on > 0 && on != need ? part | bit : part & ~bit;
    }

    // Both cells of link e take it: their chains join.
    bool SetOn(int e) {
        const int a = b_.linkEnds[e].first;
        const int c = b_.linkEnds[e].second;
        if (On(a) >= b_.need[a] || On(c) >= b_.need[c]) return false;
        const int ma = mate_[a];
        const int mc = mate_[c];
        if (ma == c) return false;  // a loop
        // A chain joined to a chain from an end point belongs to that end point's line now.
        const bool ta = Head(a);
        const bool tc = Head(c);
        if (ta != tc) MarkTerminal(ta ? c : a);
        ++links_;
        linkTrail_.push_back({e, state_[e], ma, mc, mate_[ma], mate_[mc]});
        state_[e] = kOn;
        count_[a] += 7;
        count_[c] += 7;
        Recount(a);
        Recount(c);
        mate_[ma] = mc;
        mate_[mc] = ma;
        Queue(a);
        Queue(c);
        // The new chain's two ends must stay apart.
        if (const int d = b_.Toward(ma, mc); d >= 0) {
            const int f = Link(ma, d);
            if (f >= 0 && state_[f] == kUnknown) SetOff(f);
        }
        return true;
    }

    // Marks the cells of the chain that ends at x as cells of chains from end points.
    void MarkTerminal(int x) {
        const int last = mate_[x];
        for (int prev = -1;;) {
            std::uint64_t& row = terminal_[b_.rowOf[x]];
            AssignMask(row, row | b_.Bit(x));
            if (x == last) return;
            int next = -1;
            for (int d = 0; d < 4 && next < 0; ++d) {
                const int e = Link(x, d);
                if (e >= 0 && state_[e] == kOn && x + b_.step[d] != prev) next = x + b_.step[d];
            }
            prev = x;
            x = next;
        }
    }

    void SetOff(int e) {
        const int a = b_.linkEnds[e].first;
        const int c = b_.linkEnds[e].second;
        // (Only open links are set off: undoing it makes the link passable again.)
        (b_.linkDown[e] ? downPass_ : rightPass_)[b_.rowOf[a]] &= ~b_.Bit(a);
        linkTrail_.push_back({e, state_[e]});
        state_[e] = kOff;
        --count_[a];
        --count_[c];
        Queue(a);
        Queue(c);
    }

    // The local deductions at one cell.
    bool Revise(int c) {
        const int need = b_.need[c];
        const int on = On(c);
        const int open = Open(c);
        if (on + open < need) return false;
        const Board::Around& around = b_.around[c];
        const int* link = around.link;
        const int* next = around.next;
        const int links = around.count;
        if (open == 0 && on == need) return ReviseComplete(c, around);
        // Taking all open links or none completes the cell.
        if (open > 0 && on == need) {
            for (int d = 0; d < links; ++d)
                if (state_[link[d]] == kUnknown) SetOff(link[d]);
            return ReviseComplete(c, around);
        }
        if (open > 0 && on + open == need) {
            for (int d = 0; d < links; ++d)
                if (state_[link[d]] == kUnknown && !SetOn(link[d])) return false;
            return ReviseComplete(c, around);
        }
        Set ones;
        Set twos;
        Set dom = dom_[c];
        // (Without branches: whether a link is on or off is hard to foresee.)
        for (int d = 0; d < links; ++d) {
            const int st = state_[link[d]];
            const std::uint64_t offMask = st == kOff ? 0 : ~std::uint64_t{0};
            const std::uint64_t onMask = st == kOn ? 0 : ~std::uint64_t{0};
            const Set& m = dom_[next[d]];
            for (int i = 0; i < Words; ++i) {
                const std::uint64_t lines = m.w[i] & offMask;
                dom.w[i] &= m.w[i] | onMask;
                twos.w[i] |= ones.w[i] & lines;
                ones.w[i] |= lines;
            }
        }
        dom = dom & (need == 2 ? twos : ones);
        if (dom.Empty()) return false;
        if (dom != dom_[c]) Restrict(c, dom);
        for (int d = 0; d < links; ++d)
            if (state_[link[d]] == kUnknown && !dom.Intersects(dom_[next[d]])) SetOff(link[d]);
        return true;
    }

    // Revise for a cell with all its links decided: its lines are those its linked neighbours
    // share with it (the other rules then hold by themselves).
    bool ReviseComplete(int c, const Board::Around& around) {
        Set dom = dom_[c];
        for (int d = 0; d < around.count; ++d)
            if (state_[around.link[d]] == kOn) dom = dom & dom_[around.next[d]];
        if (dom.Empty()) return false;
        if (dom != dom_[c]) Restrict(c, dom);
        return true;
    }

    // Deduces until nothing changes. The region checks cost the most, so before them the state
    // is looked up among those proven dead, which need no checks: when it is not there and the
    // checks change nothing, `key` comes back holding the state's key and `keyed` true.
    bool Propagate(size_t cursor, std::vector<std::uint64_t>& key, bool& keyed) {
        keyed = false;
        bool first = true;
        for (;;) {
            while (queueHead_ < queue_.size()) {
                const int c = queue_.begin()[queueHead_++];
                queued_[c] = 0;
                if (!Revise(c)) {
                    ClearQueue();
                    return false;
                }
            }
            queue_.clear();
            queueHead_ = 0;
            // (Skipping them is safe: a complete board needs none, its links alone prove it.)
            if (!version2_ && depth_ % 3 != 0) return true;
            // (Version 2's levels rest on the search without the look-up.)
            if (first && !version2_) {
                first = false;
                const size_t at = NextLacking(cursor);
                if (at < sweep_.size()) {
                    StateKey(at, key);
                    if (dead_.Contains(key)) return false;
                    keyed = true;
                }
            }
            bool changed = false;
            if (!Regions(changed)) {
                ClearQueue();
                return false;
            }
            if (!changed) return true;
            keyed = false;
        }
    }

    // A cell that needs links and ends a chain from an end point (or is an end point still
    // alone): the "head" through which its line goes on.
    bool Head(int c) const { return b_.endLine[c] >= 0 || b_.endLine[mate_[c]] >= 0; }

    // Regions: what is left once every line's chains from its end points are taken away, split
    // where links are off. What a line still has to cover lies in one region that both its
    // heads touch, and every region needs a line of its own. A region that only one line can
    // reach belongs to that line. Along a line's path the chessboard colours alternate, so a
    // region's dark cells minus its light ones are what its lines' heads allow: +1 for a line
    // whose two heads are on light squares, -1 for dark, 0 for one of each.
    bool Regions(bool& changed) {
        // Region cells by rows; flood them apart, region by region.
        const int rows = b_.rows;
        std::uint64_t left = 0;
        for (int r = 0; r < rows; ++r) {
            regionRow_[r] = b_.openRow[r] & ~terminal_[r];
            left |= regionRow_[r];
        }
        regions_ = 0;
        regionMask_.clear();
        if (left == 0) return true;
        remaining_ = regionRow_;
        for (int r = 0; r < rows; ++r)
            while (remaining_[r]) {
                const std::uint64_t seed = remaining_[r] & (~remaining_[r] + 1);
                regionMask_.resize(regionMask_.size() + rows, 0);
                std::uint64_t* mask = &regionMask_[regionMask_.size() - rows];
                Flood(r, seed, mask);
                if (static_cast<int>(regionInfo_.size()) <= regions_) regionInfo_.emplace_back();
                RegionInfo& info = regionInfo_[regions_];
                info.balance = 0;
                info.lines.clear();
                for (int q = 0; q < rows; ++q) {
                    info.balance +=
                        BitCount(mask[q] & b_.darkRow[q]) - BitCount(mask[q] & ~b_.darkRow[q]);
                    remaining_[q] &= ~mask[q];
                }
                ++regions_;
            }
        for (int l = 0; l < lines_; ++l) {
            onlyRegion_[l] = -1;
            heads_[l] = {mate_[b_.ends[l][0]], mate_[b_.ends[l][1]]};
            if (heads_[l][0] == b_.ends[l][1]) continue;  // joined
            int near[4];
            int count = 0;
            for (int s = 0; s < 2; ++s) {
                int found[4];
                int n = 0;
                const Board::Around& around = b_.around[heads_[l][s]];
                HeadSides& sides = headSides_[2 * l + s];
                sides.count = 0;
                for (int d = 0; d < around.count; ++d) {
                    if (state_[around.link[d]] != kUnknown) continue;
                    const int x = around.next[d];
                    if (!InRegion(x)) continue;
                    sides.cell[sides.count] = x;
                    sides.side[sides.count++] = (around.dir[d] + 2) & 3;
                    if (!dom_[x].Has(l)) continue;
                    const int r = RegionOf(x);
                    if (std::find(found, found + n, r) == found + n) found[n++] = r;
                }
                if (s == 0) {
                    std::copy(found, found + n, near);
                    count = n;
                } else {
                    int kept = 0;
                    for (int k = 0; k < count; ++k)
                        if (std::find(found, found + n, near[k]) != found + n)
                            near[kept++] = near[k];
                    count = kept;
                }
            }
            const int ca = b_.colour[heads_[l][0]];
            const int sign = ca != b_.colour[heads_[l][1]] ? 0 : ca ? -1 : 1;
            for (int k = 0; k < count; ++k)
                regionInfo_[near[k]].lines.push_back({l, sign});
            if (count == 1 && !Linkable(heads_[l][0], heads_[l][1])) onlyRegion_[l] = near[0];
        }
        for (int r = 0; r < regions_; ++r) {
            const RegionInfo& info = regionInfo_[r];
            if (info.lines.empty()) return false;
            int up = 0;
            int down = 0;
            for (const auto& [l, sign] : info.lines) {
                up += sign > 0;
                down += sign < 0;
            }
            if (info.balance > up || info.balance < -down) return false;
            if (info.lines.size() == 1 && info.balance != info.lines[0].second) return false;
        }
        if (!MatchRegions(regions_) || !Planar()) return false;
        // A region with one line: its cells are that line's.
        for (int r = 0; r < regions_; ++r) {
            const RegionInfo& info = regionInfo_[r];
            if (info.lines.size() != 1) continue;
            const int l = info.lines[0].first;
            const Set only = Set::Of(l);
            for (int q = 0; q < rows; ++q)
                for (std::uint64_t bits = regionMask_[r * rows + q]; bits; bits &= bits - 1) {
                    const int c = b_.Index(q, __builtin_ctzll(bits));
                    if (dom_[c] == only) continue;
                    if (!dom_[c].Has(l)) return false;
                    Narrow(c, only);
                    changed = true;
                }
        }
        return true;
    }

    // The region cells reachable from `seed` (in row r) along links that are not off. Once it
    // holds every cell still to be flooded (remaining_) it can grow no more.
    void Flood(int r, std::uint64_t seed, std::uint64_t* mask) const {
        const int rows = b_.rows;
        mask[r] = seed;
        for (bool grew = true; grew;) {
            grew = false;
            for (int pass = 0; pass < 2; ++pass) {
                for (int i = 0; i < rows; ++i) {
                    const int q = pass == 0 ? i : rows - 1 - i;
                    std::uint64_t x = mask[q];
                    if (q > 0) x |= mask[q - 1] & downPass_[q - 1];
                    if (q + 1 < rows) x |= mask[q + 1] & downPass_[q];
                    x &= regionRow_[q];
                    if (x == 0) continue;
                    for (std::uint64_t wider = x;; x = wider) {
                        wider |= ((x & rightPass_[q]) << 1) | ((x >> 1) & rightPass_[q]);
                        wider &= regionRow_[q];
                        if (wider == x) break;
                    }
                    if (x == mask[q]) continue;
                    mask[q] = x;
                    grew = true;
                }
                if (grew && std::equal(mask, mask + rows, remaining_.begin())) return;
            }
        }
    }

    bool InRegion(int c) const { return (regionRow_[b_.rowOf[c]] >> b_.colOf[c]) & 1; }
    int RegionOf(int c) const {
        for (int r = 0; r + 1 < regions_; ++r)
            if ((regionMask_[r * b_.rows + b_.rowOf[c]] >> b_.colOf[c]) & 1) return r;
        return regions_ - 1;
    }

    // True when cells a and c are neighbours with an open link between them.
    bool Linkable(int a, int c) const {
        const int d = b_.Toward(a, c);
        const int e = d >= 0 ? Link(a, d) : -1;
        return e >= 0 && state_[e] == kUnknown;
    }

    // Every region gets a line of its own (Kuhn's augmenting paths).
    bool MatchRegions(int regions) {
        regionOfLine_.assign(b_.ends.size(), -1);
        for (int r = 0; r < regions; ++r) {
            ++visit_;
            if (!Augment(r)) return false;
        }
        return true;
    }
    bool Augment(int r) {
        for (const auto& entry : regionInfo_[r].lines) {
            const int l = entry.first;
            if (lineVisit_[l] == visit_) continue;
            lineVisit_[l] = visit_;
            if (regionOfLine_[l] < 0 || Augment(regionOfLine_[l])) {
                regionOfLine_[l] = r;
                return true;
            }
        }
        return false;
    }

    // The rows' masks of walls, per side (up, right, down, left), for the walks of one check:
    // bit k of row q where the side of that cell is crossed by no path of its region (from the
    // rows' masks of passable links and region cells).
    void SetWalls() {
        const int rows = b_.rows;
        for (int q = 0; q < rows; ++q) {
            wallRow_[q] = q == 0 ? ~std::uint64_t{0} : ~(downPass_[q - 1] & regionRow_[q - 1]);
            wallRow_[rows + q] = ~(rightPass_[q] & (regionRow_[q] >> 1));
            wallRow_[2 * rows + q] =
                q + 1 >= rows ? ~std::uint64_t{0} : ~(downPass_[q] & regionRow_[q + 1]);
            wallRow_[3 * rows + q] = ~((rightPass_[q] & regionRow_[q]) << 1);
        }
    }

    // Walks the boundary through side d of region cell c, noting the heads met on the way.
    void WalkContour(int c, int d) {
        static constexpr int kRowStep[4] = {-1, 0, 1, 0};
        static constexpr int kColStep[4] = {0, 1, 0, -1};
        contourStart_.push_back(contours_.size());
        int x = c;
        int q = b_.rowOf[c];
        int k = b_.colOf[c];
        int w = d;
        // The walk never leaves the region of c.
        const int region = RegionOf(c);
        // (Read once: the stores of the walk could alias them.)
        const int rows = b_.rows;
        const int step[4] = {b_.step[0], b_.step[1], b_.step[2], b_.step[3]};
        const unsigned walk = walk_;
        const HeadMark* marks = headMark_.data();
        const std::uint64_t* walls = wallRow_.data();
        const auto wallAt = [&](int side) { return (walls[side * rows + q] >> k) & 1; };
        const auto move = [&](int dir) {
            x += step[dir];
            q += kRowStep[dir];
            k += kColStep[dir];
        };
        do {
            const int n = x + step[w];
            if (marks[n].walk == walk) {
                // Walks only start at sides that face heads: only those need marking.
                sideWalk_[x * 4 + w] = walk;
                const int e = Link(x, w);
                if (e >= 0 && state_[e] == kUnknown && onlyRegion_[marks[n].end / 2] == region) {
                    const int end = marks[n].end;
                    if (contours_.size() == contourStart_.back() || contours_.back() != end)
                        contours_.push_back(end);
                }
            }
            // Round the corner at the end of this side: the next side of the boundary.
            const int t = (w + 1) & 3;
            if (wallAt(t)) {
                w = t;
                continue;
            }
            move(t);
            if (wallAt(w)) continue;
            move(w);
            w = (w + 3) & 3;
            if (wallAt(w)) continue;
            move(w);
            w = (w + 3) & 3;
        } while (x != c || w != d);
        const size_t from = contourStart_.back();
        if (contours_.size() - from > 1 && contours_[from] == contours_.back())
            contours_.pop_back();
        for (size_t k = from; k < contours_.size(); ++k) {
            ++endSeen_[contours_[k]];
            contourOf_[contours_[k]] = static_cast<int>(contourStart_.size());
        }
    }

    // Lines cannot cross. A line that must run through one region, from head to head, cuts it
    // in two; a second such line whose heads lie on the same boundary of the region, one on
    // each side of the cut, cannot be joined. So along each boundary (walked with the region
    // on one hand) the heads of such lines must nest like brackets.
    bool Planar() {
        // One such line alone in its region always nests: only regions with two can fail, and
        // a boundary only ever meets the heads of its own region's lines.
        linesIn_.assign(regions_, 0);
        bool pair = false;
        for (int l = 0; l < lines_; ++l)
            if (onlyRegion_[l] >= 0) pair |= ++linesIn_[onlyRegion_[l]] > 1;
        if (!pair) return true;
        SetWalls();
        ++walk_;
        contours_.clear();
        contourStart_.clear();
        for (int l = 0; l < lines_; ++l)
            for (int s = 0; s < 2; ++s) {
                endSeen_[2 * l + s] = 0;
                if (onlyRegion_[l] >= 0) headMark_[heads_[l][s]] = {walk_, 2 * l + s};
            }
        // Only boundaries that such a head touches matter: start a walk beside each of them.
        for (int l = 0; l < lines_; ++l) {
            if (onlyRegion_[l] < 0 || linesIn_[onlyRegion_[l]] < 2) continue;
            for (int s = 0; s < 2; ++s) {
                const HeadSides& sides = headSides_[2 * l + s];
                for (int i = 0; i < sides.count; ++i) {
                    const int c = sides.cell[i];
                    const int d = sides.side[i];
                    if (sideWalk_[c * 4 + d] != walk_) WalkContour(c, d);
                }
            }
        }
        contourStart_.push_back(contours_.size());
        // Lines whose two heads are each met once, on the same boundary.
        for (int l = 0; l < lines_; ++l)
            nests_[l] = onlyRegion_[l] >= 0 && endSeen_[2 * l] == 1 && endSeen_[2 * l + 1] == 1 &&
                        contourOf_[2 * l] == contourOf_[2 * l + 1];
        for (size_t k = 0; k + 1 < contourStart_.size(); ++k) {
            brackets_.clear();
            for (size_t i = contourStart_[k]; i < contourStart_[k + 1]; ++i) {
                const int l = contours_[i] / 2;
                if (!nests_[l]) continue;
                if (!brackets_.empty() && brackets_.back() == l)
                    brackets_.pop_back();
                else
                    brackets_.push_back(l);
            }
            if (!brackets_.empty()) return false;
        }
        return true;
    }

    void Record() {
        std::vector<Path> paths;
        for (const auto& e : b_.ends) {
            Path path;
            int prev = -1;
            int c = e[0];
            for (;;) {
                path.push_back(b_.At(c));
                if (c == e[1]) break;
                int next = -1;
                for (int d = 0; d < 4; ++d) {
                    const int f = Link(c, d);
                    if (f >= 0 && state_[f] == kOn && c + b_.step[d] != prev) next = c + b_.step[d];
                }
                prev = c;
                c = next;
            }
            paths.push_back(std::move(path));
        }
        solutions_.push_back(std::move(paths));
    }

    bool Done() const {
        return undecided_ || outOfTime_ || static_cast<int>(solutions_.size()) >= solutionLimit_;
    }

    bool Budget() {
        if (nodeLimit_ && nodes_ >= nodeLimit_) {
            undecided_ = true;
            return false;
        }
        // (The clock is read every 16 branches: a branch takes microseconds.)
        if (nodes_ % 16 == 0 && deadline_.Passed()) {
            outOfTime_ = true;
            return false;
        }
        return true;
    }

    // The first place from `cursor` on whose cell lacks links (the end of the sweep if none).
    size_t NextLacking(size_t cursor) const {
        size_t w = cursor / 64;
        std::uint64_t lacking = ~fullAt_[w] >> (cursor % 64) << (cursor % 64);
        while (lacking == 0)
            lacking = ~fullAt_[++w];
        return std::min(sweep_.size(), 64 * w + __builtin_ctzll(lacking));
    }

    // What the rest of the search depends on: the first cell of the sweep that lacks links
    // (all before it have theirs), which later cells have all their links, which are chain
    // ends and where their chains end. (The lines of cells follow from these by the
    // deductions above, as does every link that is off.) Two branches that reach the same
    // state have the same ways to finish.
    void StateKey(size_t cursor, std::vector<std::uint64_t>& key) const {
        const size_t count = sweep_.size() - cursor;
        const size_t words = (count + 63) / 64;
        key.resize(1 + 2 * words);
        key[0] = cursor;
        // The masks from the cursor on, a word at a time (places past the last are clear).
        const size_t first = cursor / 64;
        const unsigned shift = cursor % 64;
        const auto from = [&](const std::vector<std::uint64_t>& at, size_t w) {
            const std::uint64_t low = at[first + w] >> shift;
            return shift == 0 ? low : low | at[first + w + 1] << (64 - shift);
        };
        size_t mates = 0;
        std::uint64_t mateWord = 0;
        for (size_t w = 0; w < words; ++w) {
            key[1 + w] = from(fullAt_, w);
            const std::uint64_t part = from(partAt_, w);
            key[1 + words + w] = part;
            for (std::uint64_t bits = part; bits; bits &= bits - 1) {
                const int c = sweep_[cursor + 64 * w + __builtin_ctzll(bits)];
                mateWord |= static_cast<std::uint64_t>(position_[mate_[c]]) << (16 * (mates % 4));
                if (++mates % 4 == 0) {
                    key.push_back(mateWord);
                    mateWord = 0;
                }
            }
        }
        if (mates % 4 != 0) key.push_back(mateWord);
    }

    // Branches of cell c: each set of links it may still take (one of its open links when it
    // needs one more, two when it needs two), the hint's links first. Every branch only adds
    // links, so a state says everything about the branch that reached it.
    void Branch(int c, size_t cursor) {
        int options[4];
        int count = 0;
        for (int hinted = 1; hinted >= 0; --hinted)
            for (int d = 0; d < 4; ++d) {
                const int e = Link(c, d);
                if (e >= 0 && state_[e] == kUnknown && b_.hinted[e] == hinted) options[count++] = e;
            }
        const bool pairs = Missing(c) == 2;
        for (int i = 0; i < count; ++i)
            for (int j = pairs ? i + 1 : count; j <= count; ++j) {
                if (pairs && j == count) break;
                if (Done() || !Budget()) return;
                ++nodes_;
                const Mark branch = Here();
                if (SetOn(options[i]) && (!pairs || SetOn(options[j]))) Explore(cursor);
                Undo(branch);
            }
    }

    void Explore(size_t cursor) {
        const Mark mark = Here();
        if (keys_.size() <= depth_) keys_.emplace_back();
        bool keyed = false;
        if (Propagate(cursor, keys_[depth_], keyed)) {
            cursor = NextLacking(cursor);
            if (cursor == sweep_.size()) {
                Record();
            } else if (cursor < sweep_.size()) {
                if (!keyed) StateKey(cursor, keys_[depth_]);
                if (keyed || !dead_.Contains(keys_[depth_])) {
                    const size_t found = solutions_.size();
                    ++depth_;
                    Branch(sweep_[cursor], cursor);
                    --depth_;
                    // Only a subtree searched to its end proves there is nothing in it.
                    if (solutions_.size() == found && !undecided_ && !outOfTime_)
                        dead_.Insert(keys_[depth_]);
                }
            }
        }
        Undo(mark);
    }

    const Board& b_;
    // Version 2's tuning: region checks at every level of the tree, with no look-up among the
    // dead states before them; else at every third level, after the look-up.
    bool version2_;
    std::uint64_t nodeLimit_ = 0;
    int solutionLimit_;
    const Deadline& deadline_;
    StateTable& dead_;  // states from which no solution can be reached
    const int lines_;

    std::vector<int> sweep_;
    std::vector<int> position_;   // per cell, its place in the sweep
    std::vector<int> sweepNeed_;  // per place in the sweep, the links its cell needs
    // Per place in the sweep, a bit each: its cell has all its links; has some but not all.
    std::vector<std::uint64_t> fullAt_;
    std::vector<std::uint64_t> partAt_;
    std::vector<int> state_;  // per link: unknown, on or off
    std::vector<int> count_;
    std::vector<int> mate_;  // at a chain's end: its other end
    std::vector<Set> dom_;
    FastStack<LinkChange> linkTrail_;
    FastStack<std::pair<int, Set>> domTrail_;
    std::vector<char> queued_;
    FastStack<int> queue_;
    size_t queueHead_ = 0;

    struct RegionInfo {
        int balance = 0;                         // dark squares minus light ones
        std::vector<std::pair<int, int>> lines;  // lines that can fill it, with their sign
    };
    // Per row: passable links to the right and downwards, cells of chains from end points,
    // cells of regions; and each region's cells, `rows` masks per region.
    std::vector<std::uint64_t> rightPass_;
    std::vector<std::uint64_t> downPass_;
    std::vector<std::uint64_t> terminal_;
    std::vector<std::uint64_t> regionRow_;
    std::vector<std::uint64_t> wallRow_;  // see SetWalls
    std::vector<std::uint64_t> remaining_;
    std::vector<std::uint64_t> regionMask_;
    int regions_ = 0;
    FastStack<std::pair<std::uint64_t*, std::uint64_t>> maskTrail_;
    std::vector<RegionInfo> regionInfo_;
    std::vector<std::array<int, 2>> heads_;
    std::vector<int> onlyRegion_;  // per line: the one region it must run through, else -1
    // Per head (2 * line + side), the region cells beside it across an open link, and the side
    // of each that faces the head: where the boundaries the head touches pass.
    struct HeadSides {
        int count = 0;
        int cell[4] = {};
        int side[4] = {};
    };
    std::vector<HeadSides> headSides_;
    std::vector<int> regionOfLine_;
    std::vector<unsigned> lineVisit_;
    unsigned visit_ = 0;

    struct HeadMark {
        unsigned walk = 0;
        int end = 0;  // 2 * line + side
    };
    unsigned walk_ = 0;
    std::vector<HeadMark> headMark_;
    std::vector<unsigned> sideWalk_;
    std::vector<int> contours_;  // heads met along each boundary, in order
    std::vector<size_t> contourStart_;
    std::vector<int> endSeen_;
    std::vector<int> contourOf_;
    std::vector<char> nests_;
    std::vector<int> brackets_;
    std::vector<int> linesIn_;  // per region: lines that must run through it

    std::vector<std::vector<std::uint64_t>> keys_;  // per depth, reused
    size_t depth_ = 0;
    std::uint64_t nodes_ = 0;
    std::uint64_t links_ = 0;
    bool undecided_ = false;
    bool outOfTime_ = false;
    std::vector<std::vector<Path>> solutions_;
};

// Branches of the first turn of each order, at the least (a turn may always take one branch per
// open cell: enough to follow a hint to its end), and the memory all orders' tables may take.
constexpr std::uint64_t kFirstBudget = 64;
constexpr std::size_t kTableWords = std::size_t{1} << 23;

// The sweep orders: the four diagonal ones take turns on one thread (their shares: see
// SharesOf); with more threads than four the others join, one order a thread, best first.
constexpr int kOrders[] = {4, 5, 6, 7, 3, 1, 0, 2};
constexpr int kTurnOrders = 4;
constexpr int kMaxThreads = static_cast<int>(sizeof kOrders / sizeof kOrders[0]);

// An order's sweep and its share of the branches, in eighths: its first turn's budget is that
// part of the first budget, and every turn doubles it.
struct Share {
    std::vector<int> sweep;
    int eighths = 8;
    int early = 0;  // end points in the first half of the sweep
};

// The orders that take turns, and their shares. End points settle much of what is near them,
// so an order that meets many of them early guesses less: the diagonal orders get 8, 4, 2 and
// 1 eighths, by how many end points lie in the first half of their sweep, most first. (On
// boards of hard puzzles the order so put first is the quickest more than half the time, and
// the four take about 30 % fewer branches together than with equal shares.) As version 2's
// levels were proven, the four have equal shares in their fixed order. Further orders, one a
// thread, have whole shares.
std::vector<Share> SharesOf(const Board& board, int count, SearchTuning tuning) {
    std::vector<Share> shares(count);
    for (int k = 0; k < count; ++k)
        shares[k].sweep = board.Sweep(kOrders[k]);
    if (tuning == SearchTuning::Version2) return shares;
    for (int k = 0; k < kTurnOrders; ++k) {
        const std::vector<int>& sweep = shares[k].sweep;
        for (size_t i = 0; i < sweep.size() / 2; ++i)
            shares[k].early += board.endLine[sweep[i]] >= 0;
    }
    std::stable_sort(shares.begin(), shares.begin() + kTurnOrders,
                     [](const Share& a, const Share& b) { return a.early > b.early; });
    for (int k = 0; k < kTurnOrders; ++k)
        shares[k].eighths = 8 >> k;
    return shares;
}

// No one order suits every board, and the best one is hard to foresee: the orders take turns,
// each with a budget of branches that doubles every turn. Each keeps its table of dead states
// between turns, so a turn walks quickly through what the order's last turn proved.
template <int Words>
class Orders {
public:
    Orders(const Board& board, int count, int solutionLimit, const Deadline& deadline,
           SearchTuning tuning)
        : board_(board), solutionLimit_(solutionLimit), deadline_(deadline), tuning_(tuning) {
        const std::uint64_t first = std::max<std::uint64_t>(kFirstBudget, board.open.size());
        for (Share& share : SharesOf(board, count, tuning))
            lanes_.emplace_back(std::move(share.sweep), kTableWords / count,
                                std::max<std::uint64_t>(1, first * share.eighths / 8));
    }

    // Turns of the given orders, one after another, until one knows the answer or is stopped;
    // at most `nodeLimit` branches (0: no limit) for all of them together.
    SolveResult TakeTurns(const std::vector<int>& mine, std::uint64_t nodeLimit) {
        Tally tally;
        SolveResult result;
        for (;;)
            for (int k : mine)
                if (Turn(k, nodeLimit, tally, result)) return result;
    }

private:
    // Branches taken and cells deduced by one thread's turns.
    struct Tally {
        std::uint64_t spent = 0;
        std::uint64_t deduced = 0;
    };

    // The next turn of order k, with at most `nodeLimit` branches (0: no limit) for all of the
    // tally's turns together. True when the answer is known or the search was stopped: then
    // `result` holds it, with the tally's effort.
    bool Turn(int k, std::uint64_t nodeLimit, Tally& tally, SolveResult& result) {
        Lane& lane = lanes_[k];
        std::uint64_t limit = lane.budget;
        lane.budget *= 2;
        if (nodeLimit) limit = std::min(limit, nodeLimit - tally.spent);
        if (!lane.search)
            lane.search.emplace(board_, std::move(lane.sweep), solutionLimit_, deadline_,
                                lane.table, tuning_);
        result = lane.search->Run(limit);
        tally.spent += result.nodes;
        tally.deduced += result.deductions;
        const bool exhausted = result.verdict == Verdict::Undecided && !result.outOfTime;
        if (exhausted && !(nodeLimit && tally.spent >= nodeLimit)) return false;
        result.nodes = tally.spent;
        result.deductions = tally.deduced;
        return true;
    }

    struct Lane {
        Lane(std::vector<int> sweep, std::size_t tableWords, std::uint64_t budget)
            : sweep(std::move(sweep)), table(tableWords), budget(budget) {}
        std::vector<int> sweep;  // handed to the search when it is made
        StateTable table;
        std::optional<PathSearch<Words>> search;  // made on the order's first turn
        std::uint64_t budget;
    };

    const Board& board_;
    int solutionLimit_;
    const Deadline& deadline_;
    SearchTuning tuning_;
    std::deque<Lane> lanes_;  // a deque: each search holds on to its lane's table
};

// With more threads, the orders are shared out, each thread taking turns with its own (thread t
// takes orders t, t + threads, ...) and an equal part of the branch limit, and the first to know
// the answer stops the others. The verdict is the same as on one thread; which two solutions a
// board with more than one shows, and the branch count (all threads' together), may differ
// between runs.
template <int Words>
SolveResult Run(const Board& board, std::uint64_t nodeLimit, int solutionLimit,
                const Deadline& deadline, SearchTuning tuning, int threads) {
    threads = std::clamp(threads, 1, kMaxThreads);
    if (nodeLimit) threads = static_cast<int>(std::min<std::uint64_t>(threads, nodeLimit));
    const int count = std::max(kTurnOrders, threads);
    const auto share = [&](int t) {
        std::vector<int> mine;
        for (int k = t; k < count; k += threads)
            mine.push_back(k);
        return mine;
    };
    if (threads == 1) {
        Orders<Words> orders(board, count, solutionLimit, deadline, tuning);
        return orders.TakeTurns(share(0), nodeLimit);
    }

    std::atomic<bool> stop{false};
    const Deadline stopping(deadline, stop);
    Orders<Words> orders(board, count, solutionLimit, stopping, tuning);
    const auto limit = [&](int t) -> std::uint64_t {
        if (!nodeLimit) return 0;
        return nodeLimit / threads + (static_cast<std::uint64_t>(t) < nodeLimit % threads);
    };
    std::vector<SolveResult> results(threads);
    std::mutex mutex;
    int winner = -1;
    std::exception_ptr failure;  // what a thread threw (out of memory), for the caller
    const auto work = [&](int t) {
        try {
            SolveResult found = orders.TakeTurns(share(t), limit(t));
            const std::lock_guard<std::mutex> lock(mutex);
            results[t] = std::move(found);
            if (winner < 0 && results[t].verdict != Verdict::Undecided) {
                winner = t;
                stop = true;
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(mutex);
            if (!failure) failure = std::current_exception();
            stop = true;
        }
    };
    std::vector<std::thread> pool;
    int started = 1;
    try {
        for (; started < threads; ++started)
            pool.emplace_back(work, started);
    } catch (const std::system_error&) {
        // No more threads to be had: this thread does the rest after its own part.
    }
    work(0);
    for (int t = started; t < threads; ++t)
        work(t);
    for (std::thread& thread : pool)
        thread.join();
    if (failure) std::rethrow_exception(failure);

    // Without an answer, every thread stopped at its limit or the deadline (none was stopped by
    // another): any one says which.
    SolveResult result = std::move(results[winner >= 0 ? winner : 0]);
    result.nodes = 0;
    result.deductions = 0;
    for (const SolveResult& r : results) {
        result.nodes += r.nodes;
        result.deductions += r.deductions;
    }
    return result;
}

}  // namespace

SolveResult SearchSolve(const Puzzle& puzzle, std::uint64_t nodeLimit, int solutionLimit,
                        const Deadline& deadline, const std::vector<Path>& hint,
                        SearchTuning tuning, int threads) {
    const Board board(puzzle, hint);
    if (!board.valid || !board.ParityHolds()) return {};
    const size_t lines = puzzle.ends.size();
    if (lines <= 64) return Run<1>(board, nodeLimit, solutionLimit, deadline, tuning, threads);
    if (lines <= 128) return Run<2>(board, nodeLimit, solutionLimit, deadline, tuning, threads);
    return Run<kMaxLineWords>(board, nodeLimit, solutionLimit, deadline, tuning, threads);
}

}  // namespace Hollowpine::Linkwell::Levels
