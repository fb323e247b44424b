#pragma once
// Proof of a level's answer with the CaDiCaL SAT solver, for boards where searching by hand
// takes too many guesses.

#include "Deadline.h"
#include "solver/Solver.h"

namespace Hollowpine::Linkwell::Levels {

// conflictLimit > 0 bounds each call of the SAT solver, and the deadline (when set) the whole
// proof; past either the answer is Undecided.
SolveResult SolveWithSat(const Puzzle& puzzle, int solutionLimit, int conflictLimit,
                         const Deadline& deadline);

}  // namespace Hollowpine::Linkwell::Levels
