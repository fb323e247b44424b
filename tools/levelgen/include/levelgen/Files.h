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

// Something wrong with one file or folder, said in a few words.
struct Problem {
    std::filesystem::path file;
    std::string message;
};

// Every level file (*.txt) named by `paths`: files as given, folders searched recursively
// (links to folders are not followed). Each folder's files are sorted, numbers in names compared
// by value (2.txt before 10.txt). Every entry that could not be looked at is a problem: a path
// that does not exist, a folder that cannot be read (or read to its end), a level file name that
// leads to no readable file (a broken link, a link that loops).
std::vector<std::filesystem::path> FindLevelFiles(const std::vector<std::filesystem::path>& paths,
                                                  std::vector<Problem>& problems);

// Orders "2.txt" before "10.txt": runs of digits compare by value.
bool NaturalLess(const std::string& a, const std::string& b);

}  // namespace Hollowpine::Linkwell::LevelGen
