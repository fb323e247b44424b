#pragma once
// The game's one remote setting: the least time between two interstitial advertisements.
//
// The game manager starts the fetch once per run, at start-up, from one of its routines:
//
//   co_await RemoteConfig::FetchDataAsync();            // or StartRoutine(FetchDataAsync())
//
// and the advertising controller reads RemoteConfig::InterstitialAdsInterval() at every
// interstitial request. Fetching asks the server every time (cache expiration zero); a failed
// fetch keeps the values as they were. The values last activated are kept in the data folder, so
// a run that starts without network begins with them instead of the default.
//
// Log lines: "[Remote Config] Fetching data...", "[Remote Config] Fetch failed." and
// "[Remote Config] Fetch completed.".

#include <cstdint>
#include <memory>

#include "engine/Routine.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace Hollowpine::Linkwell {

class RemoteConfig {
public:
    RemoteConfig() = delete;

    static constexpr const char* InterTimeIntervalKey = "inter_time_interval";
    /// Seconds between interstitials until a fetched value says otherwise.
    static constexpr int DefaultInterTimeInterval = 60;

    /// Hands the defaults to the service.
    static void SetDefaults();
    /// Stores the defaults, fetches and, on success, activates. The routine ends once the fetch
    /// has ended and OnFetchComplete has run, on the main thread.
    static Engine::Routine FetchDataAsync();
    /// The completion handler of the fetch: logs the outcome and activates a successful fetch.
    static void OnFetchComplete(const Platform::ConfigTask& task);

    /// The interval in seconds, read anew at each call. The service's value is read as a 64-bit
    /// integer and brought into the 32-bit range so that it keeps its meaning: a value above the
    /// range waits as long as an int can say, and a negative value, one that is not a whole
    /// number, or a key the service does not know, gives the default of 60.
    static int InterstitialAdsInterval();
    /// The reading rule of InterstitialAdsInterval for one value.
    static int IntervalFromValue(const Platform::ConfigValue& value);

    /// The service (made from the network settings at first use: the configured address, the
    /// game's HTTP client, the cache file in the data folder).
    static Platform::RemoteConfigService& Service();
    /// Replaces the service (tests, or a host with its own); null goes back to the default.
    static void UseService(std::shared_ptr<Platform::RemoteConfigService> service);
};

}  // namespace Hollowpine::Linkwell
