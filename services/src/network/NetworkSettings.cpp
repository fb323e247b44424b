/*
 * Reads network.json into NetworkSettings and provides the one settings object and the one HTTP
 * client used by the network code. Parse starts from the defaults and overwrites a field only with
 * a value of the right type and range, so one bad entry does not spoil the rest.
 * GameNetworkSettings loads on first call and never reloads, and GameHttpClient is built from its
 * result.
 */
#include "services/network/NetworkSettings.h"

#include <optional>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/JsonNode.h"

namespace Hollowpine::Linkwell {

namespace {

void ReadText(const Platform::JsonNode& node, std::string& out) {
    if (node.IsString()) out = node.AsString();
}

void ReadSeconds(const Platform::JsonNode& node, double& out) {
    // Zero and negative times are ignored and keep the value already in out.
    if (node.IsNumber() && node.AsDouble() > 0) out = node.AsDouble();
}

}  // namespace

// The source is used only in the error text. Text that is not a JSON object yields the plain
// defaults instead of an exception.
NetworkSettings NetworkSettings::Parse(const std::string& text, const std::string& source) {
    NetworkSettings s;
    std::optional<Platform::JsonNode> doc = Platform::JsonNode::Parse(text);
    if (!doc || !doc->IsObject()) {
        Engine::Log::Error("[NetworkSettings] " + source +
                           " is not a JSON object; the network has no addresses.");
        return s;
    }
    const Platform::JsonNode http = (*doc)["http"];
    ReadSeconds(http["timeoutSeconds"], s.http.timeoutSeconds);
    ReadSeconds(http["connectTimeoutSeconds"], s.http.connectTimeoutSeconds);
    // Zero is a valid number of redirects, while the response size below must be above zero. That
    // check also keeps a negative number from turning into a huge size_t.
    if (http["maxRedirects"].IsNumber() && http["maxRedirects"].AsInt() >= 0)
        s.http.maxRedirects = http["maxRedirects"].AsInt();
    if (http["maxResponseBytes"].IsNumber() && http["maxResponseBytes"].AsInt() > 0)
        s.http.maxResponseBytes = static_cast<std::size_t>(http["maxResponseBytes"].AsInt());
    ReadText(http["userAgent"], s.http.userAgent);
    ReadText((*doc)["connectivity"]["siteA"], s.probeSiteA);
    ReadText((*doc)["connectivity"]["siteB"], s.probeSiteB);
    ReadText((*doc)["remoteConfig"]["url"], s.remoteConfigUrl);
    ReadText((*doc)["remoteConfig"]["cacheFile"], s.remoteConfigCacheFile);
    ReadText((*doc)["notifications"]["appName"], s.appName);
    ReadText((*doc)["notifications"]["scheduleFile"], s.notificationScheduleFile);
    return s;
}

NetworkSettings NetworkSettings::Load() {
    std::optional<Engine::TextAsset> asset = Engine::Resources::LoadText("network.json");
    if (!asset) {
        Engine::Log::Error(
            "[NetworkSettings] network.json is missing; the network has no addresses.");
        return {};
    }
    return Parse(asset->text, asset->path);
}

std::string DataFilePath(const std::string& fileName) {
    const std::string& folder = Engine::Application::persistentDataPath();
    // An empty result means there is no place for the file. Without this check an empty folder
    // would give "/name", a path at the file system root.
    if (fileName.empty() || folder.empty()) return {};
    return folder + "/" + fileName;
}

const NetworkSettings& GameNetworkSettings() {
    static const NetworkSettings settings = NetworkSettings::Load();
    return settings;
}

std::shared_ptr<Platform::HttpClient> GameHttpClient() {
    // Built once with the settings of that moment; later callers share the same client.
    static const std::shared_ptr<Platform::HttpClient> client =
        std::make_shared<Platform::HttpClient>(GameNetworkSettings().http);
    return client;
}

}  // namespace Hollowpine::Linkwell
