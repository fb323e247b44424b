#pragma once
// A Unicode string with the browser's locale-aware case mapping (web build). Held as UTF-8.

#include <string>

#include "unicode/locid.h"
#include "unicode/utypes.h"

namespace icu {

class BreakIterator;

class StringPiece {
public:
    StringPiece(const char* data, int32_t length) : data_(data, static_cast<size_t>(length)) {}
    const std::string& str() const { return data_; }

private:
    std::string data_;
};

class UnicodeString {
public:
    static UnicodeString fromUTF8(const StringPiece& utf8);
    int32_t countChar32() const;
    UnicodeString& toUpper(const Locale& locale);
    /// The whole string as one word: its first character upper-cased, the rest lower-cased with
    /// their context (a Greek final sigma stays final). Word breaking is not offered: pass null.
    UnicodeString& toTitle(BreakIterator* words, const Locale& locale, uint32_t options);
    /// Appends the string, as UTF-8, to `out`.
    template <typename StringClass>
    StringClass& toUTF8String(StringClass& out) const {
        out.append(utf8_);
        return out;
    }

private:
    std::string utf8_;
};

}  // namespace icu
