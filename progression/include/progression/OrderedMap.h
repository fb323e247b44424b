#pragma once
// A map that remembers the order in which its keys were added, as the progress maps do: the save
// file lists packs and levels in the order they got their entries.

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace Hollowpine::Linkwell {

template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    /// Adds (key, value) at the end and returns true; false, unchanged, when the key is there.
    bool Add(Key key, Value value) {
        if (index_.count(key) != 0) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }

    /// The value under key, added at the end as Value{} when the key is new.
    Value& GetOrAdd(const Key& key) {
        if (Value* found = Find(key)) return *found;
        Add(key, Value{});
        return entries_.back().second;
    }

    /// The value under key, or nullptr.
    const Value* Find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(const Key& key) const { return index_.count(key) != 0; }

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::map<Key, std::size_t> index_;
};

}  // namespace Hollowpine::Linkwell
