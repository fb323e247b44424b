#pragma once
// Forwards events to the device-analytics service, name and map as they are; a focus change
// resumes (true) or pauses (false) the service's user session. A failure of the service is
// logged as an error and the event goes on to the next provider.

#include "services/analytics/Analytics.h"

namespace Kestrel::Analytics {

class DeviceAnalyticsProvider : public Tarnwick::IAnalytics {
public:
    void SendCustomEvent(const std::string& eventName, const Tarnwick::EventParams* param) override;
    void OnMinimized(bool hasFocus) override;
};

}  // namespace Kestrel::Analytics
