/*
 * Finds and removes entries by scanning them in order and comparing keys exactly.
 */
#include "platform/ObjectMap.h"

namespace Platform {

// Null when the key is absent. The pointer leads into entries_, so it dangles once that entry is
// removed.
const std::any* ObjectMap::Find(std::string_view key) const {
    for (const Entry& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

std::any* ObjectMap::Find(std::string_view key) {
    for (Entry& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

bool ObjectMap::Remove(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->first == key) {
            // Erasing invalidates the iterator, hence the immediate return.
            entries_.erase(it);
            return true;
        }
    return false;
}

}  // namespace Platform
