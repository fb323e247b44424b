/*
 * Keeps the tree of game objects. A node is owned by its parent's child list or, without a parent,
 * by the scene's root list; parent_ only points back. A change of activity or parent ends in
 * RefreshSubtreeState, which walks down from the node, stops routines on inactive objects and lets
 * components settle their OnEnable or OnDisable.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "detail/SafeCall.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace Engine {

GameObject& GameObject::Create(const std::string& name, GameObject* parent) {
    return Scene::Require().CreateObject(name, parent);
}

GameObject::GameObject(std::string name, Scene& scene)
    : name_(std::move(name)), scene_(&scene), rect_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshSubtreeState();
}

void GameObject::RefreshSubtreeState() {
    bool active = activeInHierarchy();
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        // Runs even for a component that was already disabled and gets no callback. SetEnabled
        // alone does not stop routines.
        if (!active) scene_->StopAllRoutines(c);
        c.RefreshEnabledState();
    }
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshSubtreeState();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Stays valid after the move and while the list grows, because the list holds pointers and not
    // the components themselves.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c);
    // Set before Awake, so enable changes made inside it can be delivered at once. Awake may also
    // destroy the component, hence the check after it.
    c.awake_ = true;
    detail::SafeCall(name_, "Awake", [&c] { c.Awake(); });
    if (!c.destroyed_) c.RefreshEnabledState();
}

void GameObject::SetParent(GameObject* newParent, int siblingIndex) {
    if (newParent == parent_ && siblingIndex < 0) return;
    // Otherwise the subtree would own itself, and upward walks such as activeInHierarchy would not
    // end.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("[GameObject] Cannot parent '" + name_ + "' under its own descendant '" +
                   newParent->name_ + "'");
        return;
    }
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // Held here between the two lists; erasing an entry that still owned the object would delete
    // it.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    auto& to = parent_ ? parent_->children_ : scene_->roots_;
    // The index counts after removal: moving A in [A, B, C] to 2 under the same parent gives [B,
    // C, A]. A negative or too large index means last.
    if (siblingIndex < 0 || siblingIndex > static_cast<int>(to.size()))
        to.push_back(std::move(self));
    else
        to.insert(to.begin() + siblingIndex, std::move(self));
    RefreshSubtreeState();
}

int GameObject::GetSiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int current = GetSiblingIndex();
    std::unique_ptr<GameObject> self = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // Compared with the shortened list, so an index equal to its size puts the object last.
    // Reordering changes no activity, so no refresh follows.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, std::move(self));
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

// Searches depth first, starting with this object and including inactive ones; the first match
// wins.
GameObject* GameObject::Find(const std::string& name) {
    if (name_ == name) return this;
    for (auto& child : children_)
        if (GameObject* found = child->Find(name)) return found;
    return nullptr;
}

}  // namespace Engine
