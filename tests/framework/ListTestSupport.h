#pragma once
// A scroll view laid out the way the game's lists are: a 1000 x 900 viewport (six rows of 150)
// whose content stacks its children from the top and grows with them.

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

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
        Engine::GameObject& viewport = Engine::GameObject::Create("viewport", scrollObject);
        viewport.rectTransform().StretchToParent();
        viewport.AddComponent<Engine::RectMask2D>();
        content = &Engine::GameObject::Create("content", &viewport);
        Engine::RectTransform& rt = content->rectTransform();
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {0, 0};
        auto& layout = content->AddComponent<Engine::VerticalLayoutGroup>();
        layout.childControlHeight = false;
        layout.childForceExpandHeight = false;
        content->AddComponent<Engine::ContentSizeFitter>().verticalFit =
            Engine::ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = content;
        scroll->viewport = &viewport;
    }

    float offset() const { return content->rectTransform().anchoredPosition.y; }
    void ScrollTo(float y) { content->rectTransform().anchoredPosition.y = y; }
};

}  // namespace LinkwellTest
