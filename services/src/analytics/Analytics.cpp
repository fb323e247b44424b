/*
 * Sends custom events to the registered providers, with one function-local state behind the static
 * methods. An event's map is first completed with the registered extra parameters, then put in the
 * debug list when that is enabled, then handed to each provider in order of registration, all
 * receiving the same map.
 */
#include "services/analytics/Analytics.h"

#include <utility>

#include "services/analytics/AnalyticsDebug.h"

namespace Tarnwick {
namespace {

struct DispatcherState {
    std::vector<std::shared_ptr<IAnalytics>> providers;
    EventParams cachedEventParams;
    // In the order the keys were first registered; an update keeps a key's place.
    std::vector<std::pair<std::string, Analytics::ParamProducer>> customEventsExtraParams;
    bool enabled = false;
};

DispatcherState& State() {
    static DispatcherState state;
    return state;
}

}  // namespace

void Analytics::RegisterProvider(std::shared_ptr<IAnalytics> analytics) {
    if (!analytics) return;
    State().providers.push_back(std::move(analytics));
    // Stays true until Reset; a null provider does not switch sending on.
    State().enabled = true;
}

void Analytics::AddOrUpdateCustomEventsParam(const std::string& key, ParamProducer value) {
    for (auto& entry : State().customEventsExtraParams)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    State().customEventsExtraParams.emplace_back(key, std::move(value));
}

void Analytics::RemoveCustomEventsParam(const std::string& key) {
    auto& params = State().customEventsExtraParams;
    for (auto it = params.begin(); it != params.end(); ++it)
        if (it->first == key) {
            params.erase(it);
            return;
        }
}

void Analytics::SendCustomEvent(const std::string& eventName, EventParams* param) {
    DispatcherState& state = State();
    if (!state.enabled && !AnalyticsDebug::Enabled()) return;
    EventParams* map = param;
    if (!map) {
        // Cleared so that the last event's values do not leak into this one. The map is reused, so
        // its content lasts only until the next event without parameters.
        state.cachedEventParams.Clear();
        map = &state.cachedEventParams;
    }
    // The caller's own value wins, and the producer is not even run then. The extras are added to
    // the caller's map, which therefore comes back changed.
    for (const auto& [key, producer] : state.customEventsExtraParams)
        if (producer && !map->Contains(key)) map->Add(key, producer());
    if (AnalyticsDebug::Enabled())
        AnalyticsDebug::SetAnalyticsDebugData(AnalyticsDebugData(
            eventName, map, static_cast<float>(AnalyticsDebug::EventShowTime())));
    // With debugging on but no provider, the event ends here, listed but not sent.
    if (!state.enabled) return;
    // A copy of the list: a provider may register another one while it is called.
    const auto providers = state.providers;
    for (const auto& provider : providers)
        provider->SendCustomEvent(eventName, map);
}

void Analytics::OnMinimized(bool hasFocus) {
    const auto providers = State().providers;
    for (const auto& provider : providers)
        provider->OnMinimized(hasFocus);
}

const std::vector<std::shared_ptr<IAnalytics>>& Analytics::Providers() {
    return State().providers;
}

bool Analytics::IsEnabled() {
    return State().enabled;
}

void Analytics::Reset() {
    State() = DispatcherState{};
}

}  // namespace Tarnwick
