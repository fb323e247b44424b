/*
 * Counts a puzzle's solutions by depth-first search and, when that runs out of branches undecided,
 * asks the SAT solver instead. The search keeps one grid that it changes in place: Step makes each
 * move and logs it on a trail, and Undo takes moves back in reverse. Explore first lets Settle
 * alternate the cheap rules of Propagate with the region rules of Regions until neither finds a
 * move, then branches on the head that Regions left in the best fields. Grid changes must go
 * through Step, or backtracking would restore a wrong board.
 */
#include "SolveVersion1.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "Deadline.h"
#include "SatSolve.h"
#include "SearchVerdict.h"

namespace Hollowpine::Linkwell::Levels {

namespace {

// Values of own_ below zero; from 0 up it holds the index of the line that covers the cell.
constexpr int kWall = -2;
constexpr int kEmpty = -1;

// Depth-first search that grows lines from both end points ("heads"). Every branch picks one
// head and tries each cell it can step into next, so branches never share a solution and the
// search counts solutions exactly. Between branches it fills in what is forced:
//  - a head with one way to go goes there;
//  - an empty cell needs two ways out (empty neighbours or heads); with exactly two, a head
//    among them must step into it;
//  - the empty cells split into regions; a line's path runs inside one region that both its
//    heads touch, every region needs a line of its own, and heads may only step into regions
//    their line can use.
class Search {
public:
    // The grid gets a border of walls one cell wide, so looking at a neighbour of a board cell
    // never needs a bounds check.
    Search(const Puzzle& puzzle, const SolveOptions& options, const Deadline& deadline)
        : options_(options),
          deadline_(deadline),
          rows_(puzzle.rows),
          cols_(puzzle.cols),
          width_(puzzle.cols + 2) {
        const int size = (rows_ + 2) * width_;
        own_.assign(size, kWall);
        headAt_.assign(size, -1);
        from_.assign(size, -1);
        comp_.assign(size, -1);
        dirs_[0] = -width_;
        dirs_[1] = 1;
        dirs_[2] = width_;
        dirs_[3] = -1;
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c)
                if (puzzle.cells[r][c] == kOpen) {
                    own_[Index({r, c})] = kEmpty;
                    open_.push_back(Index({r, c}));
                    ++empty_;
                }
        const int lineCount = static_cast<int>(puzzle.ends.size());
        lines_.resize(lineCount);
        cand_.resize(lineCount);
        for (int l = 0; l < lineCount; ++l) {
            for (int s = 0; s < 2; ++s) {
                const Cell e = puzzle.ends[l][s];
                // The bounds are tested first because an end far off the board has no valid index.
                // A closed cell or one already taken by another end is refused too; Run then skips
                // the search and reports no solution.
                if (e.row < 0 || e.row >= rows_ || e.col < 0 || e.col >= cols_ ||
                    own_[Index(e)] != kEmpty) {
                    valid_ = false;
                    return;
                }
                const int i = Index(e);
                own_[i] = static_cast<std::int16_t>(l);
                headAt_[i] = l * 2 + s;
                lines_[l].head[s] = i;
                lines_[l].end[s] = i;
                --empty_;
            }
        }
        active_ = lineCount;
    }

    // Moves the solutions out, so it is meant to be called once per object. Each branch makes one
    // Step of its own, so the moves beyond the node count are the deductions.
    SolveResult Run() {
        SolveResult result;
        if (valid_) Explore();
        result.solutions = std::move(solutions_);
        result.nodes = nodes_;
        result.deductions = moves_ - nodes_;
        SetSearchVerdict(result, undecided_, outOfTime_);
        return result;
    }

private:
    // `end` keeps the fixed end points while `head` moves as the line grows; they start out equal.
    // A closed line has its two heads joined.
    struct LineState {
        int head[2] = {-1, -1};
        int end[2] = {-1, -1};
        bool closed = false;
    };
    struct Change {
        int line;
        int side;
        int cell;  // the cell stepped into, or -1 when the line was closed
    };
    // The distinct regions a line may still run through. Four places are enough, since a head has
    // four neighbours.
    struct Candidates {
        int count = 0;
        int comp[4] = {};
        bool Has(int c) const {
            for (int k = 0; k < count; ++k)
                if (comp[k] == c) return true;
            return false;
        }
    };
    // Forced means that a step was just made, so the region labels and candidates no longer match
    // the grid and must be worked out again.
    enum class Check { Dead, Forced, Settled };

    // With 5 columns the width is 7, and cell (0, 0) gets index 1 * 7 + 0 + 1 = 8.
    int Index(Cell c) const { return (c.row + 1) * width_ + c.col + 1; }
    Cell CellAt(int i) const { return {i / width_ - 1, i % width_ - 1}; }

    // Moves side s of line l into n, which must be a neighbour of that head and either empty or
    // the line's other head.
    void Step(int l, int s, int n) {
        ++moves_;
        LineState& line = lines_[l];
        const int h = line.head[s];
        if (n == line.head[1 - s]) {
            // Joining covers no new cell. The heads keep their positions for Undo and Record, but
            // leave headAt_ so that empty cells no longer count them as ways out.
            line.closed = true;
            headAt_[line.head[0]] = -1;
            headAt_[line.head[1]] = -1;
            --active_;
            trail_.push_back({l, s, -1});
            return;
        }
        own_[n] = static_cast<std::int16_t>(l);
        // Links the cell back towards its end point; Record follows these links, and Undo uses
        // them to find the previous head.
        from_[n] = h;
        headAt_[h] = -1;
        headAt_[n] = l * 2 + s;
        line.head[s] = n;
        --empty_;
        trail_.push_back({l, s, n});
    }

    // Takes back moves until the trail is `mark` long. Newest first matters: each entry then finds
    // the heads exactly where its Step left them.
    void Undo(size_t mark) {
        while (trail_.size() > mark) {
            const Change ch = trail_.back();
            trail_.pop_back();
            LineState& line = lines_[ch.line];
            if (ch.cell < 0) {
                line.closed = false;
                headAt_[line.head[0]] = ch.line * 2;
                headAt_[line.head[1]] = ch.line * 2 + 1;
                ++active_;
                continue;
            }
            const int prev = from_[ch.cell];
            own_[ch.cell] = kEmpty;
            headAt_[ch.cell] = -1;
            headAt_[prev] = ch.line * 2 + ch.side;
            line.head[ch.side] = prev;
            ++empty_;
        }
    }

    // Cheap local deductions until nothing changes; false on a contradiction.
    bool Propagate() {
        // Steps take effect at once, within the same pass. The loop ends because each Step either
        // fills an empty cell or closes a line, and both run out.
        for (;;) {
            bool changed = false;
            for (int l = 0; l < static_cast<int>(lines_.size()); ++l) {
                // `closed` is tested again for side 1, since the step of side 0 may just have
                // joined the line.
                for (int s = 0; s < 2 && !lines_[l].closed; ++s) {
                    const int h = lines_[l].head[s];
                    const int other = lines_[l].head[1 - s];
                    int count = 0;
                    int last = -1;
                    for (int d : dirs_) {
                        const int n = h + d;
                        if (own_[n] == kEmpty || n == other) {
                            ++count;
                            last = n;
                        }
                    }
                    if (count == 0) return false;
                    if (count == 1) {
                        Step(l, s, last);
                        changed = true;
                    }
                }
            }
            for (int c : open_) {
                if (own_[c] != kEmpty) continue;
                int count = 0;
                int head1 = -1;
                int head2 = -1;
                for (int d : dirs_) {
                    const int n = c + d;
                    if (own_[n] == kEmpty) {
                        ++count;
                    } else if (headAt_[n] >= 0) {
                        ++count;
                        (head1 < 0 ? head1 : head2) = headAt_[n];
                    }
                }
                if (count < 2) return false;
                // A path cell needs two links, so both ways must be used. Heads of two different
                // lines would be joined here, which is a contradiction; two heads of the same line
                // meet through this cell, and the next pass closes the line.
                if (count == 2 && head1 >= 0) {
                    if (head2 >= 0 && head1 / 2 != head2 / 2) return false;
                    Step(head1 / 2, head1 % 2, c);
                    changed = true;
                }
            }
            if (!changed) return true;
        }
    }

    bool Augment(int comp, std::vector<int>& lineOf, std::vector<int>& compOf,
                 std::vector<char>& seen) {
        for (int l : compLines_[comp]) {
            if (seen[l]) continue;
            seen[l] = 1;
            if (compOf[l] < 0 || Augment(compOf[l], lineOf, compOf, seen)) {
                compOf[l] = comp;
                lineOf[comp] = l;
                return true;
            }
        }
        return false;
    }

    // Region reasoning; on Settled it leaves the most constrained head in best*.
    Check Regions() {
        for (int c : open_)
            comp_[c] = -1;
        int comps = 0;
        queue_.clear();
        for (int c : open_) {
            if (own_[c] != kEmpty || comp_[c] >= 0) continue;
            comp_[c] = comps;
            queue_.clear();
            queue_.push_back(c);
            // The queue grows while it is read, so it is walked by index; iterators could be
            // invalidated by push_back.
            for (size_t q = 0; q < queue_.size(); ++q)
                for (int d : dirs_) {
                    const int n = queue_[q] + d;
                    if (own_[n] == kEmpty && comp_[n] < 0) {
                        comp_[n] = comps;
                        queue_.push_back(n);
                    }
                }
            ++comps;
        }
        // Never shrunk, so the inner lists keep their memory between calls; only the first `comps`
        // entries are current.
        if (static_cast<int>(compLines_.size()) < comps) compLines_.resize(comps);
        for (int k = 0; k < comps; ++k)
            compLines_[k].clear();

        // A line can use a region only if both heads touch it: the regions around head 1 are
        // gathered first, then those around head 0 are matched against them.
        for (int l = 0; l < static_cast<int>(lines_.size()); ++l) {
            Candidates& cand = cand_[l];
            cand.count = 0;
            if (lines_[l].closed) continue;
            const int a = lines_[l].head[0];
            const int b = lines_[l].head[1];
            Candidates nearB;
            bool touching = false;
            for (int d : dirs_) {
                const int n = b + d;
                if (n == a) touching = true;
                if (own_[n] == kEmpty && !nearB.Has(comp_[n])) nearB.comp[nearB.count++] = comp_[n];
            }
            for (int d : dirs_) {
                const int n = a + d;
                if (own_[n] == kEmpty && nearB.Has(comp_[n]) && !cand.Has(comp_[n]))
                    cand.comp[cand.count++] = comp_[n];
            }
            // Heads side by side can still join directly, without a region.
            if (cand.count == 0 && !touching) return Check::Dead;
            for (int k = 0; k < cand.count; ++k)
                compLines_[cand.comp[k]].push_back(l);
        }
        // No line can get into this region, so its cells could never be filled.
        for (int k = 0; k < comps; ++k)
            if (compLines_[k].empty()) return Check::Dead;
        if (comps > 1) {
            // Each line's path lies in one region, so regions need distinct lines.
            std::vector<int> lineOf(comps, -1);
            std::vector<int> compOf(lines_.size(), -1);
            std::vector<char> seen(lines_.size());
            for (int k = 0; k < comps; ++k) {
                // Cleared for each region, because lines visited in one attempt may be needed
                // again in the next.
                std::fill(seen.begin(), seen.end(), 0);
                if (!Augment(k, lineOf, compOf, seen)) return Check::Dead;
            }
        }

        // More than the four options a head can have, so the first open head is taken whatever
        // bestDist_ still holds from an earlier call.
        bestCount_ = 5;
        for (int l = 0; l < static_cast<int>(lines_.size()); ++l) {
            if (lines_[l].closed) continue;
            for (int s = 0; s < 2; ++s) {
                const int h = lines_[l].head[s];
                const int other = lines_[l].head[1 - s];
                int opts[4];
                int count = 0;
                for (int d : dirs_) {
                    const int n = h + d;
                    // Stricter than in Propagate: an empty neighbour counts only if its region
                    // also reaches the line's other head, so a head with two empty neighbours may
                    // still be forced.
                    if (n == other || (own_[n] == kEmpty && cand_[l].Has(comp_[n])))
                        opts[count++] = n;
                }
                if (count == 0) return Check::Dead;
                if (count == 1) {
                    Step(l, s, opts[0]);
                    return Check::Forced;
                }
                int dist = 0;  // free cells around the head: fewer is more constrained
                // The 3x3 square around the head, used only to break ties between heads with
                // equally many options.
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc)
                        dist += own_[h + dr * width_ + dc] == kEmpty;
                if (count < bestCount_ || (count == bestCount_ && dist < bestDist_)) {
                    bestDist_ = dist;
                    bestCount_ = count;
                    bestLine_ = l;
                    bestSide_ = s;
                    std::copy(opts, opts + count, bestOpts_);
                }
            }
        }
        // The two-ways test of Propagate again, but a head counts only when its line can use the
        // region of this cell.
        for (int c : open_) {
            if (own_[c] != kEmpty) continue;
            int count = 0;
            int head1 = -1;
            int head2 = -1;
            for (int d : dirs_) {
                const int n = c + d;
                if (own_[n] == kEmpty) {
                    ++count;
                } else if (headAt_[n] >= 0 && cand_[headAt_[n] / 2].Has(comp_[c])) {
                    ++count;
                    (head1 < 0 ? head1 : head2) = headAt_[n];
                }
            }
            if (count < 2) return Check::Dead;
            if (count == 2 && head1 >= 0) {
                if (head2 >= 0 && head1 / 2 != head2 / 2) return Check::Dead;
                Step(head1 / 2, head1 % 2, c);
                return Check::Forced;
            }
        }
        return Check::Settled;
    }

    // Runs the cheap rules to their end before each region pass. On false the steps already made
    // stay on the trail, for Explore to undo.
    bool Settle() {
        for (;;) {
            if (!Propagate()) return false;
            switch (Regions()) {
                case Check::Dead:
                    return false;
                case Check::Settled:
                    return true;
                case Check::Forced:
                    // Leaves only the switch; the loop goes round to Propagate with the new step
                    // in place.
                    break;
            }
        }
    }

    void Record() {
        std::vector<Path> paths;
        for (const LineState& line : lines_) {
            Path first;
            // Walks from head 0 back to its end point, is reversed, then goes on from head 1 to
            // the other end. With ends A and D and heads B and C, this gives B A, then A B, then A
            // B C D.
            for (int i = line.head[0]; i >= 0; i = (i == line.end[0] ? -1 : from_[i]))
                first.push_back(CellAt(i));
            std::reverse(first.begin(), first.end());
            for (int i = line.head[1]; i >= 0; i = (i == line.end[1] ? -1 : from_[i]))
                first.push_back(CellAt(i));
            paths.push_back(std::move(first));
        }
        solutions_.push_back(std::move(paths));
    }

    bool Done() const {
        // A solution limit below 1 is taken as 1.
        return undecided_ || outOfTime_ ||
               static_cast<int>(solutions_.size()) >= std::max(1, options_.solutionLimit);
    }

    // Leaves the grid as it found it: on return, the deductions and branches made here are undone.
    // Solutions stay in solutions_, and the flags tell callers to stop.
    void Explore() {
        const size_t mark = trail_.size();
        if (Settle()) {
            if (active_ == 0) {
                // Closed lines make a solution only when they cover the whole board.
                if (empty_ == 0) Record();
            } else {
                // Copied because the recursive call runs Regions again and overwrites the best
                // fields.
                const int l = bestLine_;
                const int s = bestSide_;
                const int count = bestCount_;
                int opts[4];
                std::copy(bestOpts_, bestOpts_ + count, opts);
                for (int k = 0; k < count && !Done(); ++k) {
                    // Checked before the branch is counted, so nodes_ never passes the limit: with
                    // a limit of 1000, the attempt at branch 1001 stops the search. A limit of 0
                    // means none.
                    if (options_.nodeLimit && nodes_ >= options_.nodeLimit) {
                        undecided_ = true;
                        break;
                    }
                    if (deadline_.Passed()) {
                        outOfTime_ = true;
                        break;
                    }
                    ++nodes_;
                    const size_t branch = trail_.size();
                    Step(l, s, opts[k]);
                    Explore();
                    // The inner call has undone its own moves, so this takes back just the
                    // branching step.
                    Undo(branch);
                }
            }
        }
        Undo(mark);
    }

    SolveOptions options_;
    // Held by reference, so the deadline must outlive the search.
    const Deadline& deadline_;
    int rows_;
    int cols_;
    int width_;
    // Index offsets up, right, down and left; their order is also the order in which a branch
    // tries its options.
    int dirs_[4] = {};
    bool valid_ = true;
    std::vector<std::int16_t> own_;
    std::vector<int> headAt_;
    std::vector<int> from_;
    std::vector<int> comp_;
    // The board's open cells in row order, fixed after construction; cells now covered by lines
    // stay in it, so loops over it test own_.
    std::vector<int> open_;
    std::vector<int> queue_;
    std::vector<LineState> lines_;
    std::vector<Candidates> cand_;
    std::vector<std::vector<int>> compLines_;
    std::vector<Change> trail_;
    // Open cells not yet covered, and lines not yet closed; Step and Undo keep both in step with
    // the grid.
    int empty_ = 0;
    int active_ = 0;
    int bestLine_ = 0;
    int bestSide_ = 0;
    int bestCount_ = 0;
    int bestDist_ = 0;
    int bestOpts_[4] = {};
    std::uint64_t nodes_ = 0;
    std::uint64_t moves_ = 0;
    bool undecided_ = false;
    bool outOfTime_ = false;
    std::vector<std::vector<Path>> solutions_;
};

}  // namespace

// A search budget of 0 puts no limit on branches. Two solutions found before the budget ran out
// already settle the answer, so the SAT solver is not asked then.
SolveResult SolveVersion1(const Puzzle& puzzle, std::uint64_t searchBudget, int conflictLimit) {
    const Deadline none(std::chrono::milliseconds(0));
    SolveOptions options;
    options.nodeLimit = searchBudget;
    SolveResult result = Search(puzzle, options, none).Run();
    if (result.verdict != Verdict::Undecided) return result;
    // The proof starts afresh from the puzzle and its verdict replaces that of the search, while
    // the search's counts are carried over. It can be undecided too, once conflictLimit is
    // reached.
    SolveResult proof = SolveWithSat(puzzle, options.solutionLimit, conflictLimit, none);
    proof.nodes = result.nodes;
    proof.deductions = result.deductions;
    return proof;
}

}  // namespace Hollowpine::Linkwell::Levels
