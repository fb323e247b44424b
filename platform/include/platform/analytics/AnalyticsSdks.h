#pragma once
// The four analytics services of the game, as the game reaches them: started once with the
// folder their files go to, then found through AnalyticsSdks::Current() (nothing before Start and
// after Shutdown, in which case callers skip the call).
//
//   AnalyticsSdkOptions options;
//   options.folder = dataDir + "/analytics";
//   options.socialAppId = ...;                        // from the settings file, never from code
//   AnalyticsSdks::Start(options);
//   AnalyticsSdks::Current()->Device().Activate(deviceKey, {10.0});
//   ...
//   AnalyticsSdks::Current()->Flush();                // going to the background
//   AnalyticsSdks::Shutdown();                        // closing: the session ends, files close
//
// Main thread only; the files are written on the event writer's thread.

#include <map>
#include <memory>
#include <string>

#include "platform/analytics/AttributionService.h"
#include "platform/analytics/DeviceAnalyticsService.h"
#include "platform/analytics/EventFileWriter.h"
#include "platform/analytics/ProductAnalyticsService.h"
#include "platform/analytics/ServiceClock.h"
#include "platform/analytics/SocialEventsService.h"

namespace Platform::Analytics {

struct AnalyticsSdkOptions {
    /// Where the files go ("<data directory>/analytics").
    std::string folder;
    EventFileWriter::Options files;
    /// The system's clocks when left empty.
    ServiceClock clock;
    /// The social service's application id.
    std::string socialAppId;
};

class AnalyticsSdks {
public:
    /// Starts the services (shutting down any that run).
    static AnalyticsSdks& Start(AnalyticsSdkOptions options);
    static AnalyticsSdks* Current();
    /// Ends the device session, writes out every file and stops the writer.
    static void Shutdown();

    DeviceAnalyticsService& Device() { return *device_; }
    SocialEventsService& Social() { return *social_; }
    ProductAnalyticsService& Product() { return *product_; }
    /// The attribution instance of a key, made at its first use. Throws std::invalid_argument for
    /// a malformed key (see AttributionService.h).
    AttributionService& Attribution(const std::string& key);

    /// Waits until every line so far is with the operating system.
    void Flush() { writer_.Flush(); }
    EventFileWriter& Writer() { return writer_; }

    explicit AnalyticsSdks(AnalyticsSdkOptions options);
    ~AnalyticsSdks();

private:
    const ServiceClock clock_;
    EventFileWriter writer_;
    std::unique_ptr<DeviceAnalyticsService> device_;
    std::unique_ptr<SocialEventsService> social_;
    std::unique_ptr<ProductAnalyticsService> product_;
    std::map<std::string, std::unique_ptr<AttributionService>> attribution_;
};

}  // namespace Platform::Analytics
