#include "HttpRequestRules.h"

#include <cctype>
#include <cstdlib>

namespace Platform {

const char* HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "none";
        case HttpError::InvalidRequest:
            return "invalid request";
        case HttpError::Connection:
            return "connection";
        case HttpError::Timeout:
            return "timeout";
        case HttpError::HttpStatus:
            return "http status";
        case HttpError::TooLarge:
            return "too large";
        case HttpError::Cancelled:
            return "cancelled";
    }
    return "unknown";
}

const HttpResponse& HttpOperation::Response() const {
    static const HttpResponse pending{};
    return IsDone() ? response_ : pending;
}

void HttpOperation::Complete(HttpResponse response) {
    if (IsDone()) return;
    response_ = std::move(response);
    done_.store(true, std::memory_order_release);
}

namespace detail {
namespace {

bool HasWebScheme(const std::string& url) {
    auto starts = [&url](const char* prefix) {
        std::string p(prefix);
        if (url.size() < p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

/// The host part of an http(s) address, lower-cased, without port or brackets.
std::string HostOf(const std::string& url) {
    std::size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    std::size_t end = url.find_first_of("/?#", start);
    std::string authority =
        url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    std::string host;
    if (!authority.empty() && authority[0] == '[') {
        std::size_t close = authority.find(']');
        host = authority.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    for (char& c : host)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

bool IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

/// Test runs set LINKWELL_LOOPBACK_ONLY=1: no request may leave this machine, so a game started
/// by a test never reaches the real probe or configuration addresses.
bool LoopbackOnly() {
    const char* v = std::getenv("LINKWELL_LOOPBACK_ONLY");
    return v && *v && std::string(v) != "0";
}

}  // namespace

HttpResponse Failure(HttpError error, std::string message) {
    HttpResponse r;
    r.error = error;
    r.errorMessage = std::move(message);
    return r;
}

std::optional<HttpResponse> RefusedRequest(const HttpRequest& request) {
    if (request.url.empty() || !HasWebScheme(request.url)) {
        std::string why =
            request.url.empty() ? "no address given" : "only http and https addresses are fetched";
        return Failure(HttpError::InvalidRequest, why);
    }
    if (LoopbackOnly() && !IsLoopbackHost(HostOf(request.url)))
        return Failure(HttpError::Connection,
                       "only loopback addresses are reached (LINKWELL_LOOPBACK_ONLY is set)");
    return std::nullopt;
}

}  // namespace detail
}  // namespace Platform
