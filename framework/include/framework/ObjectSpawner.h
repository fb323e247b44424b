#pragma once
// A small timed spawner: every spawnRate seconds it takes an instance of its template from its
// pool (the first on its first frame) and calls Spawned() on it. Instances stay under the spawner,
// hidden through their canvas groups while they wait, and go back by FadeOut or Die.

#include <memory>

#include "engine/RectTransform.h"
#include "framework/ObjectPool.h"
#include "framework/Prefab.h"
#include "framework/UIElementBehaviour.h"

namespace Hollowpine {

/// What a spawner makes: the template's top object carries a SpawnObject (or a subclass).
class SpawnObject : public UIElementBehaviour {
public:
    /// The parent's rectangle (the spawner's, while it is out).
    Engine::RectTransform* ParentRectT();
    /// Called each time the spawner hands the object out. Empty in the base.
    virtual void Spawned() {}
    /// Alpha to 0, then animated to 1 over `duration`.
    void FadeIn(float duration);
    /// Alpha animated from 1 to 0 over `duration`, then back to its pool.
    void FadeOut(float duration);
    /// Back to its pool at once.
    void Die();
};

class ObjectSpawner : public UIElementBehaviour {
public:
    Prefab spawnObjectTemplate;
    /// Seconds between spawns.
    float spawnRate = 1.0f;
    /// Seconds until the next spawn.
    float timer = 0.0f;

    ObjectPool* spawnObjectPool() { return pool_.get(); }

    void Start() override;
    void Update() override;

private:
    std::unique_ptr<ObjectPool> pool_;
};

}  // namespace Hollowpine
