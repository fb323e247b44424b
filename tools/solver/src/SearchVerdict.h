#pragma once
// The answer of a search from what it found and why it stopped: two solutions prove more than
// one whatever stopped it; otherwise a search cut short proves nothing.

#include "solver/Solver.h"

namespace Hollowpine::Linkwell::Levels {

inline void SetSearchVerdict(SolveResult& result, bool undecided, bool outOfTime) {
    result.outOfTime = outOfTime && result.solutions.size() < 2;
    if (result.solutions.size() >= 2)
        result.verdict = Verdict::Multiple;
    else if (undecided || outOfTime)
        result.verdict = Verdict::Undecided;
    else
        result.verdict = result.solutions.empty() ? Verdict::NoSolution : Verdict::Unique;
}

}  // namespace Hollowpine::Linkwell::Levels
