/*
 * Reads whole numbers and non-empty texts strictly, giving an empty optional where a value would
 * have to be rounded, cut or guessed. The callers choose whether to skip, default or warn, and
 * KindName supplies words for their messages.
 */
#include "JsonFields.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Hollowpine::Linkwell::JsonFields {

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
    if (text.empty() || text[0] == '+') return std::nullopt;
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12a" fails on stop, while
    // "2147483648" fails on error as out of range.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<std::int32_t> WholeNumber(const Platform::JsonNode& node) {
    if (node.IsString()) return ParseWholeNumber(node.AsString());
    if (!node.IsNumber()) return std::nullopt;
    const double value = node.AsDouble();
    // 2.0 passes and 2.5 does not. The range is tested before the cast, because converting a
    // double outside it is undefined behaviour.
    if (!std::isfinite(value) || std::trunc(value) != value ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::string> NonEmptyText(const Platform::JsonNode& node) {
    if (!node.IsString()) return std::nullopt;
    std::string text = node.AsString();
    if (text.empty()) return std::nullopt;
    return text;
}

std::string KindName(const Platform::JsonNode& node) {
    if (node.IsNothing()) return "nothing";
    if (node.IsObject()) return "an object";
    if (node.IsArray()) return "a list";
    if (node.IsString()) return "a text";
    if (node.IsNumber()) return "a number";
    return "a boolean";
}

}  // namespace Hollowpine::Linkwell::JsonFields
