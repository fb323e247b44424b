#pragma once
// The game's HTTP client: requests run on one worker thread of the client's (libcurl's multi
// interface), never on the main thread, and their outcome is read on the main thread through the
// HttpOperation that Send returns:
//
//   auto op = client.Get(address);
//   Engine::WaitUntil done{[op] { return op->IsDone(); }};       // in a routine
//   co_await done;
//   if (op->Response().Succeeded()) ...
//
// Every request has a time-out (the request's own, or the client's), redirects are followed up to
// a limit, only http and https are spoken (redirects included), TLS certificates and host names
// are verified, and an answer larger than the limit is refused. Errors are reported as errors:
// a transport failure, a time-out or an HTTP status of 400 and above never reads as a success.
//
// The worker starts with the first request. Destroying the client cancels what is still running
// (each such operation ends as Cancelled) and waits for the worker to stop.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/HttpTypes.h"

namespace Platform {

struct HttpClientSettings {
    /// Limit of a whole exchange (connecting, sending, receiving), in seconds.
    double timeoutSeconds = 10.0;
    /// Limit of the connection phase alone, in seconds (at most the whole limit).
    double connectTimeoutSeconds = 5.0;
    /// Redirects followed before the request fails.
    int maxRedirects = 5;
    /// Largest answer body accepted, in bytes.
    std::size_t maxResponseBytes = 1024 * 1024;
    /// Sent as the User-Agent header when not empty.
    std::string userAgent;
};

namespace detail {
struct HttpClientCore;
}

class HttpClient {
public:
    /// Runs on the worker thread right after a request ends, before the operation reads as done,
    /// with the response it will hold (it may change it, e.g. to turn a body it cannot use into
    /// an error). It must not touch the scene or any other main-thread state.
    using WorkerFinisher = std::function<void(HttpResponse& response)>;

    explicit HttpClient(HttpClientSettings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const HttpClientSettings& Settings() const { return settings_; }

    /// Starts the request. Any thread. A request that cannot be sent (no address, a scheme other
    /// than http or https) ends at once as InvalidRequest.
    std::shared_ptr<HttpOperation> Send(HttpRequest request, WorkerFinisher finisher = {});
    std::shared_ptr<HttpOperation> Get(const std::string& url) {
        return Send(HttpRequest{url, std::nullopt});
    }

    /// Requests started and not yet ended.
    std::size_t InFlight() const;

private:
    HttpClientSettings settings_;
    std::shared_ptr<detail::HttpClientCore> core_;
};

}  // namespace Platform
