/*
 * Converts a cell's text to bool, whole numbers and floating-point numbers. The numeric Parse
 * overloads hand over to two templates, which strip the text through NumberPart and then require
 * that the parser used up all that is left; the bool overload compares words. Failures leave by
 * exception and value is assigned only after success, so a failed call keeps what the caller had
 * there.
 */
#include "csv/Cell.h"

#include <charconv>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace Tarnwick::Csv {
namespace {

// The result points into the given text, so it must not outlive it. A text of blanks alone gives
// an empty view.
std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

[[noreturn]] void NotA(const char* what, const std::string& text) {
    throw std::invalid_argument("cell text \"" + text + "\" is not " + what);
}

// The number without blanks and without a leading '+'; a sign after '+' is refused.
std::string_view NumberPart(const std::string& text, const char* what) {
    std::string_view number = TrimBlanks(text);
    // from_chars accepts a leading '-' but no '+', so the plus is taken off here. The check on the
    // next character keeps "+-5" from being read as -5.
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
        if (number.empty() || number.front() == '-' || number.front() == '+') NotA(what, text);
    }
    if (number.empty()) NotA(what, text);
    return number;
}

template <typename T>
void ParseInteger(const std::string& text, T& value) {
    constexpr const char* what = "a whole number";
    const std::string_view number = NumberPart(text, what);
    T parsed{};
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range("cell text \"" + text + "\" is out of range for its type");
    }
    // from_chars stops at the first character it cannot use, so comparing end refuses "12a"
    // instead of returning 12. A minus is accepted for signed types alone: "-1" read as unsigned
    // int ends here, while "300" read as signed char is out of range above.
    if (error != std::errc() || end != number.data() + number.size()) NotA(what, text);
    value = parsed;
}

template <typename T>
void ParseFloating(const std::string& text, T& value) {
    constexpr const char* what = "a number";
    const std::string_view number = NumberPart(text, what);
    T parsed{};
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range("cell text \"" + text + "\" is out of range for its type");
    }
    // "1e3" is read whole and gives 1000, but "0x10" is refused, because reading stops at the 'x'.
    if (error != std::errc() || end != number.data() + number.size()) NotA(what, text);
#else
    // Standard libraries without floating-point from_chars: a stream in the classic locale.
    if (number.find_first_of(",_") != std::string_view::npos) NotA(what, text);
    std::istringstream in{std::string(number)};
    // A new stream takes the global locale, which may use another decimal point or group digits.
    in.imbue(std::locale::classic());
    in >> parsed;
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) NotA(what, text);
#endif
    value = parsed;
}

// Folds ASCII letters by hand, so the result does not depend on the locale as std::tolower would.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

void Cell::Parse(const std::string& text, bool& value) {
    const std::string_view word = TrimBlanks(text);
    // The digits must match exactly once the blanks are gone: " 1 " is true, but "01" is refused.
    if (EqualsIgnoringCase(word, "true") || word == "1") {
        value = true;
    } else if (EqualsIgnoringCase(word, "false") || word == "0") {
        value = false;
    } else {
        NotA("true or false", text);
    }
}

// The character types are read as small numbers, not as characters: "65" gives 65, and "A" is
// refused.
void Cell::Parse(const std::string& text, signed char& value) {
    ParseInteger(text, value);
}
void Cell::Parse(const std::string& text, unsigned char& value) {
    ParseInteger(text, value);
}
void Cell::Parse(const std::string& text, short& value) {
    ParseInteger(text, value);
}
void Cell::Parse(const std::string& text, unsigned short& value) {
    ParseInteger(text, value);
}
void Cell::Parse(const std::string& text, int& value) {
    ParseInteger(text, value);
}
void Cell::Parse(const std::string& text, unsigned int& value) {
    ParseInteger(text, value);
}
void Cell::Parse(const std::string& text, long& value) {
    ParseInteger(text, value);
}
void Cell::Parse(const std::string& text, unsigned long& value) {
    ParseInteger(text, value);
}
void Cell::Parse(const std::string& text, long long& value) {
    ParseInteger(text, value);
}
void Cell::Parse(const std::string& text, unsigned long long& value) {
    ParseInteger(text, value);
}
void Cell::Parse(const std::string& text, float& value) {
    ParseFloating(text, value);
}
void Cell::Parse(const std::string& text, double& value) {
    ParseFloating(text, value);
}
void Cell::Parse(const std::string& text, long double& value) {
    ParseFloating(text, value);
}

}  // namespace Tarnwick::Csv
