/*
 * Pins down how JSON text is parsed into nodes and how lenient those nodes are when read. Parsing
 * is strict and yields nothing for bad text, while reading does not fail: a wrong type, key or
 * index gives a default value or a node equal to nullptr. Most tests parse a small document
 * through one helper, then compare the conversions, the order of children or the text written
 * back. Nodes share ownership of their document, so a child may be used after its root is gone.
 */
#include "platform/JsonNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Platform::JsonNode;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a rejected
// text the caller goes on with an empty node, whose reads give defaults instead of crashing.
JsonNode ParseOrFail(const std::string& text) {
    std::optional<JsonNode> node = JsonNode::Parse(text);
    EXPECT_TRUE(node.has_value()) << "rejected: " << text;
    return node.value_or(JsonNode());
}

// Nested(3) gives [[[]]], so the depth counts the innermost empty array too.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Beside plain syntax errors, the list holds what lenient parsers often let pass: comments, single
// quotes, trailing commas, leading zeros and text after the end of the document. The last entry is
// one level deeper than allowed; the next test accepts exactly the allowed depth.
TEST(JsonNodeParse, RejectsTextThatIsNotJson) {
    const std::vector<std::string> bad = {
        "",
        "   ",
        "{",
        "{\"a\":}",
        "[1,]",
        "{\"a\":1} trailing",
        "{\"a\":1}{}",
        "// comment\n{}",
        "{'a':1}",
        "{\"a\":1,}",
        "\"unterminated",
        "\"\xff\xfe\"",  // not UTF-8
        "tru",
        "01",
        "{\"a\" 1}",
        Nested(JsonNode::kMaxDepth + 1),
    };
    for (const std::string& text : bad) {
        // Cut to 40 characters so that the deeply nested case does not flood the test output.
        EXPECT_FALSE(JsonNode::Parse(text).has_value()) << text.substr(0, 40);
    }
}

TEST(JsonNodeParse, AcceptsEveryKindOfDocument) {
    EXPECT_TRUE(ParseOrFail("{}").IsObject());
    EXPECT_TRUE(ParseOrFail(" [ ] ").IsArray());
    EXPECT_TRUE(ParseOrFail("\n42\n").IsNumber());
    EXPECT_TRUE(ParseOrFail("\"text\"").IsString());
    EXPECT_TRUE(ParseOrFail("false").IsBool());
    EXPECT_EQ(ParseOrFail(Nested(JsonNode::kMaxDepth)).Count(), 1);
    // Brackets inside strings do not count as nesting.
    const std::string brackets(2000, '[');
    EXPECT_EQ(ParseOrFail("[\"" + brackets + "\"]")[0].AsString(), brackets);
}

// A failed lookup gives an empty node that can itself be looked up, so a chain of keys and indexes
// needs only one check at its end. This covers absent keys, a child of a number, a key on an
// array, a null key, and the indexes -1 and 2 on a list of two.
TEST(JsonNodeMissing, MissingNodesCompareEqualToNothing) {
    const JsonNode root = ParseOrFail(R"({"section":{"n":1,"list":[1,2]},"gone":null})");
    EXPECT_FALSE(root == nullptr);
    EXPECT_TRUE(static_cast<bool>(root["section"]));

    EXPECT_TRUE(root["absent"] == nullptr);
    EXPECT_TRUE(nullptr == root["absent"]["deeper"][3]);
    EXPECT_TRUE(root["section"]["n"]["child of a number"] == nullptr);
    EXPECT_TRUE(root["section"]["list"][-1] == nullptr);
    EXPECT_TRUE(root["section"]["list"][2] == nullptr);
    EXPECT_TRUE(root["section"]["list"]["key of an array"] == nullptr);
    EXPECT_TRUE(JsonNode() == nullptr);
    EXPECT_TRUE(root[static_cast<const char*>(nullptr)] == nullptr);

    // A null value reads as nothing, although its key is present.
    EXPECT_TRUE(root["gone"] == nullptr);
    EXPECT_TRUE(root.HasKey("gone"));
    EXPECT_FALSE(root.HasKey("absent"));
    EXPECT_TRUE(root.HasKey("section"));
    // Positions in an array are not keys, not even when written as text.
    EXPECT_FALSE(root["section"]["list"].HasKey("0"));
    EXPECT_FALSE(JsonNode().HasKey("section"));
}

// One row gives the result of each conversion for one value. ToString is empty as an optional only
// for null and absent values, where AsString gives "" instead; that is how a caller tells them
// from a text that is really empty.
struct ReadCase {
    const char* key;
    std::int32_t asInt;
    double asDouble;
    bool asBool;
    std::string asString;
    std::optional<std::string> toString;
    int count;
};

// Some rows are easy to get wrong: 2.5 becomes the integer 2, the text "42" reads as a number but
// is false as a boolean, and an object or array gives an empty string, not its JSON.
TEST(JsonNodeRead, EveryKindReadsAsEveryType) {
    const JsonNode root = ParseOrFail(R"({
        "int": 42, "negative": -7, "real": 2.5, "zero": 0,
        "yes": true, "no": false,
        "text": "hello", "numeric text": "42", "empty text": "",
        "object": {"a": 1, "b": 2}, "array": [1, 2, 3], "null": null
    })");
    const std::vector<ReadCase> cases = {
        {"int", 42, 42.0, true, "42", "42", 0},
        {"negative", -7, -7.0, true, "-7", "-7", 0},
        {"real", 2, 2.5, true, "2.5", "2.5", 0},
        {"zero", 0, 0.0, false, "0", "0", 0},
        {"yes", 1, 1.0, true, "true", "true", 0},
        {"no", 0, 0.0, false, "false", "false", 0},
        {"text", 0, 0.0, false, "hello", "hello", 0},
        {"numeric text", 42, 42.0, false, "42", "42", 0},
        {"empty text", 0, 0.0, false, "", "", 0},
        {"object", 0, 0.0, false, "", "", 2},
        {"array", 0, 0.0, false, "", "", 3},
        {"null", 0, 0.0, false, "", std::nullopt, 0},
        {"missing", 0, 0.0, false, "", std::nullopt, 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.key);
        const JsonNode node = root[c.key];
        EXPECT_EQ(node.AsInt(), c.asInt);
        EXPECT_DOUBLE_EQ(node.AsDouble(), c.asDouble);
        EXPECT_FLOAT_EQ(node.AsFloat(), static_cast<float>(c.asDouble));
        EXPECT_EQ(node.AsBool(), c.asBool);
        EXPECT_EQ(node.AsString(), c.asString);
        EXPECT_EQ(node.ToString(), c.toString);
        EXPECT_EQ(node.Count(), c.count);
        // An object of two members has Count 2 but an empty AsArray, and an array has an empty
        // AsObject, so neither container passes for the other.
        EXPECT_EQ(node.AsArray().size(), std::string(c.key) == "array" ? 3u : 0u);
        EXPECT_EQ(node.AsObject().size(), std::string(c.key) == "object" ? 2u : 0u);
    }
}

// The whole text has to be one finite number, apart from blanks around it. So "42abc" gives 0, not
// 42, and "1e400", which is too large for a double, gives 0, not infinity. "99999999999" fits a
// double but not 32 bits, so only its integer is clamped.
TEST(JsonNodeRead, NumbersHeldAsTextReadAsNumbers) {
    struct Case {
        const char* text;
        std::int32_t asInt;
        double asDouble;
    };
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    const std::vector<Case> cases = {
        {"42", 42, 42.0},
        {" -7 ", -7, -7.0},
        {"\\t12\\n", 12, 12.0},  // escaped in the document: a tab and a line feed
        {"+5", 5, 5.0},
        {"007", 7, 7.0},
        {"3.9", 3, 3.9},
        {"-3.9", -3, -3.9},
        {"1e3", 1000, 1000.0},
        {"99999999999", kMax, 99999999999.0},
        {"-99999999999", kMin, -99999999999.0},
        {"42abc", 0, 0.0},
        {"4 2", 0, 0.0},
        {"0x10", 0, 0.0},
        {"++5", 0, 0.0},
        {"+-5", 0, 0.0},
        {"-", 0, 0.0},
        {"", 0, 0.0},
        {"nan", 0, 0.0},
        {"inf", 0, 0.0},
        {"1e400", 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The text goes into the document as it stands, so its escapes are decoded by the parser.
        // The element outlives the array node it was taken from, which is a temporary.
        const JsonNode node = ParseOrFail(std::string("[\"") + c.text + "\"]")[0];
        ASSERT_TRUE(node.IsString());
        EXPECT_EQ(node.AsInt(), c.asInt);
        EXPECT_DOUBLE_EQ(node.AsDouble(), c.asDouble);
    }
}

// Fractions are cut towards zero, so -2.99 gives -2, not -3. Values outside the range stop at its
// nearer end instead of wrapping: 2147483648 is one too large and gives 2147483647, and the
// largest unsigned 64-bit number does the same.
TEST(JsonNodeRead, IntegersTruncateAndSaturateAtThe32BitRange) {
    const JsonNode list = ParseOrFail(
        "[2147483647, -2147483648, 2147483648, -2147483649, 1e12, -1e12, "
        "18446744073709551615, 2.99, -2.99, 1e-300]");
    const std::vector<std::int32_t> expected = {
        2147483647,  -2147483648, 2147483647, -2147483648, 2147483647,
        -2147483648, 2147483647,  2,          -2,          0,
    };
    ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list[i].AsInt(), expected[static_cast<std::size_t>(i)]) << "element " << i;
    }
}

// Case and surrounding blanks are ignored, but only the word "true" counts. The text "1" is false
// here, although the number 1 reads as true.
TEST(JsonNodeRead, BooleansHeldAsTextReadAsBooleans) {
    const JsonNode list =
        ParseOrFail(R"(["true", "TRUE", " True ", "false", "yes", "1", "truex", ""])");
    const std::vector<bool> expected = {true, true, true, false, false, false, false, false};
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list[i].AsBool(), expected[static_cast<std::size_t>(i)]) << list[i].AsString();
    }
}

TEST(JsonNodeRead, StringEscapesAndUnicodeDecodeToUtf8) {
    // The raw string keeps C++ from touching the escapes, so the parser has to decode them. The
    // surrogate pair must join into one character of four UTF-8 bytes, not two of three bytes
    // each.
    const JsonNode list = ParseOrFail(
        R"(["a\"b\\c\/d", "line\nbreak\ttab", "\u00e9t\u00e9", "\ud83d\ude00", "日本語"])");
    EXPECT_EQ(list[0].AsString(), "a\"b\\c/d");
    EXPECT_EQ(list[1].AsString(), "line\nbreak\ttab");
    EXPECT_EQ(list[2].AsString(), "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(list[3].AsString(), "\xf0\x9f\x98\x80");
    EXPECT_EQ(list[4].AsString(), "日本語");
}

TEST(JsonNodeChildren, IterationFollowsDocumentOrder) {
    const JsonNode root = ParseOrFail(R"({"z": 1, "a": [3, 1, 2], "m": "x"})");

    std::vector<int> elements;
    for (const JsonNode& child : root["a"])
        elements.push_back(child.AsInt());
    EXPECT_EQ(elements, (std::vector<int>{3, 1, 2}));

    std::vector<std::string> keys;
    // The keys are deliberately not in alphabetical order: a sorted container would give a, m, z.
    for (const auto& [key, value] : root.AsObject())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));

    // Iterating or indexing an object goes through its member values in document order.
    std::vector<std::string> values;
    for (const JsonNode& child : root)
        values.push_back(child.ToJson());
    EXPECT_EQ(values, (std::vector<std::string>{"1", "[3,1,2]", "\"x\""}));
    // Index 1 is the second member, "a", whose first element is 3.
    EXPECT_EQ(root[1][0].AsInt(), 3);
    EXPECT_EQ(root[2].AsString(), "x");
    EXPECT_TRUE(root[3] == nullptr);

    const std::vector<JsonNode> array = root["a"].AsArray();
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array[2].AsInt(), 2);

    // Scalars and nothing have no children.
    int visited = 0;
    // The added 1 makes a visit count even when the child reads as 0.
    for (const JsonNode& child : root["m"])
        visited += child.AsInt() + 1;
    for (const JsonNode& child : root["missing"])
        visited += child.AsInt() + 1;
    EXPECT_EQ(visited, 0);
}

// The first "a" takes the first place and "b" the second; the later "a" then replaces the value 1
// with 3 without moving.
TEST(JsonNodeChildren, RepeatedKeyKeepsLastValueAtFirstPosition) {
    const JsonNode root = ParseOrFail(R"({"a": 1, "b": 2, "a": 3})");
    EXPECT_EQ(root.Count(), 2);
    EXPECT_EQ(root["a"].AsInt(), 3);
    EXPECT_EQ(root.ToJson(), R"({"a":3,"b":2})");
}

// The root is destroyed at the end of the inner block, and later `cells` and `level` are emptied
// as well, so at the end `copy` alone has to keep the document in memory.
TEST(JsonNodeChildren, ChildrenKeepTheirDocumentAlive) {
    JsonNode level;
    JsonNode cells;
    {
        std::optional<JsonNode> root =
            JsonNode::Parse(R"({"level": {"rows": 2, "cells": [[0, 1], [2, 0]]}})");
        ASSERT_TRUE(root.has_value());
        level = (*root)["level"];
        cells = level["cells"];
    }
    EXPECT_EQ(level["rows"].AsInt(), 2);
    EXPECT_EQ(cells[1][0].AsInt(), 2);
    JsonNode copy = cells;
    cells = JsonNode();
    level = JsonNode();
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.ToJson(), "[[0,1],[2,0]]");
}

TEST(JsonNodeChildren, ToJsonIsCompact) {
    const JsonNode root = ParseOrFail("{ \"a\" : [ 1 , true , \"x y\" ] , \"b\" : { } }");
    EXPECT_EQ(root.ToJson(), R"({"a":[1,true,"x y"],"b":{}})");
    // An empty node writes no text at all, not "null", and Parse would reject that result.
    EXPECT_EQ(JsonNode().ToJson(), "");
}

}  // namespace
