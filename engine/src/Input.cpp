/*
 * Turns pointer events into the mouse, touch, scroll and back-key state that game code polls, and
 * passes them on to subscribed listeners. All of it lives in one static InputState. BeginFrame
 * must run before a frame's events go through Process, because it clears the one-frame flags and
 * ages the touches, while the held button and the mouse position carry over.
 */
#include "engine/Input.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {
struct InputState {
    bool mouseDown = false, mouseUp = false, mouseHeld = false;
    Vector2 mousePosition;
    Vector2 scrollDelta;
    std::vector<Touch> touches;
    bool back = false;
    std::vector<std::pair<int, Input::PointerListener>> listeners;
    int nextToken = 1;
};
InputState& S() {
    static InputState s;
    return s;
}
}  // namespace

// Only button 0 is tracked; other numbers read as not pressed.
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().mouseDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().mouseUp;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().mouseHeld;
}
Vector2 Input::mousePosition() {
    return S().mousePosition;
}
Vector2 Input::mouseScrollDelta() {
    return S().scrollDelta;
}
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    // An index out of range gives a default Touch instead of failing.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)]
                                                            : Touch{};
}
bool Input::GetBackKeyDown() {
    return S().back;
}

int Input::AddPointerListener(PointerListener listener) {
    int token = S().nextToken++;
    S().listeners.emplace_back(token, std::move(listener));
    return token;
}

void Input::RemovePointerListener(int token) {
    auto& l = S().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [token](auto& e) { return e.first == token; }),
            l.end());
}

void Input::BeginFrame() {
    auto& s = S();
    s.mouseDown = s.mouseUp = false;
    s.scrollDelta = {};
    s.back = false;
    // Ended touches leave; the rest hold still until an event moves them.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                    s.touches.end());
    for (auto& t : s.touches)
        t.phase = TouchPhase::Stationary;
}

void Input::Process(const PointerEvent& event) {
    auto& s = S();
    // Pointer 0 drives the mouse state as well as a touch. Pressing and releasing within one frame
    // leaves mouseDown and mouseUp both true and mouseHeld false.
    if (event.pointerId == 0) {
        s.mousePosition = event.position;
        if (event.type == PointerEvent::Type::Down) {
            s.mouseDown = true;
            s.mouseHeld = true;
        } else if (event.type == PointerEvent::Type::Up) {
            s.mouseUp = true;
            s.mouseHeld = false;
        }
    }
    auto it = std::find_if(s.touches.begin(), s.touches.end(),
                           [&](const Touch& t) { return t.fingerId == event.pointerId; });
    switch (event.type) {
        case PointerEvent::Type::Down:
            // A repeated Down for a listed finger adds nothing, which keeps finger ids unique in
            // the list.
            if (it == s.touches.end())
                s.touches.push_back({event.pointerId, event.position, TouchPhase::Began});
            break;
        case PointerEvent::Type::Move:
            if (it != s.touches.end()) {
                it->position = event.position;
                // A finger that lands and moves in the same frame still reads as Began, at its
                // newest position.
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            }
            break;
        case PointerEvent::Type::Up:
            if (it != s.touches.end()) {
                it->position = event.position;
                // The touch stays listed so that this frame can see it end; the next BeginFrame
                // removes it.
                it->phase = TouchPhase::Ended;
            }
            break;
        case PointerEvent::Type::Scroll:
            // Adds up, so scroll events of 1 and 2 in one frame read as 3.
            s.scrollDelta += event.scrollDelta;
            break;
    }
    // Copied because a listener may add or remove listeners during the call. One removed this way
    // still gets the current event.
    auto listeners = s.listeners;
    for (auto& l : listeners)
        l.second(event);
}

void Input::PressBack() {
    S().back = true;
}

void Input::Reset() {
    // Subscriptions and the token counter survive the reset: listeners stay connected, and a token
    // already handed out is not given to someone else.
    auto listeners = std::move(S().listeners);
    int token = S().nextToken;
    S() = InputState{};
    S().listeners = std::move(listeners);
    S().nextToken = token;
}

}  // namespace Engine
