#pragma once
// The remote-configuration service: values the game can tune without a new build, fetched as one
// JSON document from a configured address.
//
//   service.SetDefaults({{"inter_time_interval", "60"}});
//   auto fetch = service.Fetch(std::chrono::seconds(0));   // 0: always ask the server
//   ... once fetch->IsCompleted() (poll it from a routine) ...
//   if (fetch->Status() == ConfigTaskStatus::Succeeded) service.Activate();
//   service.GetValue("inter_time_interval").AsInt64();
//
// The document is a JSON object whose members are the values: numbers, texts or booleans
// ({"inter_time_interval": 45}); other members are ignored. An answer that is not such an object
// fails the fetch and changes nothing.
//
// Three layers answer GetValue: the activated values, then the defaults, then nothing (an empty
// value of source Static). Activation replaces the activated values with the last successful
// fetch as a whole and keeps them in the cache file, written atomically; a new service reads that
// file, so a start without network uses what was last activated.
//
// Main thread only; the network work runs on the HTTP client's worker.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/http/HttpClient.h"

namespace Platform {

enum class ConfigValueSource {
    /// Neither fetched nor defaulted: the service knows nothing of the key.
    Static,
    Default,
    Remote,
};

struct ConfigValue {
    /// The value as text: numbers as written in the document ("45"), booleans "true"/"false".
    std::string text;
    ConfigValueSource source = ConfigValueSource::Static;

    /// The value as a 64-bit integer when the text is a whole number ("45", "-3", " 7 "); a
    /// whole number beyond the 64-bit range reads as the nearest limit. Nothing for any other
    /// text (empty, "45.5", "soon").
    std::optional<std::int64_t> AsInt64() const;
};

enum class ConfigTaskStatus { Running, Succeeded, Failed, Cancelled };

/// A fetch in progress; poll IsCompleted() on the main thread.
class ConfigTask {
public:
    bool IsCompleted() const;
    ConfigTaskStatus Status() const;
    /// Why it failed (empty otherwise).
    std::string Error() const;

    // Used by the service.
    struct Result {
        std::map<std::string, std::string> values;
    };
    static std::shared_ptr<ConfigTask> Completed(ConfigTaskStatus status, std::string error);
    static std::shared_ptr<ConfigTask> Pending(std::shared_ptr<HttpOperation> op,
                                               std::shared_ptr<Result> result);
    /// The fetched values of a successful fetch from the server; nothing otherwise.
    const std::map<std::string, std::string>* FetchedValues() const;

private:
    std::shared_ptr<HttpOperation> op_;
    std::shared_ptr<Result> result_;
    ConfigTaskStatus status_ = ConfigTaskStatus::Running;
    std::string error_;
};

struct RemoteConfigSettings {
    /// Where the document is fetched from (http or https).
    std::string url;
    /// Where activated values are kept between runs; empty keeps nothing.
    std::string cacheFile;
};

class RemoteConfigService {
public:
    RemoteConfigService(RemoteConfigSettings settings, std::shared_ptr<HttpClient> http);

    /// Replaces the defaults. They take effect at once.
    void SetDefaults(std::map<std::string, std::string> defaults);

    /// Asks the server for the document. With a cache expiration above zero, a fetch that
    /// succeeded less than that long ago is not repeated: the task succeeds at once with
    /// nothing new to activate.
    std::shared_ptr<ConfigTask> Fetch(std::chrono::seconds cacheExpiration);

    /// Makes the last successful fetch the active values and writes the cache file. False when
    /// there was nothing new to activate (no fetch succeeded since the last activation).
    bool Activate();

    ConfigValue GetValue(const std::string& key) const;

    /// The activated values came from the cache file of an earlier run (and no activation has
    /// happened in this one).
    bool ActiveFromCache() const { return activeFromCache_; }

private:
    void ReadCache();
    void WriteCache() const;

    RemoteConfigSettings settings_;
    std::shared_ptr<HttpClient> http_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    bool activeFromCache_ = false;
    std::shared_ptr<ConfigTask> lastFetch_;
    bool lastFetchActivated_ = false;
    std::chrono::steady_clock::time_point lastFetchStarted_{};
};

}  // namespace Platform
