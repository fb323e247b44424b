#pragma once
// A map from text keys to values of any type that enumerates in the order keys were added: the
// "map from string to object" that analytics events carry. A map that is cleared and refilled
// enumerates in the order of the refill.
//
//   ObjectMap params;
//   params.Add("pack", pack);            // std::string
//   params.Add("level_id", levelId);     // std::int32_t
//
// Values keep their exact type (a std::int32_t stays one, a float stays a float), since the
// services that receive them decide by type. Text always arrives as std::string: a string literal
// or a std::string_view is stored as a std::string, so that text is one type. An empty std::any
// stands for null.
//
// Maps are small (a handful of keys), so keys are found by a linear search.

#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

class ObjectMap {
public:
    using Entry = std::pair<std::string, std::any>;
    using const_iterator = std::vector<Entry>::const_iterator;

    /// Wraps a value as it is stored: text as std::string, everything else as its own type.
    template <class T>
    static std::any Value(T&& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, std::any>)
            return std::forward<T>(value);
        else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*> ||
                           std::is_same_v<D, std::string_view>)
            return std::any(std::string(value));
        else
            return std::any(D(std::forward<T>(value)));
    }

    /// Appends (key, value) and returns true; false, leaving the map as it was, when the key is
    /// already there.
    template <class T>
    bool Add(std::string key, T&& value) {
        if (Contains(key)) return false;
        entries_.emplace_back(std::move(key), Value(std::forward<T>(value)));
        return true;
    }
    /// Replaces the value of a key in place (it keeps its position), or appends it.
    template <class T>
    void Set(std::string key, T&& value) {
        if (std::any* found = Find(key)) {
            *found = Value(std::forward<T>(value));
            return;
        }
        entries_.emplace_back(std::move(key), Value(std::forward<T>(value)));
    }
    /// Removes the key; false when it was not there.
    bool Remove(std::string_view key);
    void Clear() { entries_.clear(); }

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// The value under key, or nullptr.
    const std::any* Find(std::string_view key) const;
    std::any* Find(std::string_view key);

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace Platform
