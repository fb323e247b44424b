#pragma once
// Seeded level generation: a board shape, a random cover of its open cells by paths, and a
// uniqueness proof by the solver. One candidate per (seed, attempt number), so that batches can
// be spread over threads and still come out the same.

#include <cstdint>
#include <string>
#include <vector>

#include "solver/Level.h"
#include "solver/Solver.h"

namespace Hollowpine::Linkwell::Levels {

struct Span {
    int min = 0;
    int max = 0;
};

// Branches a version 2 proof may take by default: the hardest proofs worth waiting for while
// still making levels by the dozen every second. Version 3 checks regions less often, so some
// proofs take it more branches, and with a higher limit it wastes fewer candidates.
inline constexpr std::uint64_t kVersion2NodeLimit = 4000;
inline constexpr std::uint64_t kVersion3NodeLimit = 6000;

struct GeneratorParams {
    int rows = 5;
    int cols = 5;
    Span lines{4, 6};
    // Extra cells taken out of the board at random: blocks inside, holes bitten from the edge.
    Span blocks{0, 0};
    Span holes{0, 0};
    // Optional fixed shape, one text row per board row: '.' open, '#' block, '_' hole.
    std::vector<std::string> mask;
    // How candidates are proven unique. Version 1, which made the first packs of the catalogue
    // and must go on making them byte for byte: a search of at most `nodeLimit` guesses (500
    // when 0), then the SAT solver with `conflictLimit` conflicts per call. Version 2: the
    // solver's search alone, with at most `nodeLimit` branches (kVersion2NodeLimit when 0); it
    // made the Jumbo packs and makes the daily puzzle, and must go on making them. Version 3:
    // as version 2, with the search's latest tuning (SearchTuning::Latest), which changes its
    // branch counts and so the levels it makes (kVersion3NodeLimit when 0); it follows the
    // search as that gets faster, so its levels for a seed are not pinned.
    // Past the limits a candidate is dropped as too hard to prove.
    int version = 3;
    std::uint64_t nodeLimit = 0;
    int conflictLimit = 20000;
};

// Why a candidate was kept or dropped.
enum class Outcome { Accepted, NoShape, NoCover, NotUnique, TooHard, Duplicate };

const char* OutcomeName(Outcome outcome);

struct Candidate {
    Outcome outcome = Outcome::NoCover;
    Level level;  // id left empty; set by whoever numbers the level
    std::uint64_t nodes = 0;
    int difficulty = 0;
    std::string key;  // SymmetryKey of the level
};

// Checks the parameters; empty when they are usable, else the reason.
std::string ParamsProblem(const GeneratorParams& params);

Candidate GenerateCandidate(const GeneratorParams& params, std::uint64_t seed,
                            std::uint64_t attempt);

// Difficulty from the solver's effort, the number of lines and their lengths; higher is harder.
int DifficultyScore(const Level& level, const SolveResult& proof);

// Equal for two levels that are the same up to rotation, reflection and the order of lines.
std::string SymmetryKey(const Level& level);

}  // namespace Hollowpine::Linkwell::Levels
