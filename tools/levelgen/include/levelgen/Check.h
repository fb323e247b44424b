#pragma once
// Checks shipped level files: format, solution paths joining and covering, a unique solution,
// and ids unique across all files.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "levelgen/Files.h"

namespace Hollowpine::Linkwell::LevelGen {

// How long `solve` and `check` give the solver per level unless told otherwise: the hardest
// shipped level takes under a second, an impossible 16 x 16 board keeps it busy for minutes.
inline constexpr std::chrono::seconds kDefaultTimeLimit{10};

// What a level without an answer within its time limit says.
std::string OutOfTimeMessage(std::chrono::milliseconds timeLimit);

// Problems in file order, then in the order found. `progress` (if set) is called from the
// calling thread with the number of files done. Each level's solver run gets `timeLimit`
// (0: none); a level still undecided then is a problem.
std::vector<Problem> CheckLevelFiles(
    const std::vector<std::filesystem::path>& files, int threads,
    const std::function<void(size_t done, size_t total)>& progress = {},
    std::chrono::milliseconds timeLimit = kDefaultTimeLimit);

}  // namespace Hollowpine::Linkwell::LevelGen
