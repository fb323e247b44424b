// The save file's JSON writer.

#include <charconv>
#include <string>
#include <string_view>

#include "framework/JsonValue.h"
#include "framework/Utilities.h"

namespace Hollowpine {

namespace {

// Writes the body of a JSON string: the text byte for byte, except the characters JSON does not
// allow raw inside a string.
void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (char c : text) {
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
