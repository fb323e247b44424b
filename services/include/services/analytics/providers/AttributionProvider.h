#pragma once
// Forwards events to the attribution service's instance for its key, with the map written as
// compact JSON (members in map order) as the event's value text; an event without parameters
// arrives from the dispatcher as an empty map and is sent with the value text {}.
//
// The key is the "attribution" key of the settings file. Like the other providers it logs a
// failure of its service (a malformed key, for instance) as an error instead of letting it
// through: a failure there must not break the game code that reported the event. A key that the
// service refuses is reported once; the provider then stays quiet.

#include <string>

#include "services/analytics/Analytics.h"

namespace Kestrel::Analytics {

class AttributionProvider : public Tarnwick::IAnalytics {
public:
    /// The key from the settings file.
    AttributionProvider();
    explicit AttributionProvider(std::string key);

    void SendCustomEvent(const std::string& eventName, const Tarnwick::EventParams* param) override;
    void OnMinimized(bool hasFocus) override;

private:
    std::string key_;
    bool keyRefused_ = false;
};

}  // namespace Kestrel::Analytics
