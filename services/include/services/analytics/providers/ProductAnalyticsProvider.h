#pragma once
// Forwards events to the product-analytics service with typed parameters, converted in map order
// by each value's exact type:
//
//   value                       parameter
//   text                        text
//   32-bit signed integer       integer (the same value, 64 bits wide)
//   64-bit signed integer       integer
//   double                      double
//   boolean                     text "True" or "False"
//   null                        left out
//   anything else (a float, a 16-bit integer, a char, a list, an unsigned integer)   left out
//
// A failure of the service is logged as an error and the event goes on to the next provider.

#include <vector>

#include "platform/analytics/ProductAnalyticsService.h"
#include "services/analytics/Analytics.h"

namespace Kestrel::Analytics {

class ProductAnalyticsProvider : public Tarnwick::IAnalytics {
public:
    void SendCustomEvent(const std::string& eventName, const Tarnwick::EventParams* param) override;
    void OnMinimized(bool hasFocus) override;

    /// Fills `out` (cleared first) with the typed parameters of a map.
    static void ConvertParameters(const Tarnwick::EventParams& params,
                                  std::vector<Platform::Analytics::ProductParameter>& out);

private:
    // Rebuilt for every event; kept to reuse its storage.
    std::vector<Platform::Analytics::ProductParameter> _cachedParametersList;
};

}  // namespace Kestrel::Analytics
