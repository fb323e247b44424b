/*
 * Reuses copies of a template object instead of creating and destroying them. Every copy carries a
 * PoolObject that points back to its pool, which lets the static return find the owner from the
 * object alone. GetObject hands out the first waiting copy, or makes one when none waits, and a
 * return moves the copy under the pool's parent, hides it and marks it free. Copies are tracked by
 * weak handles, so ones destroyed elsewhere are simply skipped.
 */
#include "framework/ObjectPool.h"

#include <utility>

#include "engine/Log.h"

namespace Hollowpine {

ObjectPool::ObjectPool(Prefab objectTemplate, int initialSize, Engine::GameObject* parent,
                       PoolBehaviour poolBehaviour)
    : objectTemplate_(std::move(objectTemplate)), parent_(parent), poolBehaviour_(poolBehaviour) {
    for (int i = 0; i < initialSize; ++i)
        CreateObject();
}

// Copies can outlive the pool. Clearing their back pointer makes a later static return log a
// warning instead of calling into a destroyed pool.
ObjectPool::~ObjectPool() {
    for (auto& ref : poolObjects_)
        if (PoolObject* poolObject = ref.Get())
            if (poolObject->pool == this) poolObject->pool = nullptr;
}

PoolObject& ObjectPool::CreateObject() {
    Engine::GameObject& copy = objectTemplate_(parent_.Get());
    PoolObject& poolObject = copy.AddComponent<PoolObject>();
    poolObject.pool = this;
    if (poolBehaviour_ == PoolBehaviour::CanvasGroup) {
        Engine::CanvasGroup* group = copy.GetComponent<Engine::CanvasGroup>();
        // Showing and hiding in this mode work through the group, so one is added when the
        // template lacks it.
        if (!group) group = &copy.AddComponent<Engine::CanvasGroup>();
        poolObject.canvasGroup = group;
    }
    poolObjects_.emplace_back(&poolObject);
    // A new copy starts out hidden and waiting, the same state as a returned one, so GetObject
    // treats both alike.
    ReturnObjectToPool(poolObject);
    return poolObject;
}

Engine::GameObject& ObjectPool::GetObject() {
    bool instantiated = false;
    return GetObject(instantiated);
}

// Sets the flag only when a new copy was made, so the caller can tell first-time setup from reuse.
Engine::GameObject& ObjectPool::GetObject(bool& instantiated) {
    instantiated = false;
    PoolObject* chosen = nullptr;
    for (auto& ref : poolObjects_) {
        PoolObject* poolObject = ref.Get();
        if (poolObject && poolObject->isInPool) {
            chosen = poolObject;
            break;
        }
    }
    if (!chosen) {
        chosen = &CreateObject();
        instantiated = true;
    }
    Show(*chosen);
    chosen->isInPool = false;
    return chosen->gameObject();
}

Engine::GameObject& ObjectPool::GetObject(Engine::GameObject* parent) {
    bool instantiated = false;
    return GetObject(parent, instantiated);
}

Engine::GameObject& ObjectPool::GetObject(Engine::GameObject* parent, bool& instantiated) {
    Engine::GameObject& object = GetObject(instantiated);
    object.SetParent(parent);
    return object;
}

void ObjectPool::ReturnObjectToPool(PoolObject& poolObject) {
    // A copy that belongs to another pool is passed on to its owner, so it ends up under the right
    // parent.
    if (poolObject.pool && poolObject.pool != this) {
        poolObject.pool->ReturnObjectToPool(poolObject);
        return;
    }
    poolObject.gameObject().SetParent(parent_.Get());
    Hide(poolObject);
    // Set last, so that callbacks run by hiding a copy that was in use cannot be handed that same
    // copy again.
    poolObject.isInPool = true;
}

void ObjectPool::ReturnAllObjectsToPool() {
    // Index loop over a snapshot: hiding runs OnDisable callbacks, which may hand out again.
    std::vector<Engine::WeakRef<PoolObject>> snapshot = poolObjects_;
    // Copies already waiting go through the return again, which only repeats their parenting and
    // hiding.
    for (auto& ref : snapshot)
        if (PoolObject* poolObject = ref.Get()) ReturnObjectToPool(*poolObject);
}

// An object without a PoolObject, or whose pool is gone, is left as it is, still visible, with
// just a warning.
void ObjectPool::ReturnObjectToPool(Engine::GameObject& object) {
    PoolObject* poolObject = object.GetComponent<PoolObject>();
    if (!poolObject || !poolObject->pool) {
        Engine::Log::Warning("[ObjectPool] ReturnToPool: GameObject " + object.name() +
                             " does not belong to any pool.");
        return;
    }
    poolObject->pool->ReturnObjectToPool(*poolObject);
}

Engine::GameObject& ObjectPool::CreatePoolContainer(Engine::GameObject* containerParent,
                                                    const std::string& name) {
    Engine::GameObject& container = Engine::GameObject::Create(name, containerParent);
    // Children of an inactive container are inactive in the scene whatever their own flag says.
    container.SetActive(false);
    return container;
}

// Lists living copies, waiting or in use, in order of creation.
std::vector<PoolObject*> ObjectPool::poolObjects() const {
    std::vector<PoolObject*> out;
    for (auto& ref : poolObjects_)
        if (PoolObject* poolObject = ref.Get()) out.push_back(poolObject);
    return out;
}

void ObjectPool::Show(PoolObject& poolObject) {
    if (poolBehaviour_ == PoolBehaviour::Deactivate) {
        poolObject.gameObject().SetActive(true);
    } else if (Engine::CanvasGroup* group = poolObject.canvasGroup.Get()) {
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

// In the canvas group mode the copy stays active and is only made transparent. Raycasts are turned
// off too, or the unseen object would still catch clicks.
void ObjectPool::Hide(PoolObject& poolObject) {
    if (poolBehaviour_ == PoolBehaviour::Deactivate) {
        poolObject.gameObject().SetActive(false);
    } else if (Engine::CanvasGroup* group = poolObject.canvasGroup.Get()) {
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

}  // namespace Hollowpine
