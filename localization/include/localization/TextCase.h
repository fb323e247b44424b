#pragma once

#include <string>
#include <string_view>

namespace Hollowpine {

// Word capitalisation of a UTF-8 text: the text is split at every single blank (U+0020); a
// piece of fewer than 2 characters (code points) is upper-cased whole, a longer one gets its
// first character upper-cased and the rest lower-cased; the pieces are joined again with single
// blanks, so runs of blanks stay as they were. Letter case follows the rules of the ICU locale
// (for example "tr" upper-cases i to İ; Greek final sigma is kept).
std::string CapitalizeWords(std::string_view text, const std::string& locale);

// The ICU name of the process's default locale, which ICU takes from the environment.
std::string DefaultCultureLocale();

}  // namespace Hollowpine
