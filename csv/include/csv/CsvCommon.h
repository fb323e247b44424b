#pragma once

#include <array>

namespace Tarnwick::Csv {

// What a reader and a writer share: the delimiter, the quote and the two line-end characters.
// Texts are UTF-8, so the delimiter and the quote must be ASCII characters.
class CsvCommon {
public:
    static constexpr int DelimiterIndex = 0;
    static constexpr int QuoteIndex = 1;

    // Delimiter, quote, carriage return, line feed.
    const std::array<char, 4>& SpecialChars() const { return specialChars; }

    char Delimiter() const { return specialChars[DelimiterIndex]; }
    // Throws std::invalid_argument for a non-ASCII character, a line-end character or the quote.
    void SetDelimiter(char value);

    char Quote() const { return specialChars[QuoteIndex]; }
    // Throws std::invalid_argument for a non-ASCII character, a line-end character or the
    // delimiter.
    void SetQuote(char value);

protected:
    CsvCommon() = default;
    ~CsvCommon() = default;
    CsvCommon(const CsvCommon&) = default;
    CsvCommon& operator=(const CsvCommon&) = default;

private:
    void SetSpecialChar(int index, char value, const char* what);

    std::array<char, 4> specialChars{',', '"', '\r', '\n'};
};

}  // namespace Tarnwick::Csv
