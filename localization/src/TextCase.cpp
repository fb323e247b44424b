#include "localization/TextCase.h"

#include <unicode/locid.h>
#include <unicode/stringoptions.h>
#include <unicode/unistr.h>

namespace Hollowpine {
namespace {

void AppendCapitalized(std::string& out, std::string_view piece, const icu::Locale& locale) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(piece.data(), static_cast<int32_t>(piece.size())));
    if (text.countChar32() < 2) {
        text.toUpper(locale);
    } else {
        // Title case of the whole piece as one word: its first character upper-cased (as a
        // title letter), the rest lower-cased with the context the rules need.
        text.toTitle(nullptr, locale, U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_BREAK_ADJUSTMENT);
    }
    text.toUTF8String(out);
}

}  // namespace

std::string CapitalizeWords(std::string_view text, const std::string& locale) {
    const icu::Locale icuLocale(locale.c_str());
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        const std::string_view piece = text.substr(
            start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
        if (!piece.empty()) AppendCapitalized(out, piece, icuLocale);
        if (blank == std::string_view::npos) break;
        out += ' ';
        start = blank + 1;
    }
    return out;
}

std::string DefaultCultureLocale() {
    return icu::Locale::getDefault().getName();
}

}  // namespace Hollowpine
