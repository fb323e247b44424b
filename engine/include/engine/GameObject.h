#pragma once
// A scene object: a name, an active flag, a parent and children, a rect transform, components.
// Parents own their children and objects own their components; everything else holds WeakRefs.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/WeakRef.h"

namespace Engine {

class Scene;

class GameObject : public Object {
public:
    /// A new object in the current scene, under `parent` (a root object when null).
    static GameObject& Create(const std::string& name, GameObject* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    RectTransform& rectTransform() { return rect_; }
    const RectTransform& rectTransform() const { return rect_; }

    GameObject* parent() const { return parent_; }
    /// Moves the object under `newParent` (a root when null) keeping its local placement. The
    /// object goes last among its new siblings, or to `siblingIndex` when that is given.
    void SetParent(GameObject* newParent, int siblingIndex = -1);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const GameObject& ancestor) const;
    /// Depth-first search of the subtree (this object included) by name.
    GameObject* Find(const std::string& name);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    /// This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend class Component;

    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component);
    // Delivers OnEnable/OnDisable down the subtree after an activation change.
    void RefreshSubtreeState();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (auto& child : children_)
            child->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    // Its OnDestroy calls have run; it leaves its sibling list at the end of the frame.
    bool destroyed_ = false;
    int layer_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace Engine
