// The web build's stand-in for ICU: White_Space from its fixed list, UTF-8 stepping, and case
// mapping by the browser's own Unicode tables (String.prototype.toLocaleUpperCase and
// toLocaleLowerCase, which follow the locale's rules: Turkish dotted i, Greek final sigma).

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "unicode/locid.h"
#include "unicode/uchar.h"
#include "unicode/unistr.h"
#include "unicode/utf8.h"

// clang-format off
EM_JS(char*, linkwell_icu_case, (const char* text, const char* locale, int title), {
    var s = UTF8ToString(text);
    var tag = UTF8ToString(locale).replace(/_/g, "-").split("@")[0];
    function lower(t) { try { return t.toLocaleLowerCase(tag || undefined); } catch (e) { return t.toLowerCase(); } }
    function upper(t) { try { return t.toLocaleUpperCase(tag || undefined); } catch (e) { return t.toUpperCase(); } }
    var out;
    if (!title) {
        // Upper-casing can lengthen a text ("straße" becomes "STRASSE"), so the buffer below is
        // sized from the result, not the input.
        out = upper(s);
    } else {
        // codePointAt takes a surrogate pair as one character. The text must not be empty, as
        // fromCodePoint would throw on undefined.
        var first = String.fromCodePoint(s.codePointAt(0));
        var lowered = lower(s);
        // The first letter's lower-case form tells how much of the lowered string to replace. If
        // the string does not begin with it, the rest is lowered separately.
        var lowerFirst = lower(first);
        // Lower-casing the whole string keeps the context of every letter (a final sigma).
        out = lowered.startsWith(lowerFirst) ? upper(first) + lowered.slice(lowerFirst.length)
                                             : upper(first) + lower(s.slice(first.length));
    }
    var size = lengthBytesUTF8(out) + 1;
    var result = _malloc(size);
    stringToUTF8(out, result, size);
    return result;
});

EM_JS(char*, linkwell_icu_browser_locale, (), {
    var tag = (typeof navigator !== "undefined" && navigator.language) || "en-US";
    var name = tag.replace(/-/g, "_");
    var size = lengthBytesUTF8(name) + 1;
    var result = _malloc(size);
    stringToUTF8(name, result, size);
    return result;
});
// clang-format on

namespace {

// Takes over a buffer that the page's functions made with _malloc: copies it, then frees it. Null
// gives an empty string.
std::string TakeString(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

bool Continuation(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

UBool u_isUWhiteSpace(UChar32 c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

namespace LinkwellIcu {

// The caller must ensure i < length, as the lead byte is read unchecked. On an ill-formed sequence
// i ends just past that byte, so the bytes after it are tried afresh.
UChar32 NextCodePoint(const uint8_t* s, int32_t& i, int32_t length) {
    const uint8_t lead = s[i++];
    if (lead < 0x80) return lead;
    // Bytes 0x80 to 0xC1 cannot start a sequence: they are continuations or leads of overlong
    // forms. Leads above 0xF4 get 2 here and are rejected on the next line.
    int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || lead > 0xF4) return -1;
    // The mask keeps the lead's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F, so c
    // goes from 2 to 0x82 to 0x20AC.
    UChar32 c = lead & (0x3F >> extra);
    const int32_t start = i;
    for (int k = 0; k < extra; ++k) {
        if (i >= length || !Continuation(s[i])) {
            i = start;
            return -1;
        }
        c = (c << 6) | (s[i++] & 0x3F);
    }
    // Indexed by extra, the least value that needs that many continuation bytes. E0 80 80 decodes
    // to 0, below 0x800, and is refused as overlong.
    const UChar32 smallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        i = start;
        return -1;
    }
    return c;
}

// Needs i > start. It backs up over at most three continuation bytes to a possible lead, then
// decodes forwards to check it.
UChar32 PreviousCodePoint(const uint8_t* s, int32_t start, int32_t& i) {
    const int32_t end = i;
    int32_t lead = i - 1;
    while (lead > start && end - lead < 4 && Continuation(s[lead]))
        --lead;
    int32_t next = lead;
    UChar32 c = NextCodePoint(s, next, end);
    // The sequence must end exactly where the step began. For 41 80 with i at 2, decoding from 41
    // stops at 1, so the stray 80 is reported alone and i becomes 1.
    if (c >= 0 && next == end) {
        i = lead;
        return c;
    }
    i = end - 1;
    return -1;
}

}  // namespace LinkwellIcu

namespace icu {

// A null name becomes an empty one, for which the case mapping uses the browser's default locale.
Locale::Locale(const char* name) : name_(name ? name : "") {}

const Locale& Locale::getDefault() {
    // The browser is asked once, on first use; a later change of its language is not picked up.
    static const Locale browser(TakeString(linkwell_icu_browser_locale()).c_str());
    return browser;
}

UnicodeString UnicodeString::fromUTF8(const StringPiece& utf8) {
    UnicodeString s;
    s.utf8_ = utf8.str();
    return s;
}

int32_t UnicodeString::countChar32() const {
    int32_t count = 0;
    // Every code point has one byte that is not a continuation, so counting those counts
    // characters: "é" (C3 A9) gives 1.
    for (unsigned char b : utf8_)
        if (!Continuation(b)) ++count;
    return count;
}

UnicodeString& UnicodeString::toUpper(const Locale& locale) {
    if (!utf8_.empty()) utf8_ = TakeString(linkwell_icu_case(utf8_.c_str(), locale.getName(), 0));
    return *this;
}

UnicodeString& UnicodeString::toTitle(BreakIterator* /*words*/, const Locale& locale,
                                      uint32_t /*options*/) {
    // The empty check matters here, since the title-case branch reads the first character.
    if (!utf8_.empty()) utf8_ = TakeString(linkwell_icu_case(utf8_.c_str(), locale.getName(), 1));
    return *this;
}

}  // namespace icu
