/*
 * Keeps the two special characters of CSV text, the delimiter and the quote, apart from each other
 * and from line ends. Both setters share one check, and a refused value throws before anything is
 * stored.
 */
#include "csv/CsvCommon.h"

#include <stdexcept>
#include <string>

namespace Tarnwick::Csv {

void CsvCommon::SetDelimiter(char value) {
    SetSpecialChar(DelimiterIndex, value, "delimiter");
}

void CsvCommon::SetQuote(char value) {
    SetSpecialChar(QuoteIndex, value, "quote");
}

void CsvCommon::SetSpecialChar(int index, char value, const char* what) {
    // Where char is signed, a byte such as 0xC3 is negative and would slip past the 0x80 test
    // without this cast.
    const auto code = static_cast<unsigned char>(value);
    if (code >= 0x80) {
        throw std::invalid_argument(std::string("CSV ") + what +
                                    " must be an ASCII character, not a byte of a longer one");
    }
    if (value == '\r' || value == '\n') {
        throw std::invalid_argument(std::string("CSV ") + what + " cannot be a line-end character");
    }
    const int other = index == DelimiterIndex ? QuoteIndex : DelimiterIndex;
    if (value == specialChars[other]) {
        throw std::invalid_argument(std::string("CSV ") + what + " must differ from the " +
                                    (other == DelimiterIndex ? "delimiter" : "quote"));
    }
    specialChars[index] = value;
}

}  // namespace Tarnwick::Csv
