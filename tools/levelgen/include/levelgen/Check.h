#pragma once
// Checks shipped level files: format, solution paths joining and covering, a unique solution,
// and ids unique across all files.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Hollowpine::Linkwell::LevelGen {

struct Problem {
    std::filesystem::path file;
    std::string message;
};

// Problems in file order, then in the order found. `progress` (if set) is called from the
// calling thread with the number of files done.
std::vector<Problem> CheckLevelFiles(
    const std::vector<std::filesystem::path>& files, int threads,
    const std::function<void(size_t done, size_t total)>& progress = {});

}  // namespace Hollowpine::Linkwell::LevelGen
