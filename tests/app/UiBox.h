#pragma once
// A rectangle of colour (or of a sprite) for the renderer's tests, placed by its bottom-left
// corner in its parent's space.

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace LinkwellTest {

/// An image with its bottom-left corner at (x, y) of the parent's bottom-left corner.
inline Engine::GameObject& Box(Engine::GameObject& parent, float x, float y, float w, float h,
                               Engine::Color color, const std::string& sprite = "") {
    Engine::GameObject& o = Engine::GameObject::Create("box", &parent);
    auto& rt = o.rectTransform();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = {x, y};
    rt.sizeDelta = {w, h};
    Engine::Image& image = o.AddComponent<Engine::Image>();
    image.color = color;
    image.sprite = sprite;
    return o;
}

}  // namespace LinkwellTest
