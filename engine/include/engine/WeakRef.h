#pragma once
// Weak handles to scene objects and components: they read as null once the target is destroyed, so
// no reference held across frames can dangle.

#include <cstddef>
#include <memory>

namespace Engine {

/// Base of everything the scene owns. Its life token is shared with the handles that watch it.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<void> LifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->LifeToken();
    }
    WeakRef(T& target) : WeakRef(&target) {}
    template <class U>
    WeakRef(const WeakRef<U>& other) : WeakRef(static_cast<T*>(other.Get())) {}

    /// The target, or nullptr once it has been destroyed.
    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const WeakRef& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace Engine
