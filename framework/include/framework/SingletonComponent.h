#pragma once
// Base of every long-lived manager: one registered component per type T, reached through
// T::Instance().
//
//   class SoundManager : public Hollowpine::SingletonComponent<SoundManager> {
//   public:
//       static constexpr const char* TypeName = "SoundManager";   // optional, see below
//       void Awake() override {
//           SingletonComponent::Awake();   // the creation hook: registers this instance
//           ...
//       }
//   };
//
// The slot is class-wide and lives as long as the process. It holds a weak handle: once the
// registered component is destroyed the slot reads as empty again and the next Instance()
// searches the scene. Everything here runs on the main thread.
//
// Type names in log lines (SingletonTypeName()): T::TypeName when T declares a
// `static constexpr const char* TypeName`, otherwise the class name without its namespaces and
// template arguments, taken from the compiler's type information ("GameManager").

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/WeakRef.h"

namespace Hollowpine {

namespace detail {

/// The readable name of a type: demangled, namespaces and template arguments removed
/// ("Hollowpine::Linkwell::GameManager" reads "GameManager").
std::string ReadableTypeName(const std::type_info& type);

template <class T, class = void>
struct HasTypeName : std::false_type {};
template <class T>
struct HasTypeName<T, std::void_t<decltype(T::TypeName)>> : std::true_type {};

}  // namespace detail

template <class T>
class SingletonComponent : public Engine::Component {
public:
    /// The registered instance. When the slot is empty the scene is searched for an active
    /// component of type T and the result is kept; when there is still none, a warning is
    /// logged and nullptr is returned (each time).
    static T* Instance() {
        if (!slot_) slot_ = Engine::FindObjectOfType<T>();
        T* found = slot_.Get();
        if (!found)
            Engine::Log::Warning(
                "[SingletonComponent] Returning null instance for component of type " +
                SingletonTypeName() + ".");
        return found;
    }

    /// True when an instance is registered. Searches nothing and logs nothing.
    static bool Exists() { return static_cast<bool>(slot_); }

    /// The name used for T in log lines.
    static std::string SingletonTypeName() {
        if constexpr (detail::HasTypeName<T>::value)
            return std::string(T::TypeName);
        else
            return detail::ReadableTypeName(typeid(T));
    }

    /// Registers this object's component of type T. When another component already holds the
    /// slot, logs a warning and returns false: this one stays alive and unregistered.
    bool SetInstance() {
        T* own = gameObject().template GetComponent<T>();
        T* current = slot_.Get();
        if (current && current != own) {
            Engine::Log::Warning("[SingletonComponent] Instance already set for type " +
                                 SingletonTypeName());
            return false;
        }
        slot_ = own;
        return true;
    }

    /// The creation hook: registers the instance. Managers that override it call this first.
    void Awake() override { SetInstance(); }

protected:
    SingletonComponent() = default;

private:
    static inline Engine::WeakRef<T> slot_;
};

}  // namespace Hollowpine
