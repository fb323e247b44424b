/*
 * Reads the ad settings from JSON text over the defaults of AdsSettings and picks the ad unit ids
 * for a platform. Bad input is logged and not thrown, so callers get a usable object either way.
 */
#include "platform/ads/AdsSettings.h"

#include <algorithm>
#include <optional>

#include "engine/Log.h"
#include "platform/JsonNode.h"

namespace Platform {

namespace {

// Writes just when the node is a number, so a value of another type leaves the default in place.
// Numbers out of range are pulled to the nearest bound: a fillRate of 1.5 becomes 1.
void ReadNumber(const JsonNode& node, double& out, double low, double high) {
    if (node.IsNumber()) out = std::clamp(node.AsDouble(), low, high);
}

}  // namespace

AdsSettings AdsSettings::Parse(const std::string& text, const std::string& source) {
    AdsSettings s;
    std::optional<JsonNode> doc = JsonNode::Parse(text);
    // Text that doesn't parse, or whose top level isn't an object, yields the plain defaults.
    if (!doc || !doc->IsObject()) {
        Engine::Log::Error("[AdsSettings] " + source + " is not a JSON object; ads have no key.");
        return s;
    }
    const JsonNode sdk = (*doc)["sdk"];
    if (sdk["key"].IsString()) s.sdkKey = sdk["key"].AsString();
    const double day = 86400.0;
    ReadNumber(sdk["initLatencySeconds"], s.initLatencySeconds, 0.0, day);
    ReadNumber(sdk["loadLatencySeconds"], s.loadLatencySeconds, 0.0, day);
    ReadNumber(sdk["loadLatencyJitterSeconds"], s.loadLatencyJitterSeconds, 0.0, day);
    ReadNumber(sdk["fillRate"], s.fillRate, 0.0, 1.0);
    ReadNumber(sdk["displayFailureRate"], s.displayFailureRate, 0.0, 1.0);
    ReadNumber(sdk["interstitialCloseAfterSeconds"], s.interstitialCloseAfterSeconds, 0.0, day);
    ReadNumber(sdk["rewardedSeconds"], s.rewardedSeconds, 0.0, day);
    if (sdk["rewardLabel"].IsString()) s.rewardLabel = sdk["rewardLabel"].AsString();
    // A negative reward amount becomes 0.
    if (sdk["rewardAmount"].IsNumber()) s.rewardAmount = std::max(0, sdk["rewardAmount"].AsInt());
    // A negative seed is ignored and a fraction is cut off, so 42.9 gives 42.
    if (sdk["seed"].IsNumber() && sdk["seed"].AsDouble() >= 0)
        s.seed = static_cast<std::uint64_t>(sdk["seed"].AsDouble());
    for (const JsonNode& unit : (*doc)["adUnits"])
        s.adUnits.push_back({unit["platform"].AsString(), unit["interstitial"].AsString(),
                             unit["rewarded"].AsString(), unit["banner"].AsString()});
    return s;
}

AdUnitIds AdsSettings::UnitsFor(const std::string& platform) const {
    // The first match wins if a platform is listed twice. An unknown platform gets empty ids,
    // which AdsSdk::Load answers with InvalidAdUnit.
    for (const AdUnitIds& ids : adUnits)
        if (ids.platform == platform) return ids;
    Engine::Log::Error("[AdsSettings] No ad unit ids for the platform \"" + platform + "\".");
    return {platform, {}, {}, {}};
}

}  // namespace Platform
