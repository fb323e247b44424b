/*
 * Fills numbered placeholders in one left-to-right pass, so braces that arrive inside an argument
 * are copied out and never expanded.
 */
#include "localization/TextFormat.h"

#include <cctype>

namespace Hollowpine {

std::string FormatText(const std::string& format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            size_t j = i + 1;
            size_t number = 0;
            // At most three digits are read, so number stays at 999 or less and cannot overflow.
            while (j < format.size() && j - i <= 3 &&
                   std::isdigit(static_cast<unsigned char>(format[j]))) {
                number = number * 10 + static_cast<size_t>(format[j] - '0');
                ++j;
            }
            if (j > i + 1 && j < format.size() && format[j] == '}' && number < arguments.size()) {
                out += arguments[number];
                i = j + 1;
                continue;
            }
        }
        // Whatever is not a usable placeholder stays as written: with two arguments, {5} comes out
        // unchanged.
        out += format[i++];
    }
    return out;
}

}  // namespace Hollowpine
