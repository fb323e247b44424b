#pragma once
// A headless runtime with a canvas at scale 1 (display 1080 x 1920, so canvas units are screen
// pixels) and an event system, plus helpers that place boxes and drive the pointer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace LinkwellTest {

/// Writes every pointer event it receives as "<object>.<event>#<pointer id>".
class PointerJournal : public Engine::Component,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerClickHandler,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler,
                       public Engine::IScrollHandler {
public:
    explicit PointerJournal(std::vector<std::string>& journal) : journal_(journal) {}
    void OnPointerDown(Engine::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(Engine::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(Engine::PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(Engine::PointerEventData& d) override { Note("begin", d); }
    void OnDrag(Engine::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(Engine::PointerEventData& d) override { Note("end", d); }
    void OnScroll(Engine::PointerEventData& d) override {
        Note("scroll", d);
        scrollDeltas.push_back(d.scrollDelta);
    }
    std::vector<Engine::Vector2> scrollDeltas;
    std::vector<Engine::Vector2> dragPositions;

private:
    void Note(const char* what, const Engine::PointerEventData& d) {
        journal_.push_back(name() + "." + what + "#" + std::to_string(d.pointerId));
        if (std::string(what) == "drag") dragPositions.push_back(d.position);
    }
    std::vector<std::string>& journal_;
};

class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MakeCanvas();
    }

    void MakeCanvas() {
        canvasObject = &Engine::GameObject::Create("Canvas");
        canvas = &canvasObject->AddComponent<Engine::Canvas>();
        eventSystem =
            &Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
    }

    /// A box `r` (x, y from the parent's bottom-left corner, in the parent's units) under
    /// `parent` (the canvas when null).
    Engine::GameObject& Box(const std::string& name, Engine::Rect r,
                            Engine::GameObject* parent = nullptr) {
        Engine::GameObject& o = Engine::GameObject::Create(name, parent ? parent : canvasObject);
        auto& rt = o.rectTransform();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
        return o;
    }

    /// A box with an image and a journal of its pointer events.
    Engine::GameObject& Target(const std::string& name, Engine::Rect r,
                               Engine::GameObject* parent = nullptr) {
        Engine::GameObject& o = Box(name, r, parent);
        o.AddComponent<Engine::Image>();
        o.AddComponent<PointerJournal>(journal);
        return o;
    }

    // Each pointer action is delivered in the input phase of one frame.
    void Down(float x, float y, int id = 0) {
        headless->PointerDown(x, y, id);
        Frames(1);
    }
    void MoveTo(float x, float y, int id = 0) {
        headless->PointerMove(x, y, id);
        Frames(1);
    }
    void Up(float x, float y, int id = 0) {
        headless->PointerUp(x, y, id);
        Frames(1);
    }
    void Tap(float x, float y, int id = 0) {
        Down(x, y, id);
        Up(x, y, id);
    }

    std::vector<std::string> journal;
    Engine::GameObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::EventSystem* eventSystem = nullptr;
};

using Journal = std::vector<std::string>;

}  // namespace LinkwellTest
