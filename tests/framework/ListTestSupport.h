#pragma once
// A scroll view laid out the way the game's lists are: a 1000 x 900 viewport (six rows of 150)
// whose content stacks its children from the top and grows with them.

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ListHandlerBase.h"

namespace LinkwellTest {

inline constexpr float kRowHeight = 150.0f;
inline constexpr float kViewportHeight = 900.0f;

struct ListScene {
    Engine::GameObject* scrollObject = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    Engine::GameObject* content = nullptr;

    explicit ListScene(Engine::GameObject& parent) {
        scrollObject = &Engine::GameObject::Create("list", &parent);
        scrollObject->rectTransform().sizeDelta = {1000, kViewportHeight};
        scrollObject->AddComponent<Engine::Image>().color = Engine::Color::Clear();
        scroll = &scrollObject->AddComponent<Engine::ScrollRect>();
        content = &Hollowpine::BuildListViewport(*scroll);
    }

    float offset() const { return content->rectTransform().anchoredPosition.y; }
    void ScrollTo(float y) { content->rectTransform().anchoredPosition.y = y; }
};

}  // namespace LinkwellTest
