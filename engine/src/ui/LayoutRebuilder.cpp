/*
 * Decides which parts of the UI need a new layout and runs it. Controllers register when enabled,
 * and changes mark the layout root they belong to. RebuildPending gathers marked roots and the
 * roots of registered controllers, and rebuilds those that are new, marked or have a different
 * hash than last time. A rebuild handles width completely before height, first collecting sizes
 * from the bottom up and then applying them from the top down. LayoutUtility answers what size an
 * object wants, for fitters and groups alike.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TypeCache.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

namespace {

// Shared by the whole rebuilder. The references are weak, so objects may be destroyed while they
// are listed here, and readers have to check them.
struct RebuilderState {
    std::vector<WeakRef<LayoutController>> controllers;
    std::vector<WeakRef<GameObject>> pending;
    struct Known {
        WeakRef<GameObject> root;
        std::uint64_t hash = 0;
    };
    // Keyed by plain address, which a new object may reuse. The weak reference in Known tells
    // whether the entry still belongs to the object that is asking.
    std::unordered_map<const GameObject*, Known> known;
};

RebuilderState& S() {
    static RebuilderState s;
    return s;
}

template <class T>
T* FirstActive(const GameObject& object) {
    for (auto& c : object.components())
        if (auto* t = detail::As<T>(*c); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

bool HasActiveGroup(const GameObject& object) {
    return FirstActive<LayoutGroup>(object) != nullptr;
}

std::vector<LayoutController*> ActiveControllers(const GameObject& object) {
    std::vector<LayoutController*> out;
    for (auto& c : object.components())
        if (auto* t = detail::As<LayoutController>(*c); t && t->isActiveAndEnabled())
            out.push_back(t);
    return out;
}

// Bottom-up: groups learn what their children want. Only objects with a group look at their
// children; anything deeper is its own layout root.
void CalculateInputs(GameObject& object, int axis) {
    if (!object.activeInHierarchy() || !HasActiveGroup(object)) return;
    // Children come first, because a group's own calculation reads the totals its child groups
    // have just stored.
    for (int i = 0; i < object.childCount(); ++i)
        CalculateInputs(object.GetChild(i), axis);
    for (LayoutController* c : ActiveControllers(object))
        c->CalculateLayoutInput(axis);
}

// Top-down: an object's fitters size it, then its groups size and place its children, then the
// children do the same for theirs.
void Control(GameObject& object, int axis) {
    if (!object.activeInHierarchy()) return;
    auto controllers = ActiveControllers(object);
    // An object without an active controller ends the descent. Layouts below it are reached
    // through their own roots.
    if (controllers.empty()) return;
    for (LayoutController* c : controllers)
        if (c->drivesOwnObject()) c->SetLayout(axis);
    for (LayoutController* c : controllers)
        if (!c->drivesOwnObject()) c->SetLayout(axis);
    for (int i = 0; i < object.childCount(); ++i)
        Control(object.GetChild(i), axis);
}

// The order of the axes matters: wrapped text and grids without a fixed count derive their height
// from a width that the first pass must already have applied.
void Rebuild(GameObject& root) {
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        Control(root, axis);
    }
}

// What a component is to the layout, worked out once per type (see TypeCache.h).
enum LayoutKind : unsigned { kOther = 0, kController = 1, kGroup = 2, kElement = 4, kText = 8 };

// Looks up the dynamic type and runs the casts only the first time a type is met. The result is a
// set of flags, as a layout group is also a controller.
unsigned KindOf(const Component& c) {
    static std::unordered_map<const std::type_info*, unsigned> known;
    const std::type_info* type = &typeid(c);
    auto it = known.find(type);
    if (it != known.end()) return it->second;
    unsigned kind = kOther;
    if (dynamic_cast<const LayoutController*>(&c)) kind |= kController;
    if (dynamic_cast<const LayoutGroup*>(&c)) kind |= kGroup;
    if (dynamic_cast<const LayoutElement*>(&c)) kind |= kElement;
    if (dynamic_cast<const Text*>(&c)) kind |= kText;
    known.emplace(type, kind);
    return kind;
}

// Feeds in what the layout of this object depends on: its rectangle settings and those of its
// enabled layout components. A setting left out here would not trigger a rebuild when it changes,
// unless the root is also marked.
void HashObject(const GameObject& object, LayoutHash& h) {
    const RectTransform& rt = object.rectTransform();
    h.Add(rt.anchorMin);
    h.Add(rt.anchorMax);
    h.Add(rt.pivot);
    h.Add(rt.sizeDelta);
    bool group = false;
    // The walk only enters active objects, so a component's own flag is all that is left to ask.
    for (auto& c : object.components()) {
        if (!c->enabled()) continue;
        unsigned kind = KindOf(*c);
        if (kind == kOther) continue;
        if (kind & kController) {
            auto* lc = static_cast<const LayoutController*>(c.get());
            // The address goes in too, so replacing a component with another one of equal settings
            // still changes the hash.
            h.Add(static_cast<const void*>(lc));
            lc->HashSettings(h);
            group = group || (kind & kGroup);
        } else if (kind & kElement) {
            auto* le = static_cast<const LayoutElement*>(c.get());
            h.Add(static_cast<const void*>(le));
            h.Add(le->ignoreLayout);
            h.Add(le->minWidth);
            h.Add(le->minHeight);
            h.Add(le->preferredWidth);
            h.Add(le->preferredHeight);
            h.Add(le->flexibleWidth);
            h.Add(le->flexibleHeight);
        } else if (kind & kText) {
            auto* text = static_cast<const Text*>(c.get());
            h.Add(static_cast<const void*>(text));
            h.Add(static_cast<std::uint64_t>(std::hash<std::string>{}(text->text)));
            h.Add(text->fontSize);
            h.Add(text->bold);
        }
    }
    // Without a group the children have no influence on this layout, so the walk ends here, just
    // as CalculateInputs does.
    if (!group) return;
    h.Add(object.childCount());
    for (int i = 0; i < object.childCount(); ++i) {
        const GameObject& child = object.GetChild(i);
        // Identity and active state are added for inactive children as well, so reordering,
        // adding, removing or toggling a child changes the hash.
        h.Add(static_cast<const void*>(&child));
        h.Add(child.activeSelf());
        if (child.activeSelf()) HashObject(child, h);
    }
}

std::uint64_t HashLayout(const GameObject& root) {
    LayoutHash h;
    // The parent's size is included because a root may be stretched or fitted to it. When the
    // parent is resized, the root is laid out again although its own settings are the same.
    if (const GameObject* parent = root.parent()) h.Add(parent->rectTransform().rect().size());
    HashObject(root, h);
    return h.value();
}

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.parent(); o; o = o->parent())
        ++depth;
    return depth;
}

}  // namespace

void LayoutController::OnEnable() {
    LayoutRebuilder::Register(*this);
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutController::OnDisable() {
    LayoutRebuilder::Unregister(*this);
    // Needed after unregistering: this may have been the root's only controller, and then nothing
    // but the mark would bring the root into the next RebuildPending.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutRebuilder::Register(LayoutController& controller) {
    auto& list = S().controllers;
    if (std::find(list.begin(), list.end(), &controller) == list.end())
        list.emplace_back(&controller);
}

// Removes this controller and, in the same pass, entries whose object is gone.
void LayoutRebuilder::Unregister(LayoutController& controller) {
    auto& list = S().controllers;
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](auto& r) { return !r || r == &controller; }),
        list.end());
}

// Climbs as long as the parent has an active group, since such a parent sizes or places this
// object and must be laid out with it. The first parent without one ends the climb, even if there
// are groups further up.
GameObject& LayoutRebuilder::LayoutRoot(GameObject& object) {
    GameObject* root = &object;
    while (root->parent() && HasActiveGroup(*root->parent()))
        root = root->parent();
    return *root;
}

// Lays out the given object itself, without looking for its root. Storing the new hash lets the
// next RebuildPending skip this object if it is a root, is not marked and has not changed since.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    GameObject& object = rect.gameObject();
    Rebuild(object);
    auto& known = S().known[&object];
    known.root = &object;
    known.hash = HashLayout(object);
}

// A mark forces a rebuild even when the hash is unchanged. Repeated marks of the same root are
// stored once.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    GameObject& root = LayoutRoot(rect.gameObject());
    auto& pending = S().pending;
    if (std::find(pending.begin(), pending.end(), &root) == pending.end())
        pending.emplace_back(&root);
}

void LayoutRebuilder::RebuildPending() {
    auto& s = S();
    std::vector<GameObject*> roots;
    std::vector<GameObject*> marked;
    for (auto& ref : s.pending)
        if (GameObject* o = ref.Get(); o && o->activeInHierarchy()) {
            roots.push_back(o);
            marked.push_back(o);
        }
    // Emptied before any layout runs, so marks made during the rebuilds below are kept for the
    // next call.
    s.pending.clear();
    s.controllers.erase(
        std::remove_if(s.controllers.begin(), s.controllers.end(), [](auto& r) { return !r; }),
        s.controllers.end());
    for (auto& ref : s.controllers)
        if (LayoutController* c = ref.Get(); c && c->isActiveAndEnabled())
            roots.push_back(&LayoutRoot(c->gameObject()));

    // Sorting by address only serves to bring duplicates together, since several controllers often
    // share one root. The order that counts is set by depth below.
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    // Outer layouts first: they may resize the rectangles that inner roots lay out in.
    std::vector<std::pair<int, GameObject*>> ordered;
    for (GameObject* r : roots)
        ordered.emplace_back(Depth(*r), r);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    std::sort(marked.begin(), marked.end());

    for (auto& [depth, root] : ordered) {
        auto& known = s.known[root];
        bool fresh = known.root.Get() != root;  // never seen, or a new object at the same address
        bool isMarked = std::binary_search(marked.begin(), marked.end(), root);
        // The hash is computed at this root's turn, after the outer ones are done, so a parent
        // resized in this same call is noticed.
        if (!fresh && !isMarked && known.hash == HashLayout(*root)) continue;
        Rebuild(*root);
        known.root = root;
        // Taken after the rebuild, because the layout itself writes sizes and anchors that are
        // part of the hash. The earlier value would differ next time and cause another rebuild.
        known.hash = HashLayout(*root);
    }
    for (auto it = s.known.begin(); it != s.known.end();)
        it = it->second.root ? std::next(it) : s.known.erase(it);
}

namespace LayoutUtility {

// The first active LayoutElement decides if its value is 0 or more; a negative value means it has
// no opinion. After that the largest minimum among the active groups counts, or 0 without any.
float GetMinSize(const RectTransform& rect, int axis) {
    const GameObject& o = rect.gameObject();
    if (auto* le = FirstActive<LayoutElement>(o)) {
        float v = axis == 0 ? le->minWidth : le->minHeight;
        if (v >= 0) return v;
    }
    float best = 0.0f;
    for (auto& c : o.components())
        if (auto* g = detail::As<LayoutGroup>(*c); g && g->isActiveAndEnabled())
            best = std::max(best, g->totalMinSize(axis));
    return best;
}

// Follows the same order as GetMinSize, with text as a further source, and never returns less than
// the minimum. An element with a minWidth of 100 and a preferredWidth of 80 yields 100.
float GetPreferredSize(const RectTransform& rect, int axis) {
    const GameObject& o = rect.gameObject();
    float min = GetMinSize(rect, axis);
    if (auto* le = FirstActive<LayoutElement>(o)) {
        float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (v >= 0) return std::max(v, min);
    }
    float best = 0.0f;
    for (auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = detail::As<LayoutGroup>(*c))
            best = std::max(best, g->totalPreferredSize(axis));
        else if (auto* t = detail::As<Text>(*c))
            best = std::max(best, axis == 0 ? t->preferredWidth() : t->preferredHeight());
    }
    return std::max(best, min);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    const GameObject& o = rect.gameObject();
    if (auto* le = FirstActive<LayoutElement>(o)) {
        float v = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (v >= 0) return v;
    }
    // Starting at 0 hides negative totals, such as the -1 a grid reports.
    float best = 0.0f;
    for (auto& c : o.components())
        if (auto* g = detail::As<LayoutGroup>(*c); g && g->isActiveAndEnabled())
            best = std::max(best, g->totalFlexibleSize(axis));
    return best;
}

}  // namespace LayoutUtility

}  // namespace Engine
