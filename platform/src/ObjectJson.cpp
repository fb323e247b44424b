/*
 * Writes std::any values and ObjectMaps as compact JSON. KindOf sorts a value by its exact stored
 * type, ToTree turns it into a JSON value according to that kind, and ToJsonTree does so for each
 * member of a map. The two call each other for nested maps, so the recursion goes as deep as the
 * maps do. A value of an unsupported type is written as null.
 */
#include "platform/ObjectJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "ObjectJsonTree.h"

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;

// The stored type must match exactly; std::any does no conversion between types.
template <class T>
bool Holds(const std::any& value) {
    return value.type() == typeid(T);
}

// A signed integer type of exactly `Bits` bits, spelled any of the ways C++ allows.
template <int Bits>
bool HoldsSigned(const std::any& value) {
    // The sample only carries its type. Where long has 64 bits, both long and long long match 64;
    // where it has 32, both int and long match 32.
    auto is = [&](auto sample) {
        using T = decltype(sample);
        return sizeof(T) * 8 == Bits && Holds<T>(value);
    };
    return is(int{}) || is(long{}) || is(static_cast<long long>(0));
}

// any_cast throws when the type differs, so IntegerOf tests the type before each call.
template <class T>
long long Integer(const std::any& value) {
    return static_cast<long long>(std::any_cast<T>(value));
}

// The float's shortest text, read back as a double: 0.1f is written 0.1, not 0.100000001.
double FloatAsDouble(float f) {
    char buffer[32];
    // to_chars writes no terminator, and strtod needs one. The shortest text of a float is under
    // 20 characters, so the buffer has room for it.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

Json ToTree(const std::any& value) {
    switch (KindOf(value)) {
        case ValueKind::String:
            return std::any_cast<const std::string&>(value);
        case ValueKind::Int32:
        case ValueKind::Int64:
        case ValueKind::Int16:
            return IntegerOf(value);
        case ValueKind::Double: {
            double d = std::any_cast<double>(value);
            // JSON has no way to write infinity or NaN, so these become null.
            return std::isfinite(d) ? Json(d) : Json(nullptr);
        }
        case ValueKind::Float: {
            float f = std::any_cast<float>(value);
            return std::isfinite(f) ? Json(FloatAsDouble(f)) : Json(nullptr);
        }
        case ValueKind::Bool:
            return std::any_cast<bool>(value);
        case ValueKind::Char:
            // A char is written as a text of one character, not as its code.
            return std::string(1, std::any_cast<char>(value));
        case ValueKind::Map:
            return ToJsonTree(std::any_cast<const ObjectMap&>(value));
        case ValueKind::Null:
        case ValueKind::Other:
            break;
    }
    return nullptr;
}

// Invalid UTF-8 in a text is replaced in the output; by default dump would throw.
std::string Dump(const Json& tree) {
    return tree.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

ValueKind KindOf(const std::any& value) {
    if (!value.has_value() || Holds<std::nullptr_t>(value)) return ValueKind::Null;
    if (Holds<std::string>(value)) return ValueKind::String;
    if (HoldsSigned<32>(value)) return ValueKind::Int32;
    if (HoldsSigned<64>(value)) return ValueKind::Int64;
    if (Holds<double>(value)) return ValueKind::Double;
    if (Holds<bool>(value)) return ValueKind::Bool;
    if (Holds<float>(value)) return ValueKind::Float;
    if (Holds<std::int16_t>(value)) return ValueKind::Int16;
    if (Holds<char>(value)) return ValueKind::Char;
    if (Holds<ObjectMap>(value)) return ValueKind::Map;
    // Unsigned integers and const char* land here and so become null; text has to be stored as
    // std::string.
    return ValueKind::Other;
}

// Reads back each type that KindOf may report as Int16, Int32 or Int64. Any other value gives 0,
// which cannot be told from a stored 0.
long long IntegerOf(const std::any& value) {
    if (Holds<int>(value)) return Integer<int>(value);
    if (Holds<long>(value)) return Integer<long>(value);
    if (Holds<long long>(value)) return Integer<long long>(value);
    if (Holds<std::int16_t>(value)) return Integer<std::int16_t>(value);
    return 0;
}

std::string ToJson(const std::any& value) {
    return Dump(ToTree(value));
}

nlohmann::ordered_json ToJsonTree(const ObjectMap& map) {
    // Made an object from the start, so that an empty map is written {} and not null.
    Json object = Json::object();
    for (const auto& [key, member] : map)
        object[key] = ToTree(member);
    return object;
}

std::string ToJson(const ObjectMap& map) {
    return Dump(ToJsonTree(map));
}

}  // namespace Platform
