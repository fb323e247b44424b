#pragma once
// Base of every behaviour on a scene object. The engine calls, on the main thread:
//   Awake            when the component is added
//   OnEnable         when it becomes active and enabled in the hierarchy (right after Awake if so)
//   Start            once, before its first Update (also for components added at run time)
//   Update           every frame while active and enabled
//   OnDisable        when it stops being active and enabled (also before OnDestroy)
//   OnApplicationPause(bool), OnApplicationFocus(bool)   to every live component
//   OnDestroy        when it is really destroyed, at the end of the frame of the Destroy call

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/WeakRef.h"

namespace Engine {

class GameObject;
class RectTransform;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    RectTransform& rectTransform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy: the state in which Update runs.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// Starts a routine owned by this component: it runs at once up to its first wait, and stops
    /// when the component is destroyed or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;

    // Delivers OnEnable/OnDisable when the effective state differs from the last one delivered.
    void RefreshEnabledState();

    GameObject* owner_ = nullptr;
    // Where the scene's registry holds this component, so unregistering needs no search.
    size_t registryIndex_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool enabledDelivered_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
};

}  // namespace Engine
