#pragma once
// Where the pictures a player keeps go. On a desktop: XDG_PICTURES_DIR from the environment, else
// the one the desktop's user-dirs.dirs names (in XDG_CONFIG_HOME or ~/.config), else ~/Pictures;
// on the web, and wherever no home folder is known, a "Pictures" folder in the game's data folder
// (the browser's storage on the web). Only absolute folders are taken.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Linkwell {

/// The folder from the environment's values (none given: the process's own environment).
std::string PicturesFolder();

/// The folder named by a user-dirs.dirs text for a home folder, or nothing.
std::optional<std::string> PicturesFolderInUserDirs(const std::string& text,
                                                    const std::string& home);

/// Writes a picture into the pictures folder, creating the folder when missing, and returns its
/// path. A name with anything but letters, digits, '-', '_' and '.', or starting with '.', is
/// refused.
std::optional<std::string> SavePicture(const std::string& fileName,
                                       const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace Linkwell
