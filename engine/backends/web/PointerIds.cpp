/*
 * Keeps a short list of the pointers that are down, each paired with its engine id. Find looks a
 * pointer up or adds it, and Release frees its id for the next one.
 */
#include "web/PointerIds.h"

#include <algorithm>

namespace Engine {

int PointerIds::Find(int browserId, bool mouse, bool create) {
    const int key = mouse ? -1 : browserId;
    for (auto& [browser, id] : held_)
        if (browser == key) return id;
    if (!create) return -1;
    int id = 0;
    if (!mouse) {
        // Tries ids upwards until one is free: with 0 and 2 held, a new finger gets 1.
        for (;; ++id) {
            bool used = false;
            for (auto& held : held_)
                used = used || held.second == id;
            if (!used) break;
        }
    }
    held_.emplace_back(key, id);
    return id;
}

void PointerIds::Release(int browserId, bool mouse) {
    const int key = mouse ? -1 : browserId;
    held_.erase(std::remove_if(held_.begin(), held_.end(),
                               [&](const auto& held) { return held.first == key; }),
                held_.end());
}

}  // namespace Engine
