/*
 * Registers the four analytics providers, each as a new shared instance, with Tarnwick::Analytics.
 */
#include "services/analytics/providers/GameProviders.h"

#include <memory>

#include "services/analytics/Analytics.h"
#include "services/analytics/providers/AttributionProvider.h"
#include "services/analytics/providers/DeviceAnalyticsProvider.h"
#include "services/analytics/providers/ProductAnalyticsProvider.h"
#include "services/analytics/providers/SocialEventsProvider.h"

namespace Kestrel::Analytics {

void RegisterGameProviders(const std::string& attributionKey) {
    using Tarnwick::Analytics;
    Analytics::RegisterProvider(std::make_shared<DeviceAnalyticsProvider>());
    Analytics::RegisterProvider(std::make_shared<SocialEventsProvider>());
    Analytics::RegisterProvider(std::make_shared<ProductAnalyticsProvider>());
    // This provider receives the caller's key, whereas its default constructor would read the key
    // from AnalyticsSettings.
    Analytics::RegisterProvider(std::make_shared<AttributionProvider>(attributionKey));
}

}  // namespace Kestrel::Analytics
