/*
 * Merges the engine's pause and focus signals into a single focus state and reports only its
 * changes. Both listeners end in OnMinimized, which compares against the shared flag, updates it,
 * and then tells both the analytics providers and the event stream.
 */
#include "services/analytics/AnalyticsHandler.h"

#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsEvents.h"

namespace Linkwell::Analytics {
namespace {

bool& Focused() {
    static bool focused = true;
    return focused;
}

}  // namespace

void AnalyticsHandler::Init(Engine::Event<bool>& applicationPauseStatusChanged,
                            Engine::Event<bool>& applicationFocusChanged) {
    // The pause flag has the opposite sense to focus, hence the negation.
    applicationPauseStatusChanged.AddListener([](bool paused) { OnMinimized(!paused); });
    applicationFocusChanged.AddListener([](bool hasFocus) { OnMinimized(hasFocus); });
}

void AnalyticsHandler::OnMinimized(bool hasFocus) {
    // One switch to the background can raise both signals. The first, say paused = true, sets the
    // flag to false and reports; the focus loss that follows finds false == false and stops here.
    if (Focused() == hasFocus) return;
    Focused() = hasFocus;
    if (hasFocus) {
        // The order is mirrored in the two branches: providers resume before the focused event is
        // sent, and the minimized event is sent before they pause. Both events therefore fall
        // inside the session that DeviceAnalyticsProvider resumes and pauses.
        Tarnwick::Analytics::OnMinimized(true);
        AnalyticsEvents::GameAppFocused();
    } else {
        AnalyticsEvents::GameAppMinimized();
        Tarnwick::Analytics::OnMinimized(false);
    }
}

bool AnalyticsHandler::HasFocus() {
    return Focused();
}

void AnalyticsHandler::Reset() {
    Focused() = true;
}

}  // namespace Linkwell::Analytics
