/*
 * Pins down the contract of the JSON value and object types used for save data. Compile-time
 * checks fix which C++ types may become a value. The runtime tests then cover kinds without
 * conversion, objects that keep insertion order and refuse duplicate keys, and the same behaviour
 * once an object is large.
 */
#include "framework/JsonValue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Hollowpine::JsonArray;
using Hollowpine::JsonObject;
using Hollowpine::JsonValue;

// Building a save map in code must not turn a pointer into a boolean or narrow a count
// silently; the refused conversions are part of the type's contract.
static_assert(std::is_convertible_v<std::int32_t, JsonValue>);
static_assert(std::is_convertible_v<bool, JsonValue>);
static_assert(std::is_convertible_v<const char*, JsonValue>);
static_assert(std::is_convertible_v<std::string, JsonValue>);
static_assert(std::is_convertible_v<JsonArray, JsonValue>);
static_assert(std::is_convertible_v<JsonObject, JsonValue>);
// Floating point numbers are refused outright, so a fraction cannot be cut off on the way into a
// 32-bit integer.
static_assert(!std::is_constructible_v<JsonValue, double>);
static_assert(!std::is_constructible_v<JsonValue, float>);
// Wider integers are refused as well; a caller with a size or a 64-bit count has to cast, which
// makes the narrowing visible.
static_assert(!std::is_constructible_v<JsonValue, std::int64_t>);
static_assert(!std::is_constructible_v<JsonValue, std::size_t>);
static_assert(!std::is_constructible_v<JsonValue, char>);
// A plain bool parameter would accept any pointer, since pointers convert to bool in C++; these
// checks keep that route closed.
static_assert(!std::is_constructible_v<JsonValue, int*>);
static_assert(!std::is_constructible_v<JsonValue, const JsonObject*>);
static_assert(!std::is_constructible_v<JsonValue, std::nullptr_t>);

// Returns the keys in iteration order, so that comparing the result checks the order as well as
// the content.
std::vector<std::string> KeysOf(const JsonObject& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object)
        keys.push_back(key);
    return keys;
}

TEST(JsonValue, HoldsExactlyTheKindItWasBuiltFrom) {
    // A default value is the integer 0, not a separate null kind.
    EXPECT_EQ(JsonValue().GetKind(), JsonValue::Kind::Int);
    EXPECT_EQ(*JsonValue().GetIf<std::int32_t>(), 0);
    EXPECT_EQ(*JsonValue(-7).GetIf<std::int32_t>(), -7);
    EXPECT_EQ(*JsonValue(true).GetIf<bool>(), true);
    EXPECT_EQ(*JsonValue("text").GetIf<std::string>(), "text");
    EXPECT_EQ(*JsonValue(std::string_view("view")).GetIf<std::string>(), "view");
    // A null C string becomes empty text. The cast is needed because a bare nullptr does not
    // compile here, as asserted above.
    EXPECT_EQ(*JsonValue(static_cast<const char*>(nullptr)).GetIf<std::string>(), "");
    EXPECT_TRUE(JsonValue(JsonArray{}).IsArray());
    EXPECT_TRUE(JsonValue(JsonObject{}).IsObject());

    // A string literal is text, not a boolean.
    EXPECT_TRUE(JsonValue("false").IsString());
    // Asking for another kind gives a null pointer; 1 is not read as true.
    EXPECT_EQ(JsonValue(1).GetIf<bool>(), nullptr);
    EXPECT_NE(JsonValue(1), JsonValue(true));
    EXPECT_NE(JsonValue("1"), JsonValue(1));
    EXPECT_EQ(JsonValue(JsonArray{1, "a", JsonArray{true}}),
              JsonValue(JsonArray{1, "a", JsonArray{true}}));
}

TEST(JsonObject, KeepsInsertionOrder) {
    JsonObject section;
    EXPECT_TRUE(section.Empty());
    section.Add("num_stars_earned", JsonArray{});
    section.Add("star_amount", 3);
    section.Add("ads_unlocked_packs", JsonArray{"pack_b", "pack_a"});
    section.Add("hint_amount", 5);
    EXPECT_EQ(KeysOf(section), (std::vector<std::string>{"num_stars_earned", "star_amount",
                                                         "ads_unlocked_packs", "hint_amount"}));
    EXPECT_EQ(section.Size(), 4u);

    const JsonObject literal{{"z", 1}, {"a", 2}, {"m", JsonObject{{"inner", true}}}};
    EXPECT_EQ(KeysOf(literal), (std::vector<std::string>{"z", "a", "m"}));
    ASSERT_NE(literal.Find("m"), nullptr);
    EXPECT_EQ(*literal.Find("m")->GetIf<JsonObject>()->Find("inner"), JsonValue(true));

    // Equality respects order: the same entries added differently are a different file.
    EXPECT_NE((JsonObject{{"a", 1}, {"b", 2}}), (JsonObject{{"b", 2}, {"a", 1}}));
    EXPECT_EQ((JsonObject{{"a", 1}, {"b", 2}}), (JsonObject{{"a", 1}, {"b", 2}}));
}

TEST(JsonObject, DuplicateKeysAreRefusedAndReported) {
    JsonObject root;
    EXPECT_TRUE(root.Add("game", JsonObject{{"star_amount", 1}}));
    EXPECT_TRUE(root.Add("sound_manager", JsonObject{}));
    // The refused Add leaves the object as it was: star_amount is still 1, not 99, and the size
    // stays 2.
    EXPECT_FALSE(root.Add("game", JsonObject{{"star_amount", 99}}));
    EXPECT_EQ(root.Size(), 2u);
    EXPECT_EQ(*root.Find("game"), JsonValue(JsonObject{{"star_amount", 1}}));

    // In a brace list the first occurrence wins, as with Add.
    const JsonObject literal{{"a", 1}, {"b", 2}, {"a", 3}};
    EXPECT_EQ(literal, (JsonObject{{"a", 1}, {"b", 2}}));

    // Set replaces in place instead.
    JsonObject settings{{"is_music_on", true}, {"is_sound_effects_on", true}};
    // An existing key keeps its position and a new one goes to the end. The comparison below would
    // fail if Set removed is_music_on and added it again, because equality respects order.
    settings.Set("is_music_on", false);
    settings.Set("volume", 7);
    EXPECT_EQ(settings,
              (JsonObject{{"is_music_on", false}, {"is_sound_effects_on", true}, {"volume", 7}}));
    // Find hands out a pointer to the stored value itself, so assigning through it changes the
    // object.
    JsonValue* volume = settings.Find("volume");
    ASSERT_NE(volume, nullptr);
    *volume = 8;
    EXPECT_EQ(*settings.Find("volume"), JsonValue(8));
    EXPECT_EQ(settings.Find("missing"), nullptr);
    EXPECT_FALSE(settings.Contains("missing"));
}

TEST(JsonObject, LargeObjectsStillFindAndRefuseEveryKey) {
    // Large enough to switch from a linear search to a key index.
    constexpr int kCount = 300;
    JsonObject levels;
    for (int i = 0; i < kCount; ++i) {
        // Adding one at a time takes the object through every size up to 300, including the point
        // where the search method changes.
        ASSERT_TRUE(levels.Add("level_" + std::to_string(i), i));
    }
    for (int i = 0; i < kCount; ++i) {
        const std::string key = "level_" + std::to_string(i);
        ASSERT_TRUE(levels.Contains(key));
        EXPECT_EQ(*levels.Find(key), JsonValue(i));
        // The refused value is -1, which no entry holds, and the size check after the loop shows
        // that nothing was added.
        EXPECT_FALSE(levels.Add(key, -1));
    }
    EXPECT_EQ(levels.Size(), static_cast<std::size_t>(kCount));
    // The keys run from level_0 to level_299, so this is the first one past the end.
    EXPECT_FALSE(levels.Contains("level_300"));

    // A copy answers for itself: changing it leaves the original alone.
    JsonObject copy = levels;
    // One existing key is changed and one new key added, so both the values and the key lookup of
    // the copy must be separate from the original.
    copy.Set("level_5", 500);
    EXPECT_TRUE(copy.Add("extra", 1));
    EXPECT_EQ(*copy.Find("level_5"), JsonValue(500));
    EXPECT_EQ(*levels.Find("level_5"), JsonValue(5));
    EXPECT_FALSE(levels.Contains("extra"));
    EXPECT_EQ(KeysOf(copy).back(), "extra");
    // Replacing the value left level_5 in its old place, index 5, in the large object too.
    EXPECT_EQ(KeysOf(copy)[5], "level_5");
}

}  // namespace
