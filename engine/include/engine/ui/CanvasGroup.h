#pragma once
// Alpha, interactable and input blocking for a whole subtree; nested groups combine (alphas
// multiply, interactable and blocksRaycasts must hold for every group up the tree unless a group
// ignores its parents).

#include "engine/Component.h"

namespace Engine {

class GameObject;

/// What the groups above an object (and on it) add up to.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// This state with one more group below it (`group` on the next object down the tree).
    GroupState Combine(float groupAlpha, bool groupInteractable, bool groupBlocks) const {
        return {alpha * groupAlpha, interactable && groupInteractable,
                blocksRaycasts && groupBlocks};
    }
};

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    /// False: buttons and other controls under the group ignore the pointer.
    bool interactable = true;
    /// False: the pointer passes through every graphic under the group to what lies behind.
    bool blocksRaycasts = true;
    /// True: the groups above this one no longer count for this subtree.
    bool ignoreParentGroups = false;

    /// The combined state of every enabled group from `object` up to the root, stopping after the
    /// first object whose group ignores its parents. Disabled groups do not count; an object with
    /// no group above it is fully opaque, interactable and blocking.
    static GroupState Combined(const GameObject& object);
    static float EffectiveAlpha(const GameObject& object) { return Combined(object).alpha; }
    static bool EffectiveInteractable(const GameObject& object) {
        return Combined(object).interactable;
    }
    static bool EffectiveBlocksRaycasts(const GameObject& object) {
        return Combined(object).blocksRaycasts;
    }

    /// One step of the combination, for walks down the tree: the state below `object` given the
    /// state above it (`above` is ignored when a group on `object` ignores its parents).
    static GroupState Apply(const GameObject& object, const GroupState& above);
};

}  // namespace Engine
