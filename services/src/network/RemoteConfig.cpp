/*
 * Fetches remote settings and gives the game the interval between interstitial ads in seconds. The
 * service is created on first use, from the network settings, unless UseService has put another
 * one in the slot. FetchDataAsync sets the defaults, waits for the fetch and passes the task to
 * OnFetchComplete, which activates the new values. Readers go through IntervalFromValue, so an
 * unusable value never reaches them.
 */
#include "services/network/RemoteConfig.h"

#include <chrono>
#include <limits>
#include <string>

#include "framework/Logger.h"
#include "services/network/NetworkSettings.h"

namespace Hollowpine::Linkwell {

namespace {

std::shared_ptr<Platform::RemoteConfigService>& Slot() {
    static std::shared_ptr<Platform::RemoteConfigService> service;
    return service;
}

}  // namespace

Platform::RemoteConfigService& RemoteConfig::Service() {
    auto& slot = Slot();
    if (!slot) {
        const NetworkSettings& settings = GameNetworkSettings();
        Platform::RemoteConfigSettings config;
        config.url = settings.remoteConfigUrl;
        config.cacheFile = DataFilePath(settings.remoteConfigCacheFile);
        slot = std::make_shared<Platform::RemoteConfigService>(config, GameHttpClient());
        if (slot->ActiveFromCache())
            Logger::Log("Remote Config", "Starting with the values kept from the last fetch.");
    }
    return *slot;
}

// Replaces the shared service; passing null makes the next Service call build the usual one again.
void RemoteConfig::UseService(std::shared_ptr<Platform::RemoteConfigService> service) {
    Slot() = std::move(service);
}

void RemoteConfig::SetDefaults() {
    Service().SetDefaults({{InterTimeIntervalKey, std::to_string(DefaultInterTimeInterval)}});
}

Engine::Routine RemoteConfig::FetchDataAsync() {
    // Done before the fetch so that the default is in place even if the fetch fails.
    SetDefaults();
    Logger::Log("Remote Config", "Fetching data...");
    std::shared_ptr<Platform::ConfigTask> task = Service().Fetch(std::chrono::seconds(0));
    Engine::WaitUntil fetched{[task] { return task->IsCompleted(); }};  // named: see WaitUntil
    co_await fetched;
    OnFetchComplete(*task);
}

void RemoteConfig::OnFetchComplete(const Platform::ConfigTask& task) {
    // A failed fetch returns before Activate, so the values in use stay as they were.
    if (task.Status() != Platform::ConfigTaskStatus::Succeeded) {
        Logger::Log("Remote Config", "Fetch failed.");
        if (!task.Error().empty()) Logger::LogWarning("Remote Config", task.Error());
        return;
    }
    Service().Activate();
    Logger::Log("Remote Config", "Fetch completed.");
    Platform::ConfigValue value = Service().GetValue(InterTimeIntervalKey);
    auto raw = value.AsInt64();
    // Warns when the value had to be corrected: "abc" has no integer and "-5" becomes the default,
    // so both are logged, while "90" is read as 90 and passes quietly.
    if (!raw || *raw != IntervalFromValue(value))
        Logger::LogWarning("Remote Config", std::string(InterTimeIntervalKey) + " \"" + value.text +
                                                "\" is read as " +
                                                std::to_string(IntervalFromValue(value)) +
                                                " seconds.");
}

// Missing, non-integer and negative values give the default, and zero is allowed. Values too large
// for int are clamped before the cast: with a 32-bit int, 3000000000 becomes 2147483647.
int RemoteConfig::IntervalFromValue(const Platform::ConfigValue& value) {
    auto raw = value.AsInt64();
    if (!raw || *raw < 0) return DefaultInterTimeInterval;
    if (*raw > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(*raw);
}

// Reads the service on each call, so a newly activated value counts from the next call.
int RemoteConfig::InterstitialAdsInterval() {
    return IntervalFromValue(Service().GetValue(InterTimeIntervalKey));
}

}  // namespace Hollowpine::Linkwell
