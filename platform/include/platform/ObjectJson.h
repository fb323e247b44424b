#pragma once
// The kinds of value an ObjectMap holds, and their compact JSON text.
//
// Kinds go by the value's exact type. The 32-bit and 64-bit signed integers are each one kind
// whichever C++ type spells them on the platform (int, long, long long by their width); every
// other integer type (a 16-bit integer, an unsigned one, a char) is a kind of its own, so that a
// service that takes only some of them can tell.
//
// JSON, compact, with no blanks: text quoted with JSON's escapes (bytes that are not UTF-8 become
// U+FFFD), integers in decimal, a double in the shortest form that reads back as the same value
// (not-a-number and the infinities, which JSON lacks, as null), a float by its own shortest form,
// booleans as true and false, null as null, an ObjectMap as an object with its members in map
// order. A char is a one-character string. Any other type is written as null.

#include <any>
#include <string>

#include "platform/ObjectMap.h"

namespace Platform {

enum class ValueKind { Null, String, Int32, Int64, Double, Bool, Float, Int16, Char, Map, Other };

ValueKind KindOf(const std::any& value);

/// The value as a 64-bit integer, for the kinds Int32, Int64 and Int16 (0 for the others).
long long IntegerOf(const std::any& value);

std::string ToJson(const std::any& value);
std::string ToJson(const ObjectMap& map);

}  // namespace Platform
