#pragma once
// The network's settings, read from the text resource "network.json" under the assets folder:
//
//   {
//     "http": {"timeoutSeconds": 10, "connectTimeoutSeconds": 5, "maxRedirects": 5,
//              "maxResponseBytes": 1048576, "userAgent": "Linkwell"},
//     "connectivity": {"siteA": "https://...", "siteB": "https://..."},
//     "remoteConfig": {"url": "https://...", "cacheFile": "remote_config.json"},
//     "notifications": {"appName": "Linkwell", "scheduleFile": "notifications.json"}
//   }
//
// A missing or unreadable file is logged as an error. What the file leaves out keeps the defaults
// below; an address left out stays empty, and a request to it fails as invalid (it is never sent
// anywhere else).

#include <memory>
#include <string>

#include "platform/http/HttpClient.h"

namespace Hollowpine::Linkwell {

struct NetworkSettings {
    Platform::HttpClientSettings http;
    /// The connectivity probe's two addresses, asked in this order.
    std::string probeSiteA;
    std::string probeSiteB;
    /// Where the remote configuration is fetched from.
    std::string remoteConfigUrl;
    /// File name, in the data folder, of the last activated remote values.
    std::string remoteConfigCacheFile = "remote_config.json";
    /// The application's name as notifications show it.
    std::string appName;
    /// File name, in the data folder, of the notification schedule.
    std::string notificationScheduleFile = "notifications.json";

    /// Reads the settings from a JSON text; `source` names it in the error line.
    static NetworkSettings Parse(const std::string& text, const std::string& source);
    /// Reads "network.json" of the assets folder.
    static NetworkSettings Load();
};

/// The path of a file in the application's data folder; empty (keep nothing) when the name is
/// empty or there is no data folder.
std::string DataFilePath(const std::string& fileName);

/// The settings of this run, read once at first use.
const NetworkSettings& GameNetworkSettings();

/// The game's one HTTP client, made with the settings' time-outs at first use.
std::shared_ptr<Platform::HttpClient> GameHttpClient();

}  // namespace Hollowpine::Linkwell
