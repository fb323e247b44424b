#pragma once
// What the four analytics services have in common: each writes what it would send, one JSON
// object a line, to its own file of the event writer, every line stamped with the time (UTC) and
// the service's session id:
//
//   {"time":"2024-05-01T12:34:56.789Z","session":"<id>","type":"event","name":"level_started",...}
//
// "type" says what the line records ("event", "session_start", "activate_app", ...); the fields
// after it are the service's own. Keys and application ids never appear in a line, only their
// fingerprints (ServiceClock.h).

#include <string>

#include "platform/analytics/EventFileWriter.h"
#include "platform/analytics/ServiceClock.h"

namespace Platform::Analytics {

class EventService {
public:
    virtual ~EventService() = default;
    EventService(const EventService&) = delete;
    EventService& operator=(const EventService&) = delete;

    /// The id stamped on the service's lines.
    const std::string& SessionId() const { return sessionId_; }
    /// The file the service writes to.
    std::string FilePath() const { return writer_.PathOf(file_); }

protected:
    /// `fileName` without extension ("device_analytics"). The session id starts as a fresh one.
    EventService(EventFileWriter& writer, const std::string& fileName, ServiceClock clock);

    EventFileWriter& writer_;
    const int file_;
    const ServiceClock clock_;
    std::string sessionId_;
};

}  // namespace Platform::Analytics
