#pragma once
// The scene the command line asks for, the same on every backend: the managers and services,
// then the board of a level file (--board) or the gallery with the game (and the level of
// --level), and a native dialog (--dialog).

#include <string>

namespace Linkwell {

struct CommandLine;

/// False, with `error` naming the problem, when the chosen level is not in the catalogue.
bool BuildSceneOf(const CommandLine& commandLine, std::string& error);

}  // namespace Linkwell
