/*
 * Pins down the exact text that ConvertToJsonString produces, both as plain JSON and in the
 * quote-escaped form meant to sit inside a JSON string. Write yields the plain form. ReadBack
 * parses text with the platform's reader, and FromNode turns the parsed tree into a JsonValue
 * again, so that a round trip is judged by comparing whole values. The table tests compare text
 * byte for byte, and the round-trip tests then show that the reader accepts that text and gets the
 * same data from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "framework/JsonValue.h"
#include "framework/Utilities.h"
#include "platform/JsonNode.h"

namespace {

using Hollowpine::JsonArray;
using Hollowpine::JsonObject;
using Hollowpine::JsonValue;
using Hollowpine::Utilities;
using Platform::JsonNode;

// The false asks for plain JSON, without the extra layer of escapes that the quote-escape tests
// turn on.
std::string Write(const JsonValue& value) {
    return Utilities::ConvertToJsonString(value, false);
}

// Rebuilds a value from what the reader sees, so a round trip can be compared whole.
JsonValue FromNode(const JsonNode& node) {
    if (node.IsObject()) {
        JsonObject object;
        // Each child is rebuilt before it is added, and the fields go in as the reader lists them,
        // so their order carries over to the rebuilt object.
        for (const auto& [key, child] : node.AsObject())
            object.Add(key, FromNode(child));
        return object;
    }
    if (node.IsArray()) {
        JsonArray array;
        for (const JsonNode& child : node)
            array.push_back(FromNode(child));
        return array;
    }
    if (node.IsString()) return node.AsString();
    if (node.IsBool()) return node.AsBool();
    // Whatever is not an object, list, string or bool is read as an integer, so this helper suits
    // only documents made of those kinds, like the ones built here.
    return node.AsInt();
}

// An empty result means that the text did not parse, so callers must check for it before they
// dereference.
std::optional<JsonValue> ReadBack(const std::string& text) {
    std::optional<JsonNode> node = JsonNode::Parse(text);
    if (!node) return std::nullopt;
    return FromNode(*node);
}

TEST(JsonWriter, WritesEachKindCompactly) {
    struct Case {
        const char* name;
        JsonValue value;
        std::string text;
    };
    // The list holding one list must give [[3]]: if the braces copied the inner list instead of
    // wrapping it, the text would be [3]. The string rows also show that a literal is stored as a
    // string and not as a bool, to which a pointer converts as well. The smallest int has no
    // positive counterpart in 32 bits, so it fails if digits are made by negating first. Sorted
    // keys would give a, m, z instead of z, a, m.
    const std::vector<Case> cases = {
        {"list of lists", JsonArray{JsonArray{1, 2}, JsonArray{3}}, "[[1,2],[3]]"},
        {"list holding one list", JsonArray{JsonArray{3}}, "[[3]]"},
        {"empty map", JsonObject{}, "{}"},
        {"empty list", JsonArray{}, "[]"},
        {"false", false, "false"},
        {"true", true, "true"},
        {"minus seven", -7, "-7"},
        {"zero", 0, "0"},
        {"int max", std::numeric_limits<std::int32_t>::max(), "2147483647"},
        {"int min", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        {"string with a space", "pack one", "\"pack one\""},
        {"empty string", "", "\"\""},
        {"empty lists nest", JsonArray{JsonArray{}, JsonObject{}}, "[[],{}]"},
        {"map keeps insertion order",
         JsonObject{{"z", 1}, {"a", JsonArray{"x", true}}, {"m", JsonObject{{"k", -1}}}},
         R"({"z":1,"a":["x",true],"m":{"k":-1}})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Write(c.value), c.text) << c.name;
    }
}

TEST(JsonWriter, WritesTheSoundOnlySaveFileAsOneLine) {
    const JsonObject file{
        {"sound_manager", JsonObject{{"is_music_on", true}, {"is_sound_effects_on", false}}}};
    EXPECT_EQ(Write(file), R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":false}})");
}

TEST(JsonWriter, EscapesOnlyWhatJsonRequires) {
    struct Case {
        std::string raw;
        // Includes the surrounding quotes, so the same text can be checked as a whole value and as
        // a key.
        std::string written;
    };
    // The row with a zero byte passes its length, 3 + 1 + 3 = 7, because a string built from the
    // bare literal would end at "nul".
    const std::vector<Case> cases = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\levels\\", R"("C:\\levels\\")"},
        {"two\nlines\r\n", R"("two\nlines\r\n")"},
        {"tab\there", R"("tab\there")"},
        {"\b\f", R"("\b\f")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"\x01\x1f", R"("\u0001\u001f")"},
        {"del\x7f stays", "\"del\x7f stays\""},
        {"slash / stays", R"("slash / stays")"},
        {"caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80",
         "\"caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Write(c.raw), c.written);
        // Keys are escaped the same way.
        EXPECT_EQ(Write(JsonObject{{c.raw, 1}}), "{" + c.written + ":1}");
    }
}

TEST(JsonWriter, RepairsInvalidUtf8SoTheTextStaysReadable) {
    // Each broken stretch becomes U+FFFD, one for every maximal part of a sequence that could
    // have been valid; well-formed text around it is kept.
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string raw;
        std::string repaired;
    };
    // F0 9F 98 is a proper start of a four-byte sequence, so the three bytes share one mark and
    // the x after them is kept. C0 can start nothing and AF cannot stand alone, which makes two
    // marks. E0, ED and F4 each limit the byte that may follow, so in those rows the first byte is
    // already broken by itself and each later byte gets its own mark. The row starting with "ok"
    // holds the last valid code points before those limits, U+10FFFF and U+D7FF.
    const std::vector<Case> cases = {
        {"\xFF", fffd},
        {"a\x80z", "a" + fffd + "z"},
        {"ends in \xE6\x97", "ends in " + fffd},
        {"\xF0\x9F\x98x", fffd + "x"},
        {"\xC0\xAF", fffd + fffd},                        // overlong slash
        {"\xE0\x80\xAF", fffd + fffd + fffd},             // overlong, three bytes
        {"\xED\xA0\x80", fffd + fffd + fffd},             // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // beyond U+10FFFF
        {"\xF5\xC2", fffd + fffd},
        {"ok \xF4\x8F\xBF\xBF \xED\x9F\xBF", "ok \xF4\x8F\xBF\xBF \xED\x9F\xBF"},
        {"\xC3\xA9\xC3", "\xC3\xA9" + fffd},
    };
    for (const Case& c : cases) {
        // Prints the raw bytes in readable form, since a failure message with broken UTF-8 would
        // be hard to match to its row.
        SCOPED_TRACE(::testing::PrintToString(c.raw));
        EXPECT_EQ(Write(c.raw), "\"" + c.repaired + "\"");
        // Puts the broken bytes into a key and into a list element, so both paths through the
        // writer have to repair them.
        const JsonObject data{{"key " + c.raw, JsonArray{c.raw}}};
        const std::optional<JsonValue> back = ReadBack(Write(data));
        ASSERT_TRUE(back.has_value());
        // The repair loses data: what comes back is the repaired text, not the raw bytes that were
        // written.
        EXPECT_EQ(*back, JsonValue(JsonObject{{"key " + c.repaired, JsonArray{c.repaired}}}));
        // Escaped for a string, the text is just as valid.
        EXPECT_TRUE(JsonNode::Parse("\"" + Utilities::ConvertToJsonString(data, true) + "\""));
    }
}

// Quotes and backslashes of the finished plain text each gain a backslash. A quote inside a string
// is \" in plain JSON and becomes \\\" here, while a line break goes from \n to \\n.
TEST(JsonWriter, QuoteEscapesApplyAtEveryDepth) {
    EXPECT_EQ(Utilities::ConvertToJsonString(JsonObject{{"id", "abc"}}, true),
              R"({\"id\":\"abc\"})");
    EXPECT_EQ(Utilities::ConvertToJsonString(JsonObject{{"a", "b"}}, true), R"({\"a\":\"b\"})");
    const JsonObject nested{{"outer", JsonArray{JsonObject{{"inner", JsonArray{"deep", 1}}}}}};
    EXPECT_EQ(Utilities::ConvertToJsonString(nested, true),
              R"({\"outer\":[{\"inner\":[\"deep\",1]}]})");
    // Numbers, bools and brackets contain no quotes, so both forms are the same for them.
    EXPECT_EQ(Utilities::ConvertToJsonString(JsonArray{1, false}, true), "[1,false]");
    // Characters escaped in the plain text get their backslashes escaped again.
    EXPECT_EQ(Utilities::ConvertToJsonString(JsonArray{"a\"b\\c\nd"}, true),
              R"([\"a\\\"b\\\\c\\nd\"])");
}

TEST(JsonWriter, QuoteEscapedTextIsAValidJsonStringBody) {
    const JsonObject data{
        {"ids", JsonArray{"plain", "quote \" inside", "back\\slash", "new\nline", "\x02"}},
        {"caf\xc3\xa9", JsonObject{{"n", -3}, {"on", true}}},
    };
    // Both forms come from the same data. Parsing the wrapper must strip exactly one layer of
    // escapes, which turns the second form into the first.
    const std::string plain = Utilities::ConvertToJsonString(data, false);
    const std::string escaped = Utilities::ConvertToJsonString(data, true);

    // Placed inside a JSON string, the escaped form reads back as the plain text...
    std::optional<JsonNode> wrapper = JsonNode::Parse("{\"payload\":\"" + escaped + "\"}");
    ASSERT_TRUE(wrapper.has_value()) << escaped;
    EXPECT_EQ((*wrapper)["payload"].AsString(), plain);
    // ...which in turn reads back as the data.
    EXPECT_EQ(ReadBack((*wrapper)["payload"].AsString()), JsonValue(data));
}

TEST(JsonWriter, ReaderReadsBackWhatTheWriterWrote) {
    const JsonObject save{
        {"game",
         JsonObject{
             {"num_stars_earned",
              JsonArray{JsonObject{{"pack_id", "pack \"deluxe\""}, {"num_stars_earned", 12}}}},
             {"level_statuses",
              JsonArray{JsonObject{{"pack_id", "C:\\packs\\one"}, {"level_statuses", "0_1_1_0"}}}},
             {"level_save_datas",
              JsonArray{JsonObject{{"placed_line_segments", JsonArray{JsonArray{0, 0, 0, 1}}},
                                   {"num_moves", 3},
                                   {"hints", JsonArray{}},
                                   {"id", "line one\nline two\r\t\x01"}}}},
             {"star_amount", std::numeric_limits<std::int32_t>::min()},
             {"ads_unlocked_packs",
              JsonArray{"caf\xc3\xa9", "\xe6\x97\xa5\xe6\x9c\xac", "\xf0\x9f\x98\x80", ""}},
             {"hint_amount", std::numeric_limits<std::int32_t>::max()},
             {"num_levels_till_ad", -2},
         }},
        {"sound_manager", JsonObject{{"is_music_on", true}, {"is_sound_effects_on", false}}},
        {"analytics_manager", JsonObject{}},
    };
    // One of the expected spaces is in the first pack_id and two are in the id with the line
    // break. The count has to follow any change to the strings above.
    const std::string text = Write(save);
    // Compact: the only spaces are the three inside strings, and no raw line break or tab.
    EXPECT_EQ(std::count(text.begin(), text.end(), ' '), 3);
    // The id does hold a line break, a carriage return and a tab, so this passes only if they were
    // written as escapes.
    EXPECT_EQ(text.find_first_of("\t\n\r"), std::string::npos);

    const std::optional<JsonValue> back = ReadBack(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(*back, JsonValue(save));
    // Writing the rebuilt value gives identical bytes only if field order also survived the
    // reader.
    EXPECT_EQ(Write(*back), text);
}

}  // namespace
