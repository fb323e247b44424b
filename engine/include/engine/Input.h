#pragma once
// Pointer, touch and back-key state for the current frame, filled by the runtime from the backend's
// events in the input phase. Pointer 0 is the mouse (or the first finger); every pointer is also a
// touch with its own id. A mouse wheel turn is a Scroll event of pointer 0 at the mouse's position:
// it moves no touch and presses nothing.

#include <functional>
#include <vector>

#include "engine/Math.h"

namespace Engine {

/// Screen positions are in pixels, origin bottom-left, y up.
struct PointerEvent {
    enum class Type { Down, Move, Up, Scroll };
    Type type = Type::Down;
    int pointerId = 0;
    Vector2 position;
    /// Scroll only: wheel notches, y positive when the wheel turns away from the player (towards
    /// the top of a page), x positive to the right.
    Vector2 scrollDelta;
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector2 mousePosition();
    /// Wheel notches turned this frame (see PointerEvent::scrollDelta).
    static Vector2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    /// The device back key (Escape on desktop) went down this frame.
    static bool GetBackKeyDown();

    /// Listeners see every pointer event of the input phase in order (the UI's event system).
    using PointerListener = std::function<void(const PointerEvent&)>;
    static int AddPointerListener(PointerListener listener);
    static void RemovePointerListener(int token);

    // Called by the runtime.
    static void BeginFrame();
    static void Process(const PointerEvent& event);
    static void PressBack();
    static void Reset();
};

}  // namespace Engine
