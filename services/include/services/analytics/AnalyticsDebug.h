#pragma once
// The on-screen list of the events sent, for development: each entry shows for EventShowTime
// seconds of frame time (30), newest at the top, in a scrolling box along the bottom of the
// screen.
//
// Nothing is recorded or drawn until SetEnabled(true). The game turns the list on with the
// command-line switch --analytics-debug, which also adds an AnalyticsDebugHost to the scene: it
// advances the timers and redraws the list every frame.
//
// An entry's message is the event's name, ": ", then "key: value; " for each parameter in map
// order, values in their ordinary text form (integers in decimal, text as it is, booleans "True"
// and "False", a double or float in its shortest form, null as nothing):
//   level_started: pack: Classic; level_counter: 3; level_id: 2;
//
// The box lies 100 to 500 units above the bottom edge of the 1080 x 1920 reference canvas, full
// width, its text 50 units high in white, so it looks the same on every display size. Static
// state, main thread only.

#include <any>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "services/analytics/Analytics.h"

namespace Tarnwick {

class AnalyticsDebugData {
public:
    /// Builds the message once (see above); `params` may be null.
    AnalyticsDebugData(const std::string& eventName, const EventParams* params, float showTime);

    /// Seconds left before the entry is removed.
    float ShowTime = 0.0f;
    std::string Message;
};

class AnalyticsDebug {
public:
    AnalyticsDebug() = delete;

    static bool Enabled();
    static void SetEnabled(bool enabled);
    /// Seconds an entry stays (30).
    static int EventShowTime();
    static void SetEventShowTime(int seconds);
    /// The entries, oldest first.
    static const std::vector<AnalyticsDebugData>& Data();
    /// Appends an entry (what the dispatcher does for each event while the list is on).
    static void SetAnalyticsDebugData(AnalyticsDebugData data);

    /// Counts this frame's time (Time::deltaTime) off every entry and removes those whose time
    /// is up. Once a frame.
    static void AdvanceTimers();
    static void AdvanceTimers(float elapsedSeconds);
    /// Shows the list (when enabled) or hides it (when not), built in the current scene at the
    /// first call. Once a frame, after AdvanceTimers.
    static void OnGui();
    /// Where the list is scrolled to (its content's offset), kept from frame to frame.
    static Engine::Vector2 LogScrollPosition();

    /// The ordinary text form of a parameter value.
    static std::string ValueText(const std::any& value);

    /// Back to the start: off, no entries, 30 seconds (tests).
    static void Reset();
};

/// Drives the list: AdvanceTimers() and OnGui() in every Update.
class AnalyticsDebugHost : public Engine::Component {
public:
    void Update() override;
};

}  // namespace Tarnwick
