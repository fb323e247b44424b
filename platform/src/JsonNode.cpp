/*
 * Gives tolerant, read-only access to a parsed JSON document. Parse checks the nesting, builds the
 * tree once and returns a node for its root; indexing, AsArray and AsObject then hand out nodes
 * that point into that same tree and share its ownership. A child therefore stays valid after the
 * node it came from is gone. A missing key, a bad index or a value of the wrong type gives an
 * empty node, a zero or an empty text instead of an error, so lookups can be chained without
 * checks. The As... conversions also read numbers and booleans from text, through the helpers at
 * the top.
 */
#include "platform/JsonNode.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

namespace Platform {

namespace {

// Objects keep their members in document order, so the game sees a save section's keys in the
// order they were written.
using Json = nlohmann::ordered_json;

// Nodes hold their element behind a void pointer; the pointers stored in this file all come from a
// const Json*, which is what makes the cast back valid. Null for an empty node, so callers test
// the result before using it.
const Json* Value(const std::shared_ptr<const void>& node) {
    return static_cast<const Json*>(node.get());
}

// True when brackets outside strings never nest deeper than the limit. Runs before parsing so
// that neither the parser nor later walks of the tree meet a pathological depth.
bool NestingWithinLimit(std::string_view text, int limit) {
    // With a limit of 2, "[[[" fails at the third bracket. A stray closing bracket can take the
    // depth below zero; such text is not JSON and is left for the parser to reject.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so the escaped quote in "a\"[" does not
            // end the string and the bracket behind it is not counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// The result is a view into the same characters, so the text passed in must outlive it. Text made
// only of spaces comes back empty.
std::string_view TrimSpaces(std::string_view s) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

std::int32_t SaturateToInt32(double d) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it. The
    // limits are tested before the cast for the same reason: 3e9 gives 2147483647, and -2.7 gives
    // -2.
    if (std::isnan(d)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (d <= lo) return std::numeric_limits<std::int32_t>::min();
    if (d >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(d);  // truncates toward zero
}

// The integer overload keeps 64-bit values out of floating point; 3000000000 gives 2147483647.
std::int32_t SaturateToInt32(std::int64_t v) {
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// A number written as text. Integers are read exactly (beyond the double's 53 bits); anything
// else that is a complete decimal literal within the range of a double is read as a double.
struct TextNumber {
    // Tells which of the two values counts. When it is false, `integer` may hold a leftover: 12
    // after reading "12.5".
    bool isInteger = false;
    std::int64_t integer = 0;
    double real = 0.0;
};

std::optional<TextNumber> ParseTextNumber(std::string_view text) {
    text = TrimSpaces(text);
    // from_chars accepts no leading plus, so one is dropped here. A second sign is refused, or
    // "+-5" would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = text.data() + text.size();

    TextNumber n;
    auto [intEnd, intErr] = std::from_chars(first, last, n.integer);
    // Both tests matter: the end pointer catches text with something left over, the error code
    // catches overflow. "4.5" stops at the point and goes on to be read as a double;
    // "99999999999999999999" is too big for 64 bits and ends up as the double 1e20.
    if (intErr == std::errc() && intEnd == last) {
        n.isInteger = true;
        return n;
    }
    auto [realEnd, realErr] = std::from_chars(first, last, n.real, std::chars_format::general);
    // from_chars also reads "inf" and "nan", which the finite test turns away. "12abc" fails
    // because the end was not reached.
    if (realErr != std::errc() || realEnd != last || !std::isfinite(n.real)) return std::nullopt;
    return n;
}

// Folds ASCII letters only; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// Nothing for text that is nested too deeply or is not valid JSON.
std::optional<JsonNode> JsonNode::Parse(std::string_view text) {
    if (!NestingWithinLimit(text, kMaxDepth)) return std::nullopt;
    try {
        auto document = std::make_shared<Json>(
            Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false));
        if (document->is_discarded()) return std::nullopt;
        const Json* root = document.get();
        // The aliasing constructor: the pointer owns the whole document but points at one element
        // of it. Child nodes are made the same way, so even a small one keeps the entire tree in
        // memory.
        return JsonNode(std::shared_ptr<const void>(std::move(document), root));
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// An empty node and a JSON null count alike here; HasKey tells a missing member from one that is
// null.
bool JsonNode::IsNothing() const {
    const Json* v = Value(node_);
    return v == nullptr || v->is_null();
}

bool JsonNode::IsObject() const {
    const Json* v = Value(node_);
    return v != nullptr && v->is_object();
}

bool JsonNode::IsArray() const {
    const Json* v = Value(node_);
    return v != nullptr && v->is_array();
}

bool JsonNode::IsString() const {
    const Json* v = Value(node_);
    return v != nullptr && v->is_string();
}

bool JsonNode::IsNumber() const {
    const Json* v = Value(node_);
    return v != nullptr && v->is_number();
}

bool JsonNode::IsBool() const {
    const Json* v = Value(node_);
    return v != nullptr && v->is_boolean();
}

bool JsonNode::HasKey(std::string_view key) const {
    const Json* v = Value(node_);
    return v != nullptr && v->is_object() && v->find(key) != v->end();
}

// A key lookup in ordered_json scans the members one after another, so repeated lookups in a large
// object cost more than one pass over AsObject.
JsonNode JsonNode::operator[](std::string_view key) const {
    const Json* v = Value(node_);
    if (v == nullptr || !v->is_object()) return {};
    auto it = v->find(key);
    if (it == v->end()) return {};
    return JsonNode(std::shared_ptr<const void>(node_, &*it));
}

JsonNode JsonNode::operator[](int index) const {
    const Json* v = Value(node_);
    // Tested before the cast, which would turn -1 into a huge unsigned number.
    if (v == nullptr || index < 0) return {};
    const auto i = static_cast<std::size_t>(index);
    if (v->is_array()) {
        const auto& elements = v->get_ref<const Json::array_t&>();
        if (i >= elements.size()) return {};
        return JsonNode(std::shared_ptr<const void>(node_, &elements[i]));
    }
    // Objects can be indexed by position too: in {"a":1,"b":2} index 1 gives 2. This relies on
    // ordered_json storing its members in a vector; a map's iterator has no `+ index`.
    if (v->is_object()) {
        const auto& members = v->get_ref<const Json::object_t&>();
        if (i >= members.size()) return {};
        return JsonNode(std::shared_ptr<const void>(node_, &(members.begin() + index)->second));
    }
    return {};
}

int JsonNode::Count() const {
    const Json* v = Value(node_);
    // Other kinds are sorted out first because the library reports a size of 1 for a number, text
    // or boolean.
    if (v == nullptr || !(v->is_array() || v->is_object())) return 0;
    const std::size_t n = v->size();
    return n > static_cast<std::size_t>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(n);
}

std::int32_t JsonNode::AsInt() const {
    const Json* v = Value(node_);
    if (v == nullptr) return 0;
    switch (v->type()) {
        case Json::value_t::number_integer:
            return SaturateToInt32(v->get<std::int64_t>());
        // The parser stores non-negative integers as unsigned. Comparing them unsigned matters: a
        // value above the signed 64-bit range would turn negative if converted first.
        case Json::value_t::number_unsigned: {
            const auto u = v->get<std::uint64_t>();
            return u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                       ? std::numeric_limits<std::int32_t>::max()
                       : static_cast<std::int32_t>(u);
        }
        case Json::value_t::number_float:
            return SaturateToInt32(v->get<double>());
        case Json::value_t::boolean:
            return v->get<bool>() ? 1 : 0;
        // Text goes through ParseTextNumber: "45" gives 45, "1e3" gives 1000, " -7.9 " gives -7
        // and "soon" gives 0.
        case Json::value_t::string: {
            auto n = ParseTextNumber(v->get_ref<const std::string&>());
            if (!n) return 0;
            return n->isInteger ? SaturateToInt32(n->integer) : SaturateToInt32(n->real);
        }
        default:
            return 0;
    }
}

// Follows the same rules as AsInt without the 32-bit limits; integers beyond 53 bits are rounded
// to the nearest double.
double JsonNode::AsDouble() const {
    const Json* v = Value(node_);
    if (v == nullptr) return 0.0;
    if (v->is_number()) return v->get<double>();
    if (v->is_boolean()) return v->get<bool>() ? 1.0 : 0.0;
    if (v->is_string()) {
        auto n = ParseTextNumber(v->get_ref<const std::string&>());
        if (!n) return 0.0;
        return n->isInteger ? static_cast<double>(n->integer) : n->real;
    }
    return 0.0;
}

bool JsonNode::AsBool() const {
    const Json* v = Value(node_);
    if (v == nullptr) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0.0;
    // For text only the word "true" counts, in any case and with spaces around it. The text "1" is
    // false although the number 1 is true.
    if (v->is_string()) {
        return EqualsIgnoringCase(TrimSpaces(v->get_ref<const std::string&>()), "true");
    }
    return false;
}

// Text comes back without quotes and numbers as JSON writes them. Objects and arrays give an empty
// text; ToJson is the one that writes those out.
std::string JsonNode::AsString() const {
    const Json* v = Value(node_);
    if (v == nullptr) return {};
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number() || v->is_boolean()) return v->dump();
    return {};
}

// Nothing only for a missing value or a null. An object or array still gives a text, an empty one.
std::optional<std::string> JsonNode::ToString() const {
    if (IsNothing()) return std::nullopt;
    return AsString();
}

std::vector<JsonNode> JsonNode::AsArray() const {
    std::vector<JsonNode> children;
    const Json* v = Value(node_);
    if (v == nullptr || !v->is_array()) return children;
    children.reserve(v->size());
    // The element must be taken by reference: its address goes into the node, and a loop copy
    // would be gone after the iteration.
    for (const Json& element : *v) {
        children.push_back(JsonNode(std::shared_ptr<const void>(node_, &element)));
    }
    return children;
}

// The keys are copied, the values still point into the shared tree. Members come in document
// order.
std::vector<std::pair<std::string, JsonNode>> JsonNode::AsObject() const {
    std::vector<std::pair<std::string, JsonNode>> members;
    const Json* v = Value(node_);
    if (v == nullptr || !v->is_object()) return members;
    members.reserve(v->size());
    for (const auto& [key, value] : v->get_ref<const Json::object_t&>()) {
        members.emplace_back(key, JsonNode(std::shared_ptr<const void>(node_, &value)));
    }
    return members;
}

// Compact JSON on one line, with texts quoted. An empty node gives an empty text, while a JSON
// null gives "null".
std::string JsonNode::ToJson() const {
    const Json* v = Value(node_);
    if (v == nullptr) return {};
    // Replace rather than throw if a string somehow holds invalid UTF-8.
    return v->dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Platform
