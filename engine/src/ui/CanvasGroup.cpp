/*
 * Merges the alpha and input flags of the canvas groups on an object and above it. Combined climbs
 * from the object to the root, while Apply adds one object to a result already known for its
 * parent, which suits a walk down the tree.
 */
#include "engine/ui/CanvasGroup.h"

#include "TypeCache.h"
#include "engine/GameObject.h"

namespace Engine {

namespace {
// Adds the enabled groups on `object` to `state`; true when one of them ignores its parents.
bool AddGroupsOn(const GameObject& object, GroupState& state) {
    bool stop = false;
    for (auto& c : object.components()) {
        auto* g = detail::As<CanvasGroup>(*c);
        if (!g || !g->enabled()) continue;
        state = state.Combine(g->alpha, g->interactable, g->blocksRaycasts);
        // Noted without leaving the loop, so further groups on the same object still count.
        stop = stop || g->ignoreParentGroups;
    }
    return stop;
}
}  // namespace

GroupState CanvasGroup::Combined(const GameObject& object) {
    GroupState state;
    for (const GameObject* o = &object; o; o = o->parent())
        if (AddGroupsOn(*o, state)) break;
    return state;
}

GroupState CanvasGroup::Apply(const GameObject& object, const GroupState& above) {
    GroupState own;
    bool ignoresParents = AddGroupsOn(object, own);
    return ignoresParents ? own : above.Combine(own.alpha, own.interactable, own.blocksRaycasts);
}

}  // namespace Engine
