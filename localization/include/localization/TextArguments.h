#pragma once
// Translated texts carry numbered places for values ("Solved in {0} moves{1}"): every
// translation keeps them, in whatever order its language puts them.

#include <string>
#include <vector>

namespace Hollowpine {

/// The text with every "{i}" replaced by args[i]; places without a value stay as they are, and a
/// value is never searched for places itself.
std::string WithArguments(std::string text, const std::vector<std::string>& args);

}  // namespace Hollowpine
