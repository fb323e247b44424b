#pragma once
// What the game asks of the network and what comes back: a request, its response, and the one
// operation object through which the main thread watches a request that runs elsewhere.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

/// Why a request did not succeed. Anything but None is a failure: a response is never reported
/// as a success unless the exchange completed with an HTTP status below 400.
enum class HttpError {
    None,
    /// The request could not be sent as given (empty or malformed address, a scheme other than
    /// http or https).
    InvalidRequest,
    /// No exchange: the name did not resolve, the connection was refused or dropped, TLS failed.
    Connection,
    /// The client's (or the request's) time-out ended the exchange.
    Timeout,
    /// The server answered with a status of 400 or more.
    HttpStatus,
    /// The answer was larger than the client accepts.
    TooLarge,
    /// Cancelled by the caller, or the client was shut down first.
    Cancelled,
};

/// A readable name of the error kind, for log lines ("timeout", "http status", ...).
const char* HttpErrorName(HttpError error);

/// A GET of one address.
struct HttpRequest {
    std::string url;
    /// The whole exchange's time limit in seconds; none takes the client's.
    std::optional<double> timeoutSeconds;
};

struct HttpResponse {
    HttpError error = HttpError::None;
    /// What went wrong, in words (empty on success).
    std::string errorMessage;
    /// The HTTP status of the last answer; 0 when there was none.
    long statusCode = 0;
    std::string body;
    /// The address that answered, after redirects.
    std::string finalUrl;

    bool Succeeded() const { return error == HttpError::None; }
};

namespace detail {
struct HttpClientCore;
}

/// One request in flight. The main thread polls IsDone() (for instance once a frame from a
/// routine) and then reads Response(); nothing is called back on another thread.
class HttpOperation {
public:
    /// The request has ended (succeeded, failed or been cancelled). Any thread.
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    /// The outcome; only meaningful once IsDone() is true (before that: an empty response).
    const HttpResponse& Response() const;
    /// Ends the request as Cancelled unless it has ended already. Any thread.
    void Cancel();
    const std::string& Url() const { return url_; }

    // Used by the client.
    explicit HttpOperation(std::string url) : url_(std::move(url)) {}
    void Complete(HttpResponse response);
    bool CancelRequested() const { return cancel_.load(std::memory_order_acquire); }
    void AttachCore(std::weak_ptr<detail::HttpClientCore> core) { core_ = std::move(core); }

private:
    std::string url_;
    HttpResponse response_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    std::weak_ptr<detail::HttpClientCore> core_;
};

}  // namespace Platform
