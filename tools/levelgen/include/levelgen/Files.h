#pragma once
// File helpers of the level tools.

#include <filesystem>
#include <string>
#include <vector>

namespace Hollowpine::Linkwell::LevelGen {

// Writes the whole file under a temporary name beside it, then renames it into place, so an
// interrupted run never leaves half a file. Creates missing folders. False (with `error`) on
// failure, leaving any earlier file as it was.
bool WriteFileAtomic(const std::filesystem::path& file, const std::string& content,
                     std::string& error);

bool ReadFile(const std::filesystem::path& file, std::string& content);

// Every level file (*.txt) named by `paths`: files as given, folders searched recursively.
// Sorted, numbers in names compared by value (2.txt before 10.txt). Paths that do not exist
// are returned in `missing`.
std::vector<std::filesystem::path> FindLevelFiles(const std::vector<std::filesystem::path>& paths,
                                                  std::vector<std::filesystem::path>& missing);

// Orders "2.txt" before "10.txt": runs of digits compare by value.
bool NaturalLess(const std::string& a, const std::string& b);

}  // namespace Hollowpine::Linkwell::LevelGen
