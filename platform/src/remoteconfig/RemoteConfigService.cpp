/*
 * Fetches a JSON object of configuration values over HTTP and serves them as texts, with defaults
 * behind them. Fetch starts a request whose finisher parses the answer into a result shared with
 * the ConfigTask; Activate later copies that result into the active values and writes them to the
 * cache file. GetValue therefore sees nothing of a fetch until Activate has returned true. At
 * construction the cache file supplies the values last activated.
 */
#include "platform/remoteconfig/RemoteConfigService.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/JsonNode.h"

namespace Platform {

namespace {

/// The members of a JSON object as texts; nothing when the text is not a JSON object.
std::optional<std::map<std::string, std::string>> ValuesOf(const std::string& text) {
    std::optional<JsonNode> doc = JsonNode::Parse(text);
    if (!doc || !doc->IsObject()) return std::nullopt;
    std::map<std::string, std::string> values;
    // Nulls, arrays and nested objects are skipped, so such a key falls back to its default
    // instead of failing the whole document.
    for (const auto& [key, node] : doc->AsObject()) {
        if (node.IsString() || node.IsBool())
            values[key] = node.AsString();
        else if (node.IsNumber())
            values[key] = node.ToJson();  // the digits as written, beyond a double's precision
    }
    return values;
}

}  // namespace

std::optional<std::int64_t> ConfigValue::AsInt64() const {
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    // Empty or blank text leaves both positions at npos, so this has to come before they are used
    // as offsets.
    if (begin == std::string::npos) return std::nullopt;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    const char* digits = (*first == '-' || *first == '+') ? first + 1 : first;
    if (digits == last) return std::nullopt;
    // Checking the digits first rejects texts like "12abc", "1.5" or "+-5" before any conversion.
    for (const char* p = digits; p != last; ++p)
        if (*p < '0' || *p > '9') return std::nullopt;
    std::int64_t value = 0;
    // from_chars accepts a minus sign but not a plus, so a leading plus is stepped over.
    auto [ptr, ec] = std::from_chars(*first == '+' ? first + 1 : first, last, value);
    // Numbers too large are clamped, not refused: "9223372036854775808" gives the largest int64,
    // and its counterpart below the range gives the smallest.
    if (ec == std::errc::result_out_of_range)
        return *first == '-' ? std::numeric_limits<std::int64_t>::min()
                             : std::numeric_limits<std::int64_t>::max();
    if (ec != std::errc{} || ptr != last) return std::nullopt;
    return value;
}

// A task without an operation was made by Completed and is finished from the start.
bool ConfigTask::IsCompleted() const {
    return !op_ || op_->IsDone();
}

ConfigTaskStatus ConfigTask::Status() const {
    if (!op_) return status_;
    if (!op_->IsDone()) return ConfigTaskStatus::Running;
    // The response is read only after IsDone; until then it still belongs to the request in
    // progress.
    const HttpResponse& r = op_->Response();
    if (r.Succeeded()) return ConfigTaskStatus::Succeeded;
    return r.error == HttpError::Cancelled ? ConfigTaskStatus::Cancelled : ConfigTaskStatus::Failed;
}

std::string ConfigTask::Error() const {
    if (!op_) return error_;
    return op_->IsDone() ? op_->Response().errorMessage : std::string{};
}

// For outcomes known without a request. With no op_ set, Status and Error answer from these stored
// fields.
std::shared_ptr<ConfigTask> ConfigTask::Completed(ConfigTaskStatus status, std::string error) {
    auto task = std::make_shared<ConfigTask>();
    task->status_ = status;
    task->error_ = std::move(error);
    return task;
}

std::shared_ptr<ConfigTask> ConfigTask::Pending(std::shared_ptr<HttpOperation> op,
                                                std::shared_ptr<Result> result) {
    auto task = std::make_shared<ConfigTask>();
    task->op_ = std::move(op);
    task->result_ = std::move(result);
    return task;
}

const std::map<std::string, std::string>* ConfigTask::FetchedValues() const {
    // A task made by Completed has no values, even when it succeeded. The pointer leads into the
    // task's result, so keep the task alive while using it.
    if (!op_ || Status() != ConfigTaskStatus::Succeeded) return nullptr;
    return &result_->values;
}

RemoteConfigService::RemoteConfigService(RemoteConfigSettings settings,
                                         std::shared_ptr<HttpClient> http)
    : settings_(std::move(settings)), http_(std::move(http)) {
    ReadCache();
}

void RemoteConfigService::SetDefaults(std::map<std::string, std::string> defaults) {
    // Replaces the earlier defaults as a whole; keys absent from the new map are gone.
    defaults_ = std::move(defaults);
}

std::shared_ptr<ConfigTask> RemoteConfigService::Fetch(std::chrono::seconds cacheExpiration) {
    auto now = std::chrono::steady_clock::now();
    // Only a finished, successful fetch counts as fresh, and its age runs from when it started.
    // With an expiration of 3600 s, one started 600 s ago is reused; zero or less forces a new
    // request. lastFetch_ is untouched on this path, so its values can still be activated.
    if (cacheExpiration.count() > 0 && lastFetch_ && lastFetch_->IsCompleted() &&
        lastFetch_->FetchedValues() && now - lastFetchStarted_ < cacheExpiration)
        return ConfigTask::Completed(ConfigTaskStatus::Succeeded, {});
    if (!http_)
        return ConfigTask::Completed(ConfigTaskStatus::Failed, "no HTTP client to fetch with");

    auto result = std::make_shared<ConfigTask::Result>();
    // The document is read on the worker, so a large answer never holds up a frame.
    auto op = http_->Send({settings_.url, std::nullopt}, [result](HttpResponse& response) {
        // A failed response keeps its own error, which ConfigTask reports.
        if (!response.Succeeded()) return;
        auto values = ValuesOf(response.body);
        if (!values) {
            // An unusable body is recorded in the response itself, so its message reaches the
            // caller through ConfigTask::Error.
            response.error = HttpError::InvalidRequest;
            response.errorMessage = "the answer is not a JSON object of values";
            return;
        }
        result->values = std::move(*values);
    });
    // The new task takes the place of the previous one; values fetched earlier but not activated
    // can no longer be activated here.
    lastFetch_ = ConfigTask::Pending(std::move(op), std::move(result));
    lastFetchActivated_ = false;
    lastFetchStarted_ = now;
    return lastFetch_;
}

bool RemoteConfigService::Activate() {
    // Each fetch can be activated once; further calls return false until another fetch has
    // succeeded.
    if (!lastFetch_ || lastFetchActivated_ || !lastFetch_->IsCompleted()) return false;
    const auto* values = lastFetch_->FetchedValues();
    if (!values) return false;
    // The whole set is replaced, not merged: a key missing from the new answer goes back to its
    // default.
    active_ = *values;
    activeFromCache_ = false;
    lastFetchActivated_ = true;
    WriteCache();
    return true;
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    // A remote value wins whenever its key is present, even if its text is empty.
    if (auto it = active_.find(key); it != active_.end())
        return {it->second, ConfigValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end())
        return {it->second, ConfigValueSource::Default};
    return {};
}

void RemoteConfigService::ReadCache() {
    if (settings_.cacheFile.empty() || !Engine::Files::Exists(settings_.cacheFile)) return;
    std::optional<std::string> text = Engine::Files::ReadAllText(settings_.cacheFile);
    std::optional<JsonNode> doc = text ? JsonNode::Parse(*text) : std::nullopt;
    // Unlike a failed fetch, an unreadable cache leaves only a warning, and the next successful
    // Activate overwrites the file.
    if (!doc || !(*doc)["values"].IsObject()) {
        Engine::Log::Warning("[RemoteConfig] The kept values in " + settings_.cacheFile +
                             " cannot be read; the defaults apply until the next fetch.");
        return;
    }
    // WriteCache stores texts only, so entries of another kind are ignored.
    for (const auto& [key, node] : (*doc)["values"].AsObject())
        if (node.IsString()) active_[key] = node.AsString();
    activeFromCache_ = true;
}

void RemoteConfigService::WriteCache() const {
    if (settings_.cacheFile.empty()) return;
    nlohmann::json doc = {{"values", active_}};
    // Invalid UTF-8 is substituted here, since the default handler would throw out of Activate.
    std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    if (!Engine::Files::WriteAllTextAtomic(settings_.cacheFile, text, &error))
        Engine::Log::Warning("[RemoteConfig] The activated values could not be kept: " + error);
}

}  // namespace Platform
