/*
 * Owns the analytics services and the file writer they share, as one instance for the process.
 * Start replaces the instance, Current finds it and Shutdown ends it; attribution services are
 * added per key on request.
 */
#include "platform/analytics/AnalyticsSdks.h"

#include <utility>

namespace Platform::Analytics {
namespace {

std::unique_ptr<AnalyticsSdks>& Slot() {
    static std::unique_ptr<AnalyticsSdks> sdks;
    return sdks;
}

// Fills in each missing time function separately, so a caller can replace one and keep the
// system's other.
ServiceClock OrSystem(ServiceClock clock) {
    ServiceClock system = ServiceClock::System();
    if (!clock.unixMillis) clock.unixMillis = system.unixMillis;
    if (!clock.steadySeconds) clock.steadySeconds = system.steadySeconds;
    return clock;
}

}  // namespace

AnalyticsSdks::AnalyticsSdks(AnalyticsSdkOptions options)
    : clock_(OrSystem(std::move(options.clock))),
      writer_(options.folder, options.files),
      device_(std::make_unique<DeviceAnalyticsService>(writer_, clock_)),
      social_(std::make_unique<SocialEventsService>(writer_, clock_, options.socialAppId)),
      product_(std::make_unique<ProductAnalyticsService>(writer_, clock_)) {}

AnalyticsSdks::~AnalyticsSdks() {
    // The session ends while the writer is still open; after Close its last output would have
    // nowhere to go.
    device_->EndSession();
    writer_.Close();
}

AnalyticsSdks& AnalyticsSdks::Start(AnalyticsSdkOptions options) {
    // Ends the old instance before the new one is constructed; assignment alone would have both
    // alive at once.
    Shutdown();
    Slot() = std::make_unique<AnalyticsSdks>(std::move(options));
    return *Slot();
}

AnalyticsSdks* AnalyticsSdks::Current() {
    // Null before Start and after Shutdown.
    return Slot().get();
}

void AnalyticsSdks::Shutdown() {
    Slot().reset();
}

AttributionService& AnalyticsSdks::Attribution(const std::string& key) {
    auto found = attribution_.find(key);
    if (found != attribution_.end()) return *found->second;
    // A malformed key throws here, before anything is added to the map.
    AttributionService::CheckKey(key);
    auto service = std::make_unique<AttributionService>(writer_, clock_, key);
    AttributionService& made = *service;
    attribution_.emplace(key, std::move(service));
    return made;
}

}  // namespace Platform::Analytics
