// The web build has no SAT solver (nothing of the host links into WebAssembly): a proof that
// would need it is left undecided, so the search's own answer, or "too hard", stands. The game
// makes its boards with the search alone (generator version 2), which never gets here.

#include "../SatSolve.h"

namespace Hollowpine::Linkwell::Levels {

SolveResult SolveWithSat(const Puzzle&, int, int, const Deadline&) {
    SolveResult result;
    result.verdict = Verdict::Undecided;
    return result;
}

}  // namespace Hollowpine::Linkwell::Levels
