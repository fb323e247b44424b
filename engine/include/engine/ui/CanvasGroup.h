#pragma once
// Alpha, interactable and input blocking for a whole subtree; nested groups combine (alphas multiply,
// interactable and blocksRaycasts must hold for every group up the tree unless a group ignores its
// parents).

#include "engine/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Engine
