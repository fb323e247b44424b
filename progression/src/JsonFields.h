#pragma once
// Checked reads of the values the game's data and save files hold, for the readers that skip a
// bad entry instead of taking the JSON reader's silent defaults.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/JsonNode.h"

namespace Hollowpine::Linkwell::JsonFields {

/// Decimal digits with an optional leading '-', in the 32-bit range; nothing else (no spaces,
/// no sign '+', no fraction).
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

/// A whole number in the 32-bit range, written as a JSON number or as its decimal text.
std::optional<std::int32_t> WholeNumber(const Platform::JsonNode& node);

/// The text of a string node that is not empty.
std::optional<std::string> NonEmptyText(const Platform::JsonNode& node);

/// The JSON name of a node's kind, for messages: "a number", "a string", "nothing", ...
std::string KindName(const Platform::JsonNode& node);

}  // namespace Hollowpine::Linkwell::JsonFields
