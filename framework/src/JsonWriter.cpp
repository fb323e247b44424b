// The save file's JSON writer.

#include <charconv>
#include <string>
#include <string_view>

#include "framework/JsonValue.h"
#include "framework/Utilities.h"

namespace Hollowpine {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 sequence at text[i] (whose first byte is 0x80 or above),
// or 0 when none starts there. `broken` is then the number of bytes to replace by one U+FFFD:
// the longest start of a sequence that could still have been valid, at least one byte.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i, std::size_t& broken) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range of the second byte; the rest are 0x80..0xBF
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no UTF-16 surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    }
    broken = 1;
    if (length == 0) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) return 0;
        const unsigned char b = byte(i + k);
        if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
        broken = k + 1;
    }
    return length;
}

// Writes the body of a JSON string: the text byte for byte, except the characters JSON does not
// allow raw inside a string, and bytes that are not UTF-8, which become U+FFFD (a save holding
// them would be refused whole by the reader at the next start).
void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            std::size_t broken = 0;
            const std::size_t length = Utf8SequenceAt(text, i, broken);
            if (length > 0) {
                out.append(text, i, length);
                i += length;
            } else {
                out += kReplacementCharacter;
                i += broken;
            }
            continue;
        }
        ++i;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[static_cast<unsigned char>(c) >> 4]);
                    out.push_back(kHex[static_cast<unsigned char>(c) & 0x0F]);
                } else {
                    out.push_back(c);
                }
                break;
        }
    }
}

void AppendQuoted(std::string& out, std::string_view text) {
    out.push_back('"');
    AppendEscaped(out, text);
    out.push_back('"');
}

void Write(std::string& out, const JsonValue& data) {
    if (const JsonObject* map = data.GetIf<JsonObject>()) {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, value] : *map) {
            if (!first) out.push_back(',');
            first = false;
            AppendQuoted(out, key);
            out.push_back(':');
            Write(out, value);
        }
        out.push_back('}');
    } else if (const JsonArray* list = data.GetIf<JsonArray>()) {
        out.push_back('[');
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (i > 0) out.push_back(',');
            Write(out, (*list)[i]);
        }
        out.push_back(']');
    } else if (const std::string* text = data.GetIf<std::string>()) {
        AppendQuoted(out, *text);
    } else if (const bool* flag = data.GetIf<bool>()) {
        out += *flag ? "true" : "false";
    } else if (const std::int32_t* number = data.GetIf<std::int32_t>()) {
        char digits[16];
        const auto result = std::to_chars(digits, digits + sizeof digits, *number);
        out.append(digits, result.ptr);
    }
}

}  // namespace

std::string Utilities::ConvertToJsonString(const JsonValue& data, bool addQuoteEscapes) {
    std::string text;
    Write(text, data);
    if (!addQuoteEscapes) return text;
    // The plain text holds no raw control characters, so escaping it again only turns each
    // quote mark into \" and doubles each backslash.
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 4);
    AppendEscaped(escaped, text);
    return escaped;
}

}  // namespace Hollowpine
