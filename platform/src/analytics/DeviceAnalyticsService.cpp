#include "platform/analytics/DeviceAnalyticsService.h"

#include "EventLine.h"
#include "engine/Log.h"

namespace Platform::Analytics {

DeviceAnalyticsService::DeviceAnalyticsService(EventFileWriter& writer, ServiceClock clock)
    : EventService(writer, "device_analytics", std::move(clock)) {}

void DeviceAnalyticsService::Activate(const std::string& apiKey, DeviceAnalyticsOptions options) {
    if (activated_) return;
    if (apiKey.empty()) {
        Engine::Log::Error("[DeviceAnalytics] Not activated: the API key setting is empty");
        return;
    }
    options_ = options;
    activated_ = true;
    writer_.Write(file_, EventLine(clock_, sessionId_, "activate")
                             .Set("api_key", Fingerprint(apiKey))
                             .Set("session_timeout_seconds", options_.sessionTimeoutSeconds)
                             .Text());
    StartSession();
}

bool DeviceAnalyticsService::Ready() {
    if (activated_) return true;
    if (!warned_) {
        warned_ = true;
        Engine::Log::Warning("[DeviceAnalytics] Not activated: events are dropped");
    }
    return false;
}

void DeviceAnalyticsService::ReportEvent(const std::string& name) {
    Report(name, nullptr);
}

void DeviceAnalyticsService::ReportEvent(const std::string& name, const ObjectMap& params) {
    Report(name, &params);
}

void DeviceAnalyticsService::Report(const std::string& name, const ObjectMap* params) {
    if (!Ready()) return;
    if (!sessionOpen_) StartSession();
    RollIfTimedOut();
    EventLine line(clock_, sessionId_, "event");
    line.Set("name", name);
    if (params) line.SetMap("params", *params);
    writer_.Write(file_, line.Text());
}

void DeviceAnalyticsService::PauseSession() {
    if (!activated_ || !sessionOpen_ || paused_) return;
    const double now = clock_.steadySeconds();
    paused_ = true;
    pausedAt_ = now;
    activeSeconds_ += now - activeSince_;
    writer_.Write(file_, EventLine(clock_, sessionId_, "session_pause").Text());
}

void DeviceAnalyticsService::ResumeSession() {
    if (!activated_) return;
    if (!sessionOpen_) {
        StartSession();
        return;
    }
    if (!paused_ || RollIfTimedOut()) return;
    const double now = clock_.steadySeconds();
    paused_ = false;
    activeSince_ = now;
    writer_.Write(file_, EventLine(clock_, sessionId_, "session_resume")
                             .Set("paused_seconds", now - pausedAt_)
                             .Text());
}

void DeviceAnalyticsService::EndSession() {
    if (!activated_ || !sessionOpen_) return;
    const double now = clock_.steadySeconds();
    if (paused_ && now - pausedAt_ >= options_.sessionTimeoutSeconds) {
        EndCurrentSession("timeout", pausedAt_);
        return;
    }
    EndCurrentSession("quit", now);
}

bool DeviceAnalyticsService::RollIfTimedOut() {
    if (!paused_) return false;
    const double now = clock_.steadySeconds();
    if (now - pausedAt_ < options_.sessionTimeoutSeconds) return false;
    EndCurrentSession("timeout", pausedAt_);
    StartSession();
    return true;
}

void DeviceAnalyticsService::StartSession() {
    if (sessionOpen_ || sessionNumber_ > 0) sessionId_ = NewSessionId();
    ++sessionNumber_;
    sessionOpen_ = true;
    paused_ = false;
    activeSince_ = clock_.steadySeconds();
    activeSeconds_ = 0.0;
    writer_.Write(
        file_, EventLine(clock_, sessionId_, "session_start").Set("number", sessionNumber_).Text());
}

void DeviceAnalyticsService::EndCurrentSession(const char* reason, double endedAt) {
    double active = activeSeconds_;
    if (!paused_) active += endedAt - activeSince_;
    sessionOpen_ = false;
    paused_ = false;
    writer_.Write(file_, EventLine(clock_, sessionId_, "session_end")
                             .Set("reason", reason)
                             .Set("duration_seconds", active)
                             .Text());
}

}  // namespace Platform::Analytics
