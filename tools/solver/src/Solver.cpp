/*
 * Checks that a puzzle's grid is well formed, then picks who decides it: the SAT solver alone, the
 * path search alone, or the search first with SAT as its fallback.
 */
#include "solver/Solver.h"

#include <cstdint>

#include "PathSearch.h"
#include "SatSolve.h"

namespace Hollowpine::Linkwell::Levels {

const char* VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::NoSolution:
            return "no solution";
        case Verdict::Unique:
            return "unique";
        case Verdict::Multiple:
            return "more than one solution";
        case Verdict::Undecided:
            return "undecided";
    }
    return "?";
}

SolveResult Solve(const Puzzle& puzzle, const SolveOptions& options) {
    if (puzzle.rows < 1 || puzzle.cols < 1 || static_cast<int>(puzzle.cells.size()) != puzzle.rows)
        return {};
    for (const auto& row : puzzle.cells)
        if (static_cast<int>(row.size()) != puzzle.cols) return {};
    // Built once and passed to both solvers, so a fallback proof gets only the time the search
    // left over.
    const Deadline deadline(options.timeLimit);
    // (More lines than the search holds means end points sharing cells: SAT says so at once.)
    if (options.method == Method::Sat || puzzle.ends.size() > kMaxSearchLines)
        return SolveWithSat(puzzle, options.solutionLimit, options.conflictLimit, deadline);
    // In Auto the budget marks when to hand over to SAT; otherwise running out of nodes is final.
    const std::uint64_t nodeLimit =
        options.method == Method::Auto ? options.searchBudget : options.nodeLimit;
    SolveResult result = SearchSolve(puzzle, nodeLimit, options.solutionLimit, deadline,
                                     options.hint, options.tuning, options.threads);
    // With the shared deadline already spent, a proof could not run, so the search's undecided
    // result stands.
    if (options.method == Method::Auto && result.verdict == Verdict::Undecided &&
        !result.outOfTime) {
        SolveResult proof =
            SolveWithSat(puzzle, options.solutionLimit, options.conflictLimit, deadline);
        // Callers still see the search's effort after SAT settles the verdict.
        proof.nodes = result.nodes;
        proof.deductions = result.deductions;
        return proof;
    }
    return result;
}

}  // namespace Hollowpine::Linkwell::Levels
