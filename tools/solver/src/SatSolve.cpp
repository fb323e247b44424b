#include "SatSolve.h"

#include <cadical.hpp>

namespace Hollowpine::Linkwell::Levels {

namespace {

// Stops a call of the SAT solver once the deadline has passed; the solver asks every few steps.
class DeadlineTerminator : public CaDiCaL::Terminator {
public:
    explicit DeadlineTerminator(const Deadline& deadline) : deadline_(deadline) {}
    bool terminate() override { return deadline_.Passed(); }

private:
    const Deadline& deadline_;
};

}  // namespace

// The puzzle as clauses over "edge between two neighbouring open cells is part of a path" and
// "cell has line colour k":
//  - an end point has one path edge and its line's colour, no other;
//  - any other open cell has exactly two path edges;
//  - an edge joins cells of the same colour;
//  - no four edges close a 2x2 square.
// Every model is a set of paths between end points of the same line, plus perhaps closed loops
// of path cells. A model with a loop is ruled out by a clause against that loop and the solver
// asked again; a model without one is a solution, and a clause against it asks for the next.
SolveResult SolveWithSat(const Puzzle& puzzle, int solutionLimit, int conflictLimit,
                         const Deadline& deadline) {
    SolveResult result;
    const int rows = puzzle.rows;
    const int cols = puzzle.cols;
    const int lineCount = static_cast<int>(puzzle.ends.size());
    auto open = [&](int r, int c) {
        return r >= 0 && r < rows && c >= 0 && c < cols && puzzle.cells[r][c] == kOpen;
    };
    std::vector<int> endOf(rows * cols, -1);
    for (int l = 0; l < lineCount; ++l)
        for (const Cell& e : puzzle.ends[l]) {
            if (!open(e.row, e.col) || endOf[e.row * cols + e.col] >= 0) return result;
            endOf[e.row * cols + e.col] = l;
        }

    struct Edge {
        int a;
        int b;
    };
    std::vector<Edge> edges;
    std::vector<std::vector<int>> incident(rows * cols);
    std::vector<int> rightEdge(rows * cols, 0);
    std::vector<int> downEdge(rows * cols, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (!open(r, c)) continue;
            const int v = r * cols + c;
            if (open(r, c + 1)) {
                edges.push_back({v, v + 1});
                rightEdge[v] = static_cast<int>(edges.size());
            }
            if (open(r + 1, c)) {
                edges.push_back({v, v + cols});
                downEdge[v] = static_cast<int>(edges.size());
            }
        }
    for (size_t e = 0; e < edges.size(); ++e) {
        incident[edges[e].a].push_back(static_cast<int>(e) + 1);
        incident[edges[e].b].push_back(static_cast<int>(e) + 1);
    }
    const int edgeVars = static_cast<int>(edges.size());
    auto colour = [&](int v, int k) { return edgeVars + 1 + v * lineCount + k; };

    DeadlineTerminator terminator(deadline);  // outlives the solver that holds it
    CaDiCaL::Solver sat;
    sat.set("quiet", 1);
    if (deadline.Limited()) sat.connect_terminator(&terminator);
    auto clause = [&](std::initializer_list<int> lits) {
        for (int lit : lits)
            sat.add(lit);
        sat.add(0);
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (!open(r, c)) continue;
            const int v = r * cols + c;
            const auto& inc = incident[v];
            const int n = static_cast<int>(inc.size());
            const int degree = endOf[v] >= 0 ? 1 : 2;
            if (n < degree) {
                clause({});
                continue;
            }
            // At least `degree`: every n - degree + 1 of the edges hold a path edge.
            // At most `degree`: every degree + 1 of them hold a non-edge.
            for (int mask = 0; mask < (1 << n); ++mask) {
                const int bits = __builtin_popcount(static_cast<unsigned>(mask));
                if (bits == n - degree + 1) {
                    for (int i = 0; i < n; ++i)
                        if (mask >> i & 1) sat.add(inc[i]);
                    sat.add(0);
                }
                if (bits == degree + 1) {
                    for (int i = 0; i < n; ++i)
                        if (mask >> i & 1) sat.add(-inc[i]);
                    sat.add(0);
                }
            }
            if (endOf[v] >= 0) {
                for (int k = 0; k < lineCount; ++k)
                    clause({k == endOf[v] ? colour(v, k) : -colour(v, k)});
            } else {
                // Redundant but a great help to the solver: one colour per cell, and a cell of
                // colour k has at least two neighbours of colour k.
                for (int k = 0; k < lineCount; ++k)
                    sat.add(colour(v, k));
                sat.add(0);
                // (One colour at most follows from the edges anyway; spelled out only while it
                // stays small.)
                if (lineCount <= 32)
                    for (int k = 0; k < lineCount; ++k)
                        for (int j = k + 1; j < lineCount; ++j)
                            clause({-colour(v, k), -colour(v, j)});
            }
            {
                std::vector<int> nbs;
                for (int e : inc)
                    nbs.push_back(edges[e - 1].a == v ? edges[e - 1].b : edges[e - 1].a);
                for (int k = 0; k < lineCount; ++k)
                    for (int mask = 0; mask < (1 << n); ++mask) {
                        if (__builtin_popcount(static_cast<unsigned>(mask)) != n - degree + 1)
                            continue;
                        sat.add(-colour(v, k));
                        for (int i = 0; i < n; ++i)
                            if (mask >> i & 1) sat.add(colour(nbs[i], k));
                        sat.add(0);
                    }
            }
            // No 2x2 loop with this cell at its top left.
            if (rightEdge[v] && downEdge[v] && downEdge[v + 1] && rightEdge[v + cols])
                clause({-rightEdge[v], -downEdge[v], -downEdge[v + 1], -rightEdge[v + cols]});
        }
    for (int e = 0; e < edgeVars; ++e)
        for (int k = 0; k < lineCount; ++k) {
            clause({-(e + 1), -colour(edges[e].a, k), colour(edges[e].b, k)});
            clause({-(e + 1), colour(edges[e].a, k), -colour(edges[e].b, k)});
        }

    std::vector<char> on(edgeVars + 1);
    std::vector<char> seen(rows * cols);
    while (static_cast<int>(result.solutions.size()) < std::max(1, solutionLimit)) {
        // Checked between calls too: many short calls must stop as well as one long one.
        int answer = 0;
        if (!deadline.Passed()) {
            ++result.satCalls;
            if (conflictLimit > 0) sat.limit("conflicts", conflictLimit);
            answer = sat.solve();
        }
        if (answer == 0) {
            result.solutions.resize(std::min<size_t>(result.solutions.size(), 1));
            result.verdict = Verdict::Undecided;
            result.outOfTime = deadline.Passed();
            return result;
        }
        if (answer != 10) break;
        for (int e = 1; e <= edgeVars; ++e)
            on[e] = sat.val(e) > 0;
        std::fill(seen.begin(), seen.end(), 0);
        std::vector<Path> paths;
        for (int l = 0; l < lineCount; ++l) {
            Path path;
            int v = puzzle.ends[l][0].row * cols + puzzle.ends[l][0].col;
            int cameBy = 0;
            for (;;) {
                seen[v] = 1;
                path.push_back({v / cols, v % cols});
                int next = 0;
                for (int e : incident[v])
                    if (on[e] && e != cameBy) next = e;
                if (next == 0) break;
                v = edges[next - 1].a == v ? edges[next - 1].b : edges[next - 1].a;
                cameBy = next;
            }
            paths.push_back(std::move(path));
        }
        // Any open cell not on a path sits on a loop: forbid that loop and ask again.
        bool loop = false;
        for (int v = 0; v < rows * cols; ++v) {
            if (!open(v / cols, v % cols) || seen[v]) continue;
            loop = true;
            int u = v;
            int cameBy = 0;
            do {
                seen[u] = 1;
                int next = 0;
                for (int e : incident[u])
                    if (on[e] && e != cameBy) next = e;
                sat.add(-next);
                u = edges[next - 1].a == u ? edges[next - 1].b : edges[next - 1].a;
                cameBy = next;
            } while (u != v);
            sat.add(0);
        }
        if (loop) continue;
        result.solutions.push_back(std::move(paths));
        for (int e = 1; e <= edgeVars; ++e)
            if (on[e]) sat.add(-e);
        sat.add(0);
    }
    result.verdict = result.solutions.empty()       ? Verdict::NoSolution
                     : result.solutions.size() == 1 ? Verdict::Unique
                                                    : Verdict::Multiple;
    return result;
}

}  // namespace Hollowpine::Linkwell::Levels
