#pragma once
// The proof the first packs of the catalogue were made with (generator version 1): a search
// that hands a level to the SAT solver after a fixed number of guesses. Kept unchanged so that
// `levelgen build` makes those packs again byte for byte: which candidate counts as too hard,
// which second solution guides a repair and the effort that orders a pack all come from it.

#include <cstdint>

#include "solver/Solver.h"

namespace Hollowpine::Linkwell::Levels {

// Unique, Multiple or NoSolution as Solve gives them; Undecided when the search took
// `searchBudget` guesses and the SAT solver then `conflictLimit` conflicts. No time limit.
SolveResult SolveVersion1(const Puzzle& puzzle, std::uint64_t searchBudget, int conflictLimit);

}  // namespace Hollowpine::Linkwell::Levels
