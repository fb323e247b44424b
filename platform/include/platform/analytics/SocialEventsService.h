#pragma once
// The social network's app-event service: it is initialised once with the application's id,
// told when the application is activated, and logs app events with an optional value to sum and a
// map of parameters. File "social_events.jsonl".
//
// Init completes at once (this service has no network handshake) and calls its callback before
// returning; without an application id it fails with an error line, stays uninitialised and
// never calls back. Events and activations before a successful Init are dropped.

#include <functional>
#include <optional>
#include <string>

#include "platform/ObjectMap.h"
#include "platform/analytics/EventService.h"

namespace Platform::Analytics {

class SocialEventsService : public EventService {
public:
    SocialEventsService(EventFileWriter& writer, ServiceClock clock, std::string appId);

    bool IsInitialized() const { return initialized_; }
    /// Initialises the service; `onInitComplete` runs once it is (at once, here).
    void Init(std::function<void()> onInitComplete = {});
    /// The application came to the front ("activate_app").
    void ActivateApp();
    /// "app_event" with the name, the value to sum (null when absent) and the parameters.
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const ObjectMap& params);

private:
    const std::string appId_;
    bool initialized_ = false;
};

}  // namespace Platform::Analytics
