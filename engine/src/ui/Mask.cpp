#include "engine/ui/Mask.h"

#include "engine/GameObject.h"

namespace Engine {

bool ClipsChildren(const GameObject& object) {
    for (auto& c : object.components())
        if ((dynamic_cast<const Mask*>(c.get()) || dynamic_cast<const RectMask2D*>(c.get())) &&
            c->enabled())
            return true;
    return false;
}

}  // namespace Engine
