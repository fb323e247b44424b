#pragma once
// What every HTTP client of the game shares, whatever carries its requests (libcurl on a desktop,
// the browser's fetch on the web): the names of errors, an operation's outcome, and the failed
// response of a request that may not be sent.

#include <optional>
#include <string>

#include "platform/http/HttpTypes.h"

namespace Platform::detail {

HttpResponse Failure(HttpError error, std::string message);

/// Why the request cannot be sent, as its failed response: no address, a scheme other than http
/// or https (InvalidRequest), or, in a test run (LINKWELL_LOOPBACK_ONLY set), an address off this
/// machine (Connection). Nothing when it may be sent.
std::optional<HttpResponse> RefusedRequest(const HttpRequest& request);

}  // namespace Platform::detail
