#pragma once
// Proof of a level's answer with the CaDiCaL SAT solver, for boards where searching by hand
// takes too many guesses.

#include "solver/Solver.h"

namespace Hollowpine::Linkwell::Levels {

// conflictLimit > 0 bounds each call of the SAT solver; past it the answer is Undecided.
SolveResult SolveWithSat(const Puzzle& puzzle, int solutionLimit, int conflictLimit);

}  // namespace Hollowpine::Linkwell::Levels
