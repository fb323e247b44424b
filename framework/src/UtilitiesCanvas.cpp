// Utilities::GetCanvas: the canvas above an interface element.
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "framework/Utilities.h"

namespace Hollowpine {

Engine::Canvas* Utilities::GetCanvas(const Engine::RectTransform& transform) {
    // The search starts at the element's own object, so a canvas there wins over one further up;
    // null means the whole parent chain has none.
    for (const Engine::GameObject* o = &transform.gameObject(); o; o = o->parent())
        if (Engine::Canvas* canvas = o->GetComponent<Engine::Canvas>()) return canvas;
    return nullptr;
}

}  // namespace Hollowpine
