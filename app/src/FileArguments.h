#pragma once
// Files and folders named on the command line, checked before the game starts, so that a wrong
// name stops the run with one line that names it (and a non-zero exit) instead of a silent empty
// board, a hang or a crash: a missing file, a folder where a file belongs, a device or pipe, a file
// that cannot be read or is too large, a level file that is not a level.

#include <cstddef>
#include <optional>
#include <string>

#include "CommandLine.h"

namespace Linkwell {

/// Far more than any input script or level needs; a file larger than this was named by mistake.
constexpr std::size_t kMaxScriptBytes = 4u << 20;
constexpr std::size_t kMaxLevelFileBytes = 1u << 20;

/// The whole of a regular file of at most `maxBytes`. `what` names it in the message ("script").
/// On failure returns nothing and sets `error` to "cannot read the <what> <path>: <why>".
std::optional<std::string> ReadFileArgument(const std::string& path, const std::string& what,
                                            std::size_t maxBytes, std::string& error);

/// Checks the command line's files and folders: the level file is a playable level, the data and
/// assets folders are folders (the data folder is created when missing), a screenshot does not
/// name a folder. On failure returns false with one line in `error`.
bool CheckFileArguments(const CommandLine& commandLine, std::string& error);

}  // namespace Linkwell
