#pragma once
// The device-analytics service: events by name, with or without a map of parameters, grouped
// into user sessions. File "device_analytics.jsonl".
//
// Sessions, as the service keeps them:
//   - Activate starts the first session ("session_start", with the session's number in the run).
//   - PauseSession (the game went to the background) marks the session paused ("session_pause").
//   - ResumeSession within sessionTimeoutSeconds of the pause carries the same session on
//     ("session_resume", with the seconds it was paused). After a longer pause the old session is
//     ended ("session_end", reason "timeout") and a new one starts, with a new id.
//   - An event that arrives while paused belongs to the paused session, unless the pause has
//     outlasted the time-out: then that session ends and the event opens a new one.
//   - EndSession (the game closes) ends the current session ("session_end", reason "quit").
// A session's "duration_seconds" counts only the time it was not paused.
//
// Before Activate (or after an Activate without a key) nothing is written: events are dropped,
// with one warning.

#include <string>

#include "platform/ObjectMap.h"
#include "platform/analytics/EventService.h"

namespace Platform::Analytics {

struct DeviceAnalyticsOptions {
    /// A pause at least this long ends the session.
    double sessionTimeoutSeconds = 10.0;
};

class DeviceAnalyticsService : public EventService {
public:
    DeviceAnalyticsService(EventFileWriter& writer, ServiceClock clock);

    /// Starts reporting with the application's key (written only as its fingerprint). An empty
    /// key is refused with an error line. A second Activate changes nothing.
    void Activate(const std::string& apiKey, DeviceAnalyticsOptions options = {});
    bool IsActivated() const { return activated_; }

    void ReportEvent(const std::string& name);
    /// The map is written as it is, its members in map order.
    void ReportEvent(const std::string& name, const ObjectMap& params);

    void PauseSession();
    void ResumeSession();
    void EndSession();

    bool IsSessionPaused() const { return paused_; }
    /// 1 for the run's first session, counting up.
    int SessionNumber() const { return sessionNumber_; }

private:
    bool Ready();
    void Report(const std::string& name, const ObjectMap* params);
    void StartSession();
    void EndCurrentSession(const char* reason, double endedAt);
    // Ends a paused session whose pause has outlasted the time-out and starts the next one.
    bool RollIfTimedOut();

    DeviceAnalyticsOptions options_;
    bool activated_ = false;
    bool warned_ = false;
    bool sessionOpen_ = false;
    bool paused_ = false;
    int sessionNumber_ = 0;
    double activeSince_ = 0.0;  // steady seconds when the session last started or resumed
    double activeSeconds_ = 0.0;
    double pausedAt_ = 0.0;
};

}  // namespace Platform::Analytics
