#pragma once
// The "analytics" section of the services' settings file (ServiceSettings.h):
//
//   "analytics": {
//     "event_file_max_bytes": 1048576,      each service's file rolls over at this size
//     "event_queue_capacity": 4096,         lines waiting for the disk at most
//     "device_analytics": { "api_key": "...", "session_timeout_seconds": 10 },
//     "social_events": { "app_id": "..." },
//     "attribution": { "key": "..." }       32 upper-case letters and digits
//   }
//
// Missing numbers take the defaults below; missing keys stay empty, which leaves that service
// off (it says so in the log). Keys are never logged.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Linkwell::Analytics {

struct AnalyticsSettings {
    std::uint64_t eventFileMaxBytes = 1024 * 1024;
    std::size_t eventQueueCapacity = 4096;
    std::string deviceApiKey;
    double sessionTimeoutSeconds = 10.0;
    std::string socialAppId;
    /// Both the attribution provider's key and the analytics manager's: one setting.
    std::string attributionKey;

    /// Reads the section from the settings file.
    static AnalyticsSettings Load();
};

}  // namespace Linkwell::Analytics
