#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Hollowpine {

// One text asset: its name (for messages) and its whole content.
struct TextResource {
    std::string name;
    std::string text;
};

// Every translation sheet (file ending in ".csv", any letter case) directly inside folder, in
// name order, so that loading gives the same result on every machine. Other files, such as a
// README, are left out. Throws std::filesystem::filesystem_error when the folder or a sheet
// cannot be read.
std::vector<TextResource> ReadSheetFiles(const std::filesystem::path& folder);

}  // namespace Hollowpine
