#pragma once
// Settings of the ad SDK and the ad unit ids, read from a JSON text (the game keeps them in the
// text resource "ads.json"):
//
//   {
//     "sdk": {"key": "...", "initLatencySeconds": 0.5, "loadLatencySeconds": 1.5,
//             "loadLatencyJitterSeconds": 0.5, "fillRate": 1.0, "displayFailureRate": 0.0,
//             "interstitialCloseAfterSeconds": 5, "rewardedSeconds": 15,
//             "rewardLabel": "Reward", "rewardAmount": 1, "seed": 0},
//     "adUnits": [{"platform": "IOS", "interstitial": "...", "rewarded": "...", "banner": "..."},
//                 {"platform": "Android", ...}]
//   }
//
// The key is a secret: it is never written to the log or shown. Numbers out of range are brought
// into it (rates into 0..1, times to at least 0); what is missing keeps the defaults below.

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

/// The ad unit ids of one platform.
struct AdUnitIds {
    std::string platform;
    std::string interstitial;
    std::string rewarded;
    std::string banner;
};

struct AdsSettings {
    /// The SDK key; initialising without one fails.
    std::string sdkKey;
    /// Seconds from InitializeSdk to the initialised callback.
    double initLatencySeconds = 0.5;
    /// Seconds a load takes, plus up to the jitter (drawn from the seed).
    double loadLatencySeconds = 1.5;
    double loadLatencyJitterSeconds = 0.0;
    /// Share of loads that find an ad (the others fail with no fill).
    double fillRate = 1.0;
    /// Share of shows of a loaded full-screen ad that fail to display.
    double displayFailureRate = 0.0;
    /// Seconds before an interstitial can be closed.
    double interstitialCloseAfterSeconds = 5.0;
    /// Length of a rewarded video: watching it to the end grants the reward.
    double rewardedSeconds = 15.0;
    std::string rewardLabel = "Reward";
    int rewardAmount = 1;
    /// Seeds fill, display failures and latency; 0 takes a seed from the engine's random
    /// generator.
    std::uint64_t seed = 0;

    std::vector<AdUnitIds> adUnits;

    /// Reads a settings text; `source` names it in the error line of a text that is not a JSON
    /// object (the defaults are given then).
    static AdsSettings Parse(const std::string& text, const std::string& source);
    /// The ids of `platform`, or empty ids (with an error line) when the settings have none.
    AdUnitIds UnitsFor(const std::string& platform) const;
};

}  // namespace Platform
