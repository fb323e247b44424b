#pragma once
// Turns the application going to the background and coming back into the events
// "game_app_minimized" and "game_app_focused", and tells the providers (the device-analytics
// provider pauses and resumes its user session).
//
// It listens to the game manager's two notifications, which live above this library: whoever
// owns them passes them to Init (the game manager's ApplicationPauseStatusChanged and
// ApplicationFocusChanged, or a stand-in that raises them from the engine's pause and focus
// callbacks):
//   - the pause notification passes true when the application goes to the background, which is
//     read as losing the focus;
//   - the focus notification passes true when the application gains the focus.
// On a desktop one minimise raises both (focus lost and paused): the handler reports a change of
// state once, so each trip to the background gives one "game_app_minimized" and one
// "game_app_focused". The application starts in the foreground.
//
// Order: going away, the event is sent before the session pauses, so it belongs to the session;
// coming back, the session resumes before the event is sent.

#include "engine/ui/Event.h"

namespace Linkwell::Analytics {

class AnalyticsHandler {
public:
    AnalyticsHandler() = delete;

    /// Subscribes to both notifications. Calling it again with the same notifications adds
    /// listeners that change nothing (a state is reported once).
    static void Init(Engine::Event<bool>& applicationPauseStatusChanged,
                     Engine::Event<bool>& applicationFocusChanged);

    /// The application has (true) or has lost (false) the focus.
    static void OnMinimized(bool hasFocus);

    /// Whether the last state reported was the foreground.
    static bool HasFocus();
    /// Back to the foreground, reported nothing (tests).
    static void Reset();
};

}  // namespace Linkwell::Analytics
