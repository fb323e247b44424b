#pragma once
// Exact solver under the game's completion rule: a solution is any set of paths, one per line,
// that joins each line's two end points through open cells, shares no cell and covers every
// open cell. A path may run alongside itself. Two solutions differ when any line's path differs.

#include <chrono>
#include <cstdint>
#include <vector>

#include "solver/Level.h"

namespace Hollowpine::Linkwell::Levels {

enum class Verdict {
    NoSolution,
    Unique,
    Multiple,
    Undecided,  // a node, conflict or time limit was reached before the answer was known
};

const char* VerdictName(Verdict verdict);

enum class Method {
    Auto,    // search first; hand over to the SAT solver when the search takes too long
    Search,  // depth-first search with deductions only
    Sat,     // the SAT solver only
};

// How the search spends its branches. Both give the same answers; branch counts differ.
enum class SearchTuning {
    // As generator version 2's levels were proven (their branch counts): region, balance and
    // crossing checks at every level of the search tree, the sweep orders taking equal turns.
    Version2,
    // Faster: the checks, which rule out a branch in about one check in ten and seldom deduce
    // anything, at every third level, after a look-up among the states proven dead; and more
    // of the branches for the sweep order that meets the most end points early.
    Latest,
};

struct SolveOptions {
    Method method = Method::Auto;
    // Search: stop after this many branches (0: no limit); the answer is then Undecided.
    std::uint64_t nodeLimit = 0;
    // Auto: branches the search may take before the SAT solver takes over.
    std::uint64_t searchBudget = 1000000;
    // SAT solver: conflicts allowed per call (0: no limit); past it the answer is Undecided.
    int conflictLimit = 0;
    // Stop once this many solutions are found (at least 1). With 2, a unique answer is proven.
    int solutionLimit = 2;
    // Wall-clock time for the whole answer, search and SAT solver together (0: no limit); past
    // it the answer is Undecided. Only a run with no time limit is repeatable on every machine.
    std::chrono::milliseconds timeLimit{0};
    // Search: a solution the caller already knows (a level's stored paths, one per line), or
    // none. Its links are tried first, so it is found at once and the search goes on to the
    // solutions nearest to it; the answer is the same with or without it.
    std::vector<Path> hint;
    // Search: how it spends its branches. Branch counts, and so answers cut short by
    // `nodeLimit`, depend on it; a decided answer does not.
    SearchTuning tuning = SearchTuning::Latest;
    // Search: threads that search side by side, each in its own sweep orders (at most 8 are
    // used). The first to know the answer stops the others: the verdict is the same as on one,
    // and it comes sooner on a hard board. With more than one, which two solutions a board with
    // more than one shows, and the branch count, may differ between runs.
    int threads = 1;
};

struct SolveResult {
    Verdict verdict = Verdict::NoSolution;
    // The solutions found, in search order: one for Unique, two for Multiple. Each holds one
    // path per line, from the line's first end point to its second.
    std::vector<std::vector<Path>> solutions;
    // Search effort: branches taken (guesses), and cells filled by deduction along the way.
    std::uint64_t nodes = 0;
    std::uint64_t deductions = 0;
    // Calls of the SAT solver (0 when the search alone decided).
    std::uint64_t satCalls = 0;
    // Undecided because the time limit ran out.
    bool outOfTime = false;
};

// Deterministic without a time limit on one thread: the same puzzle gives the same verdict,
// solutions and effort.
SolveResult Solve(const Puzzle& puzzle, const SolveOptions& options = {});

}  // namespace Hollowpine::Linkwell::Levels
