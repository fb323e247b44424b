#pragma once

#include <string>
#include <vector>

namespace Hollowpine {

// A translated text with numbered places ("Collect {0} stars", "Solved in {0} moves{1}"): each
// "{n}" is replaced by argument n. A place without an argument stays as it is, so a translation
// that lost an argument shows the place rather than nothing; an argument's own text is never
// searched for places.
std::string FormatText(const std::string& format, const std::vector<std::string>& arguments);

}  // namespace Hollowpine
