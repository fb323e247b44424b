#pragma once
// The analytics dispatcher: game code reports an event once, by name and with a map of
// parameters, and the dispatcher hands it to every registered provider, each of which forwards it
// to one outside service.
//
//   Tarnwick::Analytics::RegisterProvider(std::make_shared<MyProvider>());
//   Tarnwick::EventParams params;
//   params.Add("level_id", 3);
//   Tarnwick::Analytics::SendCustomEvent("level_started", &params);
//
// SendCustomEvent, in order:
//   1. With no provider registered and the debug list off, the event is dropped (not queued).
//   2. Without a map, the dispatcher's own reusable map is cleared and used.
//   3. Each common parameter (AddOrUpdateCustomEventsParam) is produced now, once, and added to
//      the event's map itself, in the order the parameters were first registered. A key that the
//      event's map already holds keeps the event's own value.
//   4. With the debug list on, an entry is made for it (AnalyticsDebug.h).
//   5. Every provider receives the event, in registration order, all with the same map. A
//      provider always gets a map: an event without parameters arrives as an empty one (holding
//      only the common parameters, if any). Providers must be done with the map when they
//      return.
// The dispatcher catches nothing: a provider that lets a failure through ends the dispatch of
// that event there.
//
// Static state for the whole run, main thread only.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ObjectMap.h"

namespace Tarnwick {

/// An event's parameters: text keys to values, in the order they were added.
using EventParams = Platform::ObjectMap;

/// A provider: forwards events to one outside service.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    /// Delivers one event. The dispatcher never passes null; other callers may.
    virtual void SendCustomEvent(const std::string& eventName, const EventParams* param) = 0;
    /// The application gained (true) or lost (false) the focus.
    virtual void OnMinimized(bool hasFocus) = 0;
};

class Analytics {
public:
    Analytics() = delete;

    using ParamProducer = std::function<std::any()>;

    /// Appends the provider (duplicates allowed: each registration receives every event) and
    /// turns delivery on for the rest of the run.
    static void RegisterProvider(std::shared_ptr<IAnalytics> analytics);
    /// Sets the producer of the common parameter `key`, in place of an earlier one.
    static void AddOrUpdateCustomEventsParam(const std::string& key, ParamProducer value);
    /// Removes a common parameter; an unknown key is ignored.
    static void RemoveCustomEventsParam(const std::string& key);
    /// Reports one event (see the top of this file); `param` may be null.
    static void SendCustomEvent(const std::string& eventName, EventParams* param = nullptr);
    /// Passes a focus change to every provider, in registration order (the device-analytics
    /// provider pauses and resumes its session in it).
    static void OnMinimized(bool hasFocus);

    static const std::vector<std::shared_ptr<IAnalytics>>& Providers();
    /// True from the first registration on.
    static bool IsEnabled();

    /// Back to the state of a fresh run: no providers, no common parameters (tests).
    static void Reset();
};

}  // namespace Tarnwick
