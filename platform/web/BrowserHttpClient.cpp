// The game's HTTP client in the web build: each request is one fetch of the browser's, which
// runs off the game's thread by itself; its end is handed to the operation on the main thread.
// What the browser decides for itself stays its own: redirects (followed up to its limit), the
// connection's time-out (the whole exchange's limit still holds) and the User-Agent. Addresses on
// other sites answer only when their server allows this page to read them (CORS).

#include <emscripten.h>

#include <map>
#include <utility>

#include "../src/http/HttpRequestRules.h"
#include "platform/http/HttpClient.h"

// clang-format off
EM_JS(void, linkwell_http_get, (int id, const char* url, double timeoutMs, double maxBytes), {
    var address = UTF8ToString(url);
    var controller = new AbortController();
    var state = {controller: controller, timedOut: false, cancelled: false};
    Module["linkwellHttp"] = Module["linkwellHttp"] || {};
    Module["linkwellHttp"][id] = state;
    var timer = setTimeout(function() { state.timedOut = true; controller.abort(); }, timeoutMs);
    function text(s) {
        // lengthBytesUTF8 leaves out the terminating zero, hence the extra byte: "é" needs 2 + 1 =
        // 3. The caller frees the block.
        var size = lengthBytesUTF8(s) + 1;
        var p = _malloc(size);
        stringToUTF8(s, p, size);
        return p;
    }
    /* kind: the HttpError's number (0 none, 2 connection, 3 timeout, 4 status, 5 too large) */
    function finish(kind, status, bytes, finalUrl, message) {
        clearTimeout(timer);
        // The entry in the table lets a request finish once; a second call for the same id, for
        // instance after an abort, stops here.
        if (!Module["linkwellHttp"][id]) return;
        delete Module["linkwellHttp"][id];
        // A cancelled request was already completed on the C++ side, so nothing more is reported.
        if (state.cancelled) return;
        var n = bytes ? bytes.length : 0;
        var body = n ? _malloc(n) : 0;
        if (n) HEAPU8.set(bytes, body);
        var u = text(finalUrl || ""), m = text(message || "");
        Module["_linkwell_http_done"](id, kind, status, body, n, u, m);
        // The buffers live only for the duration of the call above, so linkwell_http_done has to
        // copy what it keeps.
        _free(body); _free(u); _free(m);
    }
    fetch(address, {signal: controller.signal, redirect: "follow", credentials: "omit",
                    cache: "no-store"}).then(function(response) {
        var tooLarge = "the answer is larger than " + maxBytes + " bytes";
        // A declared size over the limit ends the request before its body is read. A missing
        // header counts as 0 and passes, which is why the real length is checked again below.
        if (Number(response.headers.get("content-length") || 0) > maxBytes) {
            controller.abort();
            finish(5, response.status, null, response.url, tooLarge);
            return undefined;
        }
        // Returning the inner promise sends a failure while reading the body to the same catch as
        // a failed connection.
        return response.arrayBuffer().then(function(buffer) {
            var bytes = new Uint8Array(buffer);
            if (bytes.length > maxBytes) { finish(5, response.status, null, response.url, tooLarge); return; }
            // From status 400 up the body is dropped and only the status and a message are passed
            // on.
            var failed = response.status >= 400;
            finish(failed ? 4 : 0, response.status, failed ? null : bytes, response.url,
                   failed ? "the server answered " + response.status : "");
        });
    }).catch(function(error) {
        // The timer's abort also arrives here as a rejection; timedOut tells it apart from a
        // connection failure.
        finish(state.timedOut ? 3 : 2, 0, null, "",
               state.timedOut ? "no answer within " + timeoutMs + " ms"
                              : String((error && error.message) || error));
    });
});

EM_JS(void, linkwell_http_cancel, (int id), {
    var state = Module["linkwellHttp"] && Module["linkwellHttp"][id];
    if (!state) return;
    state.cancelled = true;
    state.controller.abort();
});
// clang-format on

namespace Platform {
namespace detail {

// What a client and its operations share: operations reach it through core_, Owners through a weak
// pointer, so neither the table nor a late answer keeps a closed client alive.
struct HttpClientCore {
    struct Pending {
        std::shared_ptr<HttpOperation> op;
        HttpClient::WorkerFinisher finisher;
    };
    HttpClientSettings settings;
    std::map<int, Pending> pending;

    explicit HttpClientCore(HttpClientSettings s) : settings(std::move(s)) {}

    static void Finish(Pending& p, HttpResponse response) {
        // The finisher runs before Complete, so whatever it writes or changes in the response is
        // in place once the operation reads as done.
        if (p.finisher) p.finisher(response);
        p.op->Complete(std::move(response));
    }
};

namespace {

// Requests by id, for the browser's answers (a client gone by then leaves its id unknown).
std::map<int, std::weak_ptr<HttpClientCore>>& Owners() {
    static std::map<int, std::weak_ptr<HttpClientCore>> owners;
    return owners;
}
// Ids are shared by all clients, because the browser's table and Owners are both keyed by the id
// alone.
int nextRequest = 1;

void CancelPending(HttpClientCore& core, int id, const char* why) {
    auto it = core.pending.find(id);
    if (it == core.pending.end()) return;
    linkwell_http_cancel(id);
    // The request is taken out of both maps before Finish, so a finisher that calls back into the
    // client finds it already gone.
    HttpClientCore::Pending p = std::move(it->second);
    core.pending.erase(it);
    Owners().erase(id);
    HttpClientCore::Finish(p, Failure(HttpError::Cancelled, why));
}

}  // namespace
}  // namespace detail

void HttpOperation::Cancel() {
    // The flag is set even when the client no longer exists or the request has already ended; in
    // those cases nothing else happens.
    cancel_.store(true, std::memory_order_release);
    auto core = core_.lock();
    if (!core) return;
    for (auto& [id, p] : core->pending)
        if (p.op.get() == this) {
            // CancelPending erases the entry being visited, so the loop must not continue after
            // it.
            detail::CancelPending(*core, id, "cancelled by the game");
            return;
        }
}

HttpClient::HttpClient(HttpClientSettings settings)
    : settings_(std::move(settings)), core_(std::make_shared<detail::HttpClientCore>(settings_)) {}

HttpClient::~HttpClient() {
    // Each pass removes the first entry, so begin() is taken afresh. Operations still waiting end
    // as Cancelled instead of staying unfinished for whoever holds them.
    while (!core_->pending.empty())
        detail::CancelPending(*core_, core_->pending.begin()->first,
                              "the HTTP client has shut down");
}

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request, WorkerFinisher finisher) {
    auto op = std::make_shared<HttpOperation>(request.url);
    op->AttachCore(core_);
    detail::HttpClientCore::Pending p{op, std::move(finisher)};
    // A refused request still gives a finished operation with its finisher run, but takes no id
    // and never counts as in flight.
    if (auto refused = detail::RefusedRequest(request)) {
        detail::HttpClientCore::Finish(p, std::move(*refused));
        return op;
    }
    const int id = detail::nextRequest++;
    // Both maps are filled before the fetch starts, since the answer is matched to its operation
    // by id alone.
    core_->pending.emplace(id, std::move(p));
    detail::Owners()[id] = core_;
    // The request's own limit takes precedence over the client's; 2.5 s is passed on as 2500 ms.
    const double timeout = request.timeoutSeconds.value_or(settings_.timeoutSeconds);
    linkwell_http_get(id, request.url.c_str(), timeout * 1000.0,
                      static_cast<double>(settings_.maxResponseBytes));
    return op;
}

std::size_t HttpClient::InFlight() const {
    return core_->pending.size();
}

}  // namespace Platform

extern "C" EMSCRIPTEN_KEEPALIVE void linkwell_http_done(int id, int kind, int status,
                                                        const char* body, int bodyBytes,
                                                        const char* finalUrl, const char* message) {
    using namespace Platform;
    auto owner = detail::Owners().find(id);
    if (owner == detail::Owners().end()) return;
    auto core = owner->second.lock();
    // The id is dropped even when the client is gone, so Owners does not collect dead entries.
    detail::Owners().erase(owner);
    if (!core) return;
    auto it = core->pending.find(id);
    if (it == core->pending.end()) return;
    detail::HttpClientCore::Pending p = std::move(it->second);
    core->pending.erase(it);
    // kind carries the HttpError number chosen in linkwell_http_get, so those numbers must match
    // the enum.
    HttpResponse response =
        kind == 0 ? HttpResponse{} : detail::Failure(static_cast<HttpError>(kind), message);
    // The status is set for failures too: a 404 arrives as kind 4 with statusCode 404 and an empty
    // body.
    response.statusCode = status;
    response.finalUrl = finalUrl;
    // The length is given explicitly, so a body containing zero bytes is copied whole.
    if (body && bodyBytes > 0) response.body.assign(body, static_cast<size_t>(bodyBytes));
    detail::HttpClientCore::Finish(p, std::move(response));
}
