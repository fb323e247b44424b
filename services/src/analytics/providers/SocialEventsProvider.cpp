/*
 * Logs events to the social service, but only once that service is initialized; events that come
 * earlier are dropped, not queued. Focus changes are ignored.
 */
#include "services/analytics/providers/SocialEventsProvider.h"

#include <optional>

#include "ProviderFailure.h"
#include "platform/analytics/AnalyticsSdks.h"

namespace Kestrel::Analytics {

using Platform::Analytics::AnalyticsSdks;

void SocialEventsProvider::SendCustomEvent(const std::string& eventName,
                                           const Tarnwick::EventParams* param) {
    detail::Guarded("[SocialEventsProvider]", [&] {
        AnalyticsSdks* sdks = AnalyticsSdks::Current();
        if (!sdks || !sdks->Social().IsInitialized()) return;
        if (!param) {
            // LogAppEvent takes the parameters by reference, so a null pointer is replaced by an
            // emptied member object.
            _params.Clear();
            param = &_params;
        }
        sdks->Social().LogAppEvent(eventName, std::nullopt, *param);
    });
}

void SocialEventsProvider::OnMinimized(bool /*hasFocus*/) {}

}  // namespace Kestrel::Analytics
