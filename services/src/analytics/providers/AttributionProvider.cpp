/*
 * Forwards each event to the attribution service under one fixed key, with the parameters
 * converted to JSON when there are any. The work runs inside Guarded, so a failure is logged and
 * does not reach the caller. Focus changes are ignored.
 */
#include "services/analytics/providers/AttributionProvider.h"

#include <utility>

#include "ProviderFailure.h"
#include "platform/ObjectJson.h"
#include "platform/analytics/AnalyticsSdks.h"
#include "services/analytics/AnalyticsSettings.h"

namespace Kestrel::Analytics {

using Platform::Analytics::AnalyticsSdks;

AttributionProvider::AttributionProvider()
    : key_(Linkwell::Analytics::AnalyticsSettings::Load().attributionKey) {}

AttributionProvider::AttributionProvider(std::string key) : key_(std::move(key)) {}

void AttributionProvider::SendCustomEvent(const std::string& eventName,
                                          const Tarnwick::EventParams* param) {
    detail::Guarded("[AttributionProvider]", [&] {
        AnalyticsSdks* sdks = AnalyticsSdks::Current();
        if (!sdks) return;
        if (keyRefused_) return;  // said once; every event would only repeat it
        // The flag does not stop the current event, which still goes on to the service with the
        // ill-formed key, so that a failure there can be logged once. From the next event on, the
        // check above returns early.
        if (!Platform::Analytics::AttributionService::IsWellFormedKey(key_)) keyRefused_ = true;
        auto& instance = sdks->Attribution(key_);
        if (param)
            instance.SendEvent(eventName, Platform::ToJson(*param));
        else
            instance.SendEvent(eventName);
    });
}

void AttributionProvider::OnMinimized(bool /*hasFocus*/) {}

}  // namespace Kestrel::Analytics
