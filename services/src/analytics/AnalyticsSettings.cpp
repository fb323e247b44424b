/*
 * Builds the analytics settings from the "analytics" section of the service settings. Numbers
 * replace the defaults only if they have the right type and range, while the text values are
 * assigned as read.
 */
#include "services/analytics/AnalyticsSettings.h"

#include "services/settings/ServiceSettings.h"

namespace Linkwell::Analytics {

AnalyticsSettings AnalyticsSettings::Load() {
    AnalyticsSettings settings;
    Platform::JsonNode section = Hollowpine::Linkwell::ServiceSettings::Section("analytics");
    if (section["event_file_max_bytes"].IsNumber() &&
        section["event_file_max_bytes"].AsDouble() >= 1)
        settings.eventFileMaxBytes =
            static_cast<std::uint64_t>(section["event_file_max_bytes"].AsDouble());
    if (section["event_queue_capacity"].IsNumber() && section["event_queue_capacity"].AsInt() >= 1)
        settings.eventQueueCapacity =
            static_cast<std::size_t>(section["event_queue_capacity"].AsInt());
    Platform::JsonNode device = section["device_analytics"];
    settings.deviceApiKey = device["api_key"].AsString();
    if (device["session_timeout_seconds"].IsNumber() &&
        device["session_timeout_seconds"].AsDouble() >= 0)
        settings.sessionTimeoutSeconds = device["session_timeout_seconds"].AsDouble();
    settings.socialAppId = section["social_events"]["app_id"].AsString();
    settings.attributionKey = section["attribution"]["key"].AsString();
    return settings;
}

}  // namespace Linkwell::Analytics
