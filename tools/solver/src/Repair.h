#pragma once
// Repairs of a generated level that has more than one solution: cutting a line where another
// solution leaves it, and (generator versions 2 and 3) finding other solutions cheaply in small
// windows of the board.

#include <vector>

#include "solver/Level.h"
#include "solver/Random.h"
#include "solver/Solver.h"

namespace Hollowpine::Linkwell::Levels {

// Cuts one of the level's lines in two (each part keeps at least three cells), at a link that
// `other` does not use: the new end points rule that solution out. With `other` null the cut
// may fall anywhere. False when no line can be cut so. Lines stay sorted by first cell.
bool CutLine(Level& level, const std::vector<Path>* other, Random& rng);

// Another solution of the whole level that differs from its paths only inside the square of
// `size` cells with top left corner (top, left): everything outside stays, each stretch of a
// path inside the square keeps its two ends and may take another way between them. True (with
// `other` set) when there is one.
// `tuning`: how the window's search spends its branches (see SolveOptions::tuning).
bool WindowAlternative(const Level& level, int top, int left, int size, std::vector<Path>& other,
                       SearchTuning tuning = SearchTuning::Latest);

// Sweeps windows over the board and cuts lines until no window holds another solution or the
// level has `maxLines` lines. False when it still has a local alternative at that point.
bool RepairWindows(Level& level, int maxLines, Random& rng,
                   SearchTuning tuning = SearchTuning::Latest);

}  // namespace Hollowpine::Linkwell::Levels
