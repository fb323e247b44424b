#pragma once

#include <string>
#include <type_traits>

namespace Tarnwick::Csv {

// One value of a row. A cell always holds a text, the empty string at least.
class Cell {
public:
    std::string Data;

    Cell() = default;
    Cell(std::string data) : Data(std::move(data)) {}  // NOLINT: a text converts to a cell
    Cell(const char* data) : Data(data != nullptr ? data : "") {}  // NOLINT

    operator const std::string&() const { return Data; }  // NOLINT: a cell converts to its text

    const std::string& ToString() const { return Data; }

    // The text converted to T: std::string (unchanged), bool ("true"/"false" in any letter case,
    // or "1"/"0"), or an integer or floating-point type. Numbers are read the same way on every
    // machine, whatever the locale: '.' is the decimal point, blanks around the number and a
    // leading '+' are allowed, nothing else. Throws std::invalid_argument for a text that is not
    // such a value and std::out_of_range for a number that T cannot hold.
    template <typename T>
    T GetData() const {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, std::string>) {
            return Data;
        } else {
            static_assert(IsConvertible<U>, "Cell::GetData supports std::string, bool and numbers");
            U value{};
            Parse(Data, value);
            return value;
        }
    }

    friend bool operator==(const Cell& a, const Cell& b) { return a.Data == b.Data; }

private:
    template <typename U>
    static constexpr bool IsConvertible = std::is_same_v<U, bool> || std::is_floating_point_v<U> ||
                                          (std::is_integral_v<U> && !std::is_same_v<U, char> &&
                                           !std::is_same_v<U, wchar_t> &&
                                           !std::is_same_v<U, char8_t> &&
                                           !std::is_same_v<U, char16_t> &&
                                           !std::is_same_v<U, char32_t>);

    static void Parse(const std::string& text, bool& value);
    static void Parse(const std::string& text, signed char& value);
    static void Parse(const std::string& text, unsigned char& value);
    static void Parse(const std::string& text, short& value);
    static void Parse(const std::string& text, unsigned short& value);
    static void Parse(const std::string& text, int& value);
    static void Parse(const std::string& text, unsigned int& value);
    static void Parse(const std::string& text, long& value);
    static void Parse(const std::string& text, unsigned long& value);
    static void Parse(const std::string& text, long long& value);
    static void Parse(const std::string& text, unsigned long long& value);
    static void Parse(const std::string& text, float& value);
    static void Parse(const std::string& text, double& value);
    static void Parse(const std::string& text, long double& value);
};

}  // namespace Tarnwick::Csv
