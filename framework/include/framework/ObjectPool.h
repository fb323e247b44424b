#pragma once
// Pools of views that come and go in numbers (board cells, pack entries, list items, effects):
// instances are made from one prefab, handed out and put back, never destroyed by the pool.
//
//   Engine::GameObject& container = ObjectPool::CreatePoolContainer(&boardObject, "cell_pool");
//   ObjectPool cells(cellPrefab, 81, &container, PoolBehaviour::Deactivate);
//   CellView* cell = cells.GetObject<CellView>(&gridObject);
//   ...
//   cells.ReturnAllObjectsToPool();
//
// Hand-out always takes the earliest-made instance that is waiting in the pool. The pool belongs
// to its owner (a plain object, not copyable or movable, since every instance points at it); when
// it goes, the instances it made stay in the scene but belong to no pool any more.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Prefab.h"

namespace Hollowpine {

class ObjectPool;

enum class PoolBehaviour {
    /// Waiting instances are deactivated; handed-out ones activated.
    Deactivate = 0,
    /// Instances stay active and are hidden through their canvas group (alpha 0, not
    /// interactable, not blocking input) and shown with alpha 1, interactable and blocking.
    CanvasGroup = 1,
};

/// Added to every instance a pool makes: ties it to its pool.
class PoolObject : public Engine::Component {
public:
    bool isInPool = false;
    /// The pool that made the instance; nullptr once that pool is gone.
    ObjectPool* pool = nullptr;
    /// The instance's canvas group in CanvasGroup mode; none otherwise.
    Engine::WeakRef<Engine::CanvasGroup> canvasGroup;
};

class ObjectPool {
public:
    /// Makes `initialSize` instances at once, each waiting under `parent` (a root object when
    /// null).
    ObjectPool(Prefab objectTemplate, int initialSize, Engine::GameObject* parent,
               PoolBehaviour poolBehaviour = PoolBehaviour::Deactivate);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// An instance's scene object, shown. `instantiated` tells whether it was made for this call.
    Engine::GameObject& GetObject();
    Engine::GameObject& GetObject(bool& instantiated);
    /// The same, then moved under `parent` keeping its local placement.
    Engine::GameObject& GetObject(Engine::GameObject* parent);
    Engine::GameObject& GetObject(Engine::GameObject* parent, bool& instantiated);

    /// The component T of the instance handed out (nullptr when the prefab builds none).
    template <class T>
    T* GetObject() {
        return GetObject().GetComponent<T>();
    }
    template <class T>
    T* GetObject(bool& instantiated) {
        return GetObject(instantiated).GetComponent<T>();
    }
    template <class T>
    T* GetObject(Engine::GameObject* parent) {
        return GetObject(parent).GetComponent<T>();
    }
    template <class T>
    T* GetObject(Engine::GameObject* parent, bool& instantiated) {
        return GetObject(parent, instantiated).GetComponent<T>();
    }

    /// Puts one instance back: under the pool's parent, hidden, marked as in the pool. An
    /// instance of another pool goes back to its own pool. Repeating it is harmless.
    void ReturnObjectToPool(PoolObject& poolObject);
    /// Puts back every instance this pool made, in creation order.
    void ReturnAllObjectsToPool();

    /// Puts back any pooled instance by its scene object. An object that no pool made is left
    /// as it is, with the warning "[ObjectPool] ReturnToPool: GameObject <name> does not belong
    /// to any pool."
    static void ReturnObjectToPool(Engine::GameObject& object);
    /// Creates an inactive object named `name` under `containerParent`: a parent for a pool,
    /// so that waiting instances sit in an inactive branch of the scene.
    static Engine::GameObject& CreatePoolContainer(Engine::GameObject* containerParent,
                                                   const std::string& name);

    PoolBehaviour poolBehaviour() const { return poolBehaviour_; }
    Engine::GameObject* parent() const { return parent_.Get(); }
    /// Every instance made so far that still exists, in creation order.
    std::vector<PoolObject*> poolObjects() const;

private:
    PoolObject& CreateObject();
    void Show(PoolObject& poolObject);
    void Hide(PoolObject& poolObject);

    Prefab objectTemplate_;
    std::vector<Engine::WeakRef<PoolObject>> poolObjects_;
    Engine::WeakRef<Engine::GameObject> parent_;
    PoolBehaviour poolBehaviour_;
};

}  // namespace Hollowpine
