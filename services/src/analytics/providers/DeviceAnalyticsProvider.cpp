/*
 * Passes events to the device analytics service and maps focus changes to its session: gaining
 * focus resumes it, losing focus pauses it. Each call looks up the current SDKs anew and does
 * nothing when there are none.
 */
#include "services/analytics/providers/DeviceAnalyticsProvider.h"

#include "ProviderFailure.h"
#include "platform/analytics/AnalyticsSdks.h"

namespace Kestrel::Analytics {

using Platform::Analytics::AnalyticsSdks;

void DeviceAnalyticsProvider::SendCustomEvent(const std::string& eventName,
                                              const Tarnwick::EventParams* param) {
    detail::Guarded("[DeviceAnalyticsProvider]", [&] {
        AnalyticsSdks* sdks = AnalyticsSdks::Current();
        if (!sdks) return;
        // The pointer may be null for an event without parameters, so it must be tested before it
        // is dereferenced.
        if (param)
            sdks->Device().ReportEvent(eventName, *param);
        else
            sdks->Device().ReportEvent(eventName);
    });
}

void DeviceAnalyticsProvider::OnMinimized(bool hasFocus) {
    detail::Guarded("[DeviceAnalyticsProvider]", [&] {
        AnalyticsSdks* sdks = AnalyticsSdks::Current();
        if (!sdks) return;
        if (hasFocus)
            sdks->Device().ResumeSession();
        else
            sdks->Device().PauseSession();
    });
}

}  // namespace Kestrel::Analytics
