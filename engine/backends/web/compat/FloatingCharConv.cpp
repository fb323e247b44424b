/*
 * Converts float and double to and from text on top of snprintf, strtof and strtod. Two templates
 * do the work, and the std overloads pass them the reader for their type and, for writing, the
 * most digits it can need. Results follow the charconv convention of a pointer and an error code.
 */
#include "FloatingCharConv.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The fewest significant digits (printf's %g) that read back as the value.
template <typename T>
std::to_chars_result Shortest(char* first, char* last, T value, int maxDigits,
                              T (*read)(const char*, char**)) {
    char buffer[64];
    int length = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        // Precision grows until the text reads back equal: 0.25 fails with one digit and stops at
        // two. NaN never equals itself, so the second test ends the loop on the first pass.
        if (read(buffer, nullptr) == value || value != value) break;
    }
    // No terminator is written, so a text that exactly fills the range still fits.
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buffer, static_cast<size_t>(length));
    return {first + length, std::errc()};
}

float ReadFloat(const char* text, char** end) {
    return std::strtof(text, end);
}
double ReadDouble(const char* text, char** end) {
    return std::strtod(text, end);
}

template <typename T>
std::from_chars_result Parse(const char* first, const char* last, T& value,
                             T (*read)(const char*, char**)) {
    if (first == last) return {first, std::errc::invalid_argument};
    const char c = *first;
    // strtod would skip leading blanks and accept a '+', so the first character is checked
    // beforehand.
    const bool start = c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 'i' || c == 'I' ||
                       c == 'n' || c == 'N';
    if (!start) return {first, std::errc::invalid_argument};
    // The range need not end in a zero byte, which strtod relies on, hence the copy.
    std::string text(first, last);
    // strtod would also read hexadecimal, which the general format does not.
    const size_t x = text.find_first_of("xX");
    // "0x1F" is cut to "0", so it parses as 0 and the returned pointer stands at the 'x'.
    if (x != std::string::npos) text.resize(x);
    // strtod sets errno on a range error but does not reset it on success.
    errno = 0;
    char* end = nullptr;
    T parsed = read(text.c_str(), &end);
    const auto used = end - text.c_str();
    if (used == 0) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
    // Only success writes to value; the error returns above leave it as it was.
    value = parsed;
    return {first + used, std::errc()};
}

}  // namespace

namespace std {

to_chars_result to_chars(char* first, char* last, float value) {
    // Nine significant digits are enough to tell any two floats apart; a double needs 17.
    return Shortest<float>(first, last, value, 9, ReadFloat);
}

to_chars_result to_chars(char* first, char* last, double value) {
    return Shortest<double>(first, last, value, 17, ReadDouble);
}

from_chars_result from_chars(const char* first, const char* last, float& value, chars_format) {
    return Parse<float>(first, last, value, ReadFloat);
}

from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
    return Parse<double>(first, last, value, ReadDouble);
}

}  // namespace std
