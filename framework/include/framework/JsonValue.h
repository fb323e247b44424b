#pragma once
// The values the game writes into its save file: every saveable's Save() returns a JsonObject,
// and Utilities::ConvertToJsonString turns it into text.
//
// A JsonValue is exactly one of: a signed 32-bit integer, a boolean, a string, a list
// (JsonArray) or a map with string keys that keeps the order in which keys were added
// (JsonObject). There is no null and no floating point: the save file holds neither.
//
// Building in code:
//
//     JsonObject section;
//     section.Add("star_amount", starAmount);
//     section.Add("ads_unlocked_packs", JsonArray{"pack_a", "pack_b"});
//     JsonObject pack{{"pack_id", packId}, {"num_stars_earned", 3}};
//
// Nested values are written with their kind named (JsonArray{...}, JsonObject{...}); a bare
// brace list inside another brace list is ambiguous and does not compile, or worse, does.
//
// Only int32, bool and text convert implicitly. Other numbers (long, size_t, double, char) and
// pointers are refused at compile time so that a count never narrows silently and a pointer
// never turns into a boolean: cast to std::int32_t where that is what is meant.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Hollowpine {

class JsonValue;
using JsonArray = std::vector<JsonValue>;

/// A map from string keys to values that remembers insertion order. Keys are unique: Add
/// refuses a key that is already present and says so, which is how the save manager notices
/// two saveables with the same save id.
class JsonObject {
public:
    using Entry = std::pair<std::string, JsonValue>;
    using const_iterator = std::vector<Entry>::const_iterator;

    JsonObject() = default;
    /// Entries in the order given. When a key is repeated, the first occurrence is kept and the
    /// later ones are dropped, exactly as if each entry had been passed to Add in turn.
    JsonObject(std::initializer_list<Entry> entries);

    /// Appends (key, value) and returns true; returns false and leaves the object unchanged when
    /// the key is already present.
    bool Add(std::string key, JsonValue value);
    /// Replaces the value of an existing key in place (its position is kept), or appends.
    void Set(std::string key, JsonValue value);

    bool Contains(std::string_view key) const;
    /// The value under key, or nullptr.
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);

    std::size_t Size() const;
    bool Empty() const;
    const_iterator begin() const;
    const_iterator end() const;

    /// Same entries in the same order.
    bool operator==(const JsonObject& other) const;

private:
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
    // Small objects (every save section) are searched linearly; larger ones get a key index.
    static constexpr std::size_t kIndexThreshold = 16;

    std::size_t IndexOf(std::string_view key) const;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    std::vector<Entry> entries_;
    // Position of each key; filled once Size() > kIndexThreshold.
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

class JsonValue {
public:
    enum class Kind { Object, Array, String, Bool, Int };
    using Storage = std::variant<JsonObject, JsonArray, std::string, bool, std::int32_t>;

    /// The integer 0.
    JsonValue() : value_(std::in_place_type<std::int32_t>, 0) {}
    JsonValue(std::int32_t value) : value_(std::in_place_type<std::int32_t>, value) {}
    JsonValue(bool value) : value_(std::in_place_type<bool>, value) {}
    /// A null pointer gives the empty string.
    JsonValue(const char* text)
        : value_(std::in_place_type<std::string>, text != nullptr ? text : "") {}
    JsonValue(std::string text) : value_(std::in_place_type<std::string>, std::move(text)) {}
    JsonValue(std::string_view text) : value_(std::in_place_type<std::string>, text) {}
    JsonValue(JsonArray list) : value_(std::in_place_type<JsonArray>, std::move(list)) {}
    JsonValue(JsonObject map) : value_(std::in_place_type<JsonObject>, std::move(map)) {}

    template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> &&
             !std::is_same_v<T, std::int32_t>) JsonValue(T)
    = delete;
    template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>) JsonValue(T*)
    = delete;
    JsonValue(std::nullptr_t) = delete;

    // Defined out of line: inlined copies and moves of the variant trip a false
    // "may be used uninitialized" warning in GCC 12 at -O2 in every caller.
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    Kind GetKind() const { return static_cast<Kind>(value_.index()); }
    bool IsObject() const { return GetKind() == Kind::Object; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInt() const { return GetKind() == Kind::Int; }

    /// The held value when it is of type T (JsonObject, JsonArray, std::string, bool or
    /// std::int32_t), otherwise nullptr.
    template <class T>
    const T* GetIf() const {
        return std::get_if<T>(&value_);
    }
    template <class T>
    T* GetIf() {
        return std::get_if<T>(&value_);
    }
    const Storage& Get() const { return value_; }

    /// Same kind and equal content (objects: same entries in the same order).
    bool operator==(const JsonValue& other) const;

private:
    Storage value_;
};

// JsonObject's members that touch its entries need the complete JsonValue.
inline bool JsonObject::Contains(std::string_view key) const {
    return IndexOf(key) != kNotFound;
}
inline std::size_t JsonObject::Size() const {
    return entries_.size();
}
inline bool JsonObject::Empty() const {
    return entries_.empty();
}
inline JsonObject::const_iterator JsonObject::begin() const {
    return entries_.begin();
}
inline JsonObject::const_iterator JsonObject::end() const {
    return entries_.end();
}

}  // namespace Hollowpine
