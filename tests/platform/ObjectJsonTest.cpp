/*
 * Checks how KindOf sorts values held in std::any and how ToJson writes them as JSON without
 * spaces. One table pairs each value with its expected kind and text, so covering another type
 * takes one more row. The other tests fill an ObjectMap step by step and compare its whole text,
 * which also pins the order of its keys, and check that character pointers and views are stored as
 * strings.
 */
#include "platform/ObjectJson.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Platform::ObjectMap;
using Platform::ToJson;
using Platform::ValueKind;

struct ValueCase {
    const char* what;
    std::any value;
    ValueKind kind;
    const char* json;
};

TEST(ObjectJson, EachValueHasItsKindAndItsCompactText) {
    ObjectMap inner;
    inner.Add("a", 1);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so that row fails if an int64 is
    // ever written by way of a double. In the same way 0.1f widened to double would print as
    // 0.10000000149011612 and not 0.1. NaN and infinity keep the kind Double but write null, as
    // JSON has no number for them.
    const std::vector<ValueCase> cases = {
        {"text", std::string("Classic"), ValueKind::String, "\"Classic\""},
        {"escapes", std::string("a\"b\\c\n\t\x01"), ValueKind::String, R"("a\"b\\c\n\t\u0001")"},
        {"not UTF-8", std::string("a\xff"), ValueKind::String, "\"a\xEF\xBF\xBD\""},
        {"int32", std::int32_t{-7}, ValueKind::Int32, "-7"},
        {"int64", std::int64_t{9007199254740993}, ValueKind::Int64, "9007199254740993"},
        {"long long", 5LL, ValueKind::Int64, "5"},
        {"double", 0.1, ValueKind::Double, "0.1"},
        {"double whole", 2.0, ValueKind::Double, "2.0"},
        {"not a number", std::nan(""), ValueKind::Double, "null"},
        {"infinity", std::numeric_limits<double>::infinity(), ValueKind::Double, "null"},
        {"float", 0.1f, ValueKind::Float, "0.1"},
        {"int16", std::int16_t{300}, ValueKind::Int16, "300"},
        {"char", 'x', ValueKind::Char, "\"x\""},
        {"true", true, ValueKind::Bool, "true"},
        {"false", false, ValueKind::Bool, "false"},
        {"null", std::any(), ValueKind::Null, "null"},
        {"nullptr", nullptr, ValueKind::Null, "null"},
        {"map", inner, ValueKind::Map, R"({"a":1})"},
        {"unsigned", 3u, ValueKind::Other, "null"},
        {"list", std::vector<int>{1, 2}, ValueKind::Other, "null"},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(Platform::KindOf(c.value), c.kind) << c.what;
        EXPECT_EQ(ToJson(c.value), c.json) << c.what;
    }
}

TEST(ObjectJson, AMapIsWrittenInTheOrderItWasFilled) {
    ObjectMap map;
    EXPECT_EQ(ToJson(map), "{}");
    map.Add("z", 1);
    map.Add("a", "two");
    EXPECT_FALSE(map.Add("z", 3)) << "a key is added once";
    // Set replaces the value but leaves the key in its place, so z still comes before a.
    map.Set("z", 4);
    EXPECT_EQ(ToJson(map), R"({"z":4,"a":"two"})");
    map.Clear();
    map.Add("a", true);
    map.Add("z", 0.5);
    EXPECT_EQ(ToJson(map), R"({"a":true,"z":0.5})");
    EXPECT_TRUE(map.Remove("a"));
    EXPECT_FALSE(map.Remove("a"));
    EXPECT_EQ(ToJson(map), R"({"z":0.5})");
}

TEST(ObjectJson, TextIsStoredAsStringWhateverItIsSpelledAs) {
    ObjectMap map;
    const char* pointer = "b";
    map.Add("literal", "a");
    map.Add("pointer", pointer);
    map.Add("view", std::string_view("c"));
    for (const auto& [key, value] : map)
        EXPECT_EQ(Platform::KindOf(value), ValueKind::String) << key;
}

}  // namespace
