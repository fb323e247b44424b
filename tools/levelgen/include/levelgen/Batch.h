#pragma once
// Many levels from one seed, spread over threads. Candidates are numbered and taken in number
// order whatever thread made them, so the levels depend on the seed only, never on the number of
// threads.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "solver/Generator.h"

namespace Hollowpine::Linkwell::LevelGen {

struct BatchProgress {
    int accepted = 0;
    int wanted = 0;
    std::uint64_t attempts = 0;
    double seconds = 0;
};

struct BatchOptions {
    int count = 1;
    std::uint64_t seed = 1;
    int threads = 0;  // 0: every core
    // Give up after this many candidates (0: 20000 per wanted level).
    std::uint64_t maxAttempts = 0;
    std::function<void(const BatchProgress&)> progress;
};

struct BatchResult {
    // Accepted levels, easiest first (ties keep the order in which they were made).
    std::vector<Levels::Candidate> levels;
    std::uint64_t attempts = 0;
    std::map<Levels::Outcome, std::uint64_t> outcomes;
    double seconds = 0;
    bool complete = false;  // false when maxAttempts ran out first
};

// `seen` holds the symmetry keys of levels made before (other packs); a candidate equal to one
// of them, or to an earlier one of this batch, is dropped. The new keys are added.
BatchResult GenerateBatch(const Levels::GeneratorParams& params, const BatchOptions& options,
                          std::set<std::string>& seen);

int DefaultThreads();

}  // namespace Hollowpine::Linkwell::LevelGen
