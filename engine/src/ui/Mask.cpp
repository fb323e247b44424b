/*
 * Tells whether an object clips its children, which takes an enabled Mask or RectMask2D on it.
 */
#include "engine/ui/Mask.h"

#include "TypeCache.h"
#include "engine/GameObject.h"

namespace Engine {

bool ClipsChildren(const GameObject& object) {
    for (auto& c : object.components())
        if (c->enabled() && (detail::Is<Mask>(*c) || detail::Is<RectMask2D>(*c))) return true;
    return false;
}

}  // namespace Engine
