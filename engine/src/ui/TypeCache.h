#pragma once
// Fast "is this component a T" for the interface's per-frame walks. A dynamic_cast that fails
// compares type names all the way up the class tree; the answer for a dynamic type never changes,
// so it is worked out once per type and remembered (main thread only, like the rest of the UI).

#include <typeinfo>
#include <unordered_map>

#include "engine/Component.h"

namespace Engine::detail {

template <class T>
bool Is(const Component& component) {
    static std::unordered_map<const std::type_info*, bool> known;
    // Walks meet long runs of the same type (rows of images): the last answer goes first.
    static const std::type_info* lastType = nullptr;
    static bool lastAnswer = false;
    const std::type_info* type = &typeid(component);
    if (type == lastType) return lastAnswer;
    auto it = known.find(type);
    bool is;
    if (it != known.end()) {
        is = it->second;
    } else {
        is = dynamic_cast<const T*>(&component) != nullptr;
        known.emplace(type, is);
    }
    lastType = type;
    lastAnswer = is;
    return is;
}

/// The component as a T, or null (T must derive from Component without virtual inheritance).
template <class T>
const T* As(const Component& component) {
    return Is<T>(component) ? static_cast<const T*>(&component) : nullptr;
}
template <class T>
T* As(Component& component) {
    return Is<T>(component) ? static_cast<T*>(&component) : nullptr;
}

}  // namespace Engine::detail
