#pragma once
// The scene: every root object, the registry of live components in creation order, the routines and
// the deferred destruction. One scene is current at a time (Scene::Current()).

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace Engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene that GameObject::Create, FindObjectOfType and Destroy use.
    static Scene* Current();
    static Scene& Require();

    GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);
    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject& GetRoot(int index) const { return *roots_.at(static_cast<size_t>(index)); }
    /// First object with this name, searching every root depth first.
    GameObject* Find(const std::string& name) const;

    /// The first active and enabled component of type T, in creation order.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : registry_)
            if (c && c->isActiveAndEnabled())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : registry_)
            if (c && c->isActiveAndEnabled())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    /// Marks for destruction at the end of the frame. Destroying twice is harmless.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Destroys everything now (the application is quitting): OnDisable and OnDestroy run.
    void DestroyAll();

    // The phases of a frame, in the order the runtime calls them:
    //   1. input (the event system, outside the scene)
    //   2. UpdateComponents: Start for components that have not started, then Update, in
    //      creation order, for every component that is active and enabled
    //   3. RunRoutines: NextFrame, timed and condition waits that are due
    //   4. EndFrame: late steps, then EndOfFrame waits, then deferred destruction
    //   5. render (outside the scene)
    void UpdateComponents();
    void RunRoutines();
    void EndFrame();

    /// Engine services that run once a frame at the start of EndFrame, after the routines and
    /// before the end-of-frame waits (the interface fits its canvases and rebuilds its layout
    /// there, so a routine resuming at the end of the frame sees the layout). Steps run in the
    /// order added; a step may add or remove steps (the change counts from the next frame).
    int AddLateStep(std::function<void()> step);
    void RemoveLateStep(int token);

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines(const Component& owner);

    /// Number of live components (a measure for tests and benchmarks).
    size_t componentCount() const;

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& component);
    void Unregister(Component& component);
    void CompactRegistry();
    void Resume(const std::shared_ptr<RoutineState>& state);
    void PurgeRoutines();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void MarkDestroyed(GameObject& object);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> registry_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<WeakRef<GameObject>> pendingObjects_;
    std::vector<WeakRef<Component>> pendingComponents_;
    std::vector<std::pair<int, std::function<void()>>> lateSteps_;
    int nextLateStepToken_ = 1;
    Scene* previous_ = nullptr;
    bool registryDirty_ = false;
};

/// Shorthands on the current scene.
void Destroy(GameObject& object);
void Destroy(Component& component);
template <class T>
T* FindObjectOfType() {
    Scene* s = Scene::Current();
    return s ? s->FindObjectOfType<T>() : nullptr;
}

}  // namespace Engine
