#pragma once
// The exact search of the solver: links between neighbouring cells decided one at a time, with
// deductions in between (see PathSearch.cpp).

#include <cstddef>
#include <cstdint>

#include "Deadline.h"
#include "solver/Solver.h"

namespace Hollowpine::Linkwell::Levels {

// The most lines the search handles: two end points each fill the largest board.
inline constexpr int kMaxLineWords = 8;
inline constexpr std::size_t kMaxSearchLines = 64 * kMaxLineWords;

// Counts solutions up to `solutionLimit` (at least 1). Past `nodeLimit` branches (0: none) or
// the deadline the answer is Undecided. The grid must be rectangular (the caller checks).
// `hint`: paths whose links are tried first (see SolveOptions::hint); ignored where they do
// not fit the board.
SolveResult SearchSolve(const Puzzle& puzzle, std::uint64_t nodeLimit, int solutionLimit,
                        const Deadline& deadline, const std::vector<Path>& hint = {},
                        SearchTuning tuning = SearchTuning::Latest, int threads = 1);

}  // namespace Hollowpine::Linkwell::Levels
