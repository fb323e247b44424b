/*
 * Stores a JSON object's entries in insertion order with unique keys. Lookups scan the entries
 * while there are few; once the count passes kIndexThreshold, Add builds an index from key to
 * position and keeps it up to date.
 */
#include "framework/JsonValue.h"

namespace Hollowpine {

JsonObject::JsonObject(std::initializer_list<Entry> entries) {
    entries_.reserve(entries.size());
    for (const Entry& entry : entries)
        Add(entry.first, entry.second);
}

std::size_t JsonObject::IndexOf(std::string_view key) const {
    // An empty index means it has not been built yet, not that the object has no entries.
    if (!index_.empty()) {
        auto it = index_.find(key);
        return it == index_.end() ? kNotFound : it->second;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first == key) return i;
    }
    return kNotFound;
}

bool JsonObject::Add(std::string key, JsonValue value) {
    // A duplicate is refused and the first value stays, which also holds for the initializer list;
    // Set is the way to replace a value.
    if (IndexOf(key) != kNotFound) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    if (!index_.empty()) {
        // The key has been moved from by now, so it is read back from the stored entry.
        index_.emplace(entries_.back().first, entries_.size() - 1);
    } else if (entries_.size() > kIndexThreshold) {
        index_.reserve(entries_.size() * 2);
        for (std::size_t i = 0; i < entries_.size(); ++i)
            index_.emplace(entries_[i].first, i);
    }
    return true;
}

void JsonObject::Set(std::string key, JsonValue value) {
    const std::size_t i = IndexOf(key);
    if (i == kNotFound) {
        Add(std::move(key), std::move(value));
    } else {
        // Replacing the value in place keeps the entry's position, so the index stays correct.
        entries_[i].second = std::move(value);
    }
}

const JsonValue* JsonObject::Find(std::string_view key) const {
    const std::size_t i = IndexOf(key);
    // The pointer leads into entries_, so a later Add that makes it grow can invalidate it.
    return i == kNotFound ? nullptr : &entries_[i].second;
}

JsonValue* JsonObject::Find(std::string_view key) {
    const std::size_t i = IndexOf(key);
    return i == kNotFound ? nullptr : &entries_[i].second;
}

bool JsonObject::operator==(const JsonObject& other) const {
    // Order counts: the same keys and values added in a different order compare unequal.
    return entries_ == other.entries_;
}

JsonValue::JsonValue(const JsonValue& other) = default;
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue& other) = default;
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;
JsonValue::~JsonValue() = default;

bool JsonValue::operator==(const JsonValue& other) const {
    return value_ == other.value_;
}

}  // namespace Hollowpine
