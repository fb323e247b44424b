#pragma once
// Forwards events to the social network's app-event service, as app events with no value to sum.
// Nothing is sent while that service is not initialised (those events are lost for it alone). A
// failure of the service is logged as an error and the event goes on to the next provider.

#include "services/analytics/Analytics.h"

namespace Kestrel::Analytics {

class SocialEventsProvider : public Tarnwick::IAnalytics {
public:
    void SendCustomEvent(const std::string& eventName, const Tarnwick::EventParams* param) override;
    void OnMinimized(bool hasFocus) override;

private:
    // Stands in for an absent map.
    Tarnwick::EventParams _params;
};

}  // namespace Kestrel::Analytics
