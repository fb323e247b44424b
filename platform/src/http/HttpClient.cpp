#include "platform/http/HttpClient.h"

#include "HttpRequestRules.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Platform {

namespace detail {

namespace {

long Milliseconds(double seconds) {
    return std::max(1L, static_cast<long>(seconds * 1000.0 + 0.5));
}

}  // namespace

/// One request handed to curl.
struct Transfer {
    std::shared_ptr<HttpOperation> op;
    HttpRequest request;
    HttpClient::WorkerFinisher finisher;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    std::size_t limit = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

/// The worker and everything it shares with the callers.
struct HttpClientCore {
    explicit HttpClientCore(HttpClientSettings s) : settings(std::move(s)) {}
    ~HttpClientCore() { Shutdown(); }

    void Queue(std::unique_ptr<Transfer> transfer) {
        std::lock_guard lock(mutex);
        if (stopping) {
            Finish(*transfer, Failure(HttpError::Cancelled, "the HTTP client has shut down"));
            return;
        }
        ++inFlight;
        pending.push_back(std::move(transfer));
        if (!worker.joinable()) {
            multi = curl_multi_init();
            worker = std::thread([this] { Run(); });
        } else {
            curl_multi_wakeup(multi);
        }
    }

    void Wake() {
        std::lock_guard lock(mutex);
        if (multi) curl_multi_wakeup(multi);
    }

    void Shutdown() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            if (multi) curl_multi_wakeup(multi);
        }
        if (worker.joinable()) worker.join();
        if (multi) {
            curl_multi_cleanup(multi);
            multi = nullptr;
        }
    }

    static void Finish(Transfer& t, HttpResponse response) {
        if (t.finisher) t.finisher(response);
        t.op->Complete(std::move(response));
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        if (t->body.size() + n > t->limit) {
            t->tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        t->body.append(data, n);
        return n;
    }

    bool Start(Transfer& t) {
        t.easy = curl_easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
        t.limit = settings.maxResponseBytes;
        double whole = t.request.timeoutSeconds.value_or(settings.timeoutSeconds);
        double connect = std::min(whole, settings.connectTimeoutSeconds);
        curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, settings.maxRedirects > 0 ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(settings.maxRedirects));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(whole));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(connect));
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(settings.maxResponseBytes));
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpClientCore::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        if (!settings.userAgent.empty())
            curl_easy_setopt(e, CURLOPT_USERAGENT, settings.userAgent.c_str());
        return curl_multi_add_handle(multi, e) == CURLM_OK;
    }

    static HttpResponse Outcome(Transfer& t, CURLcode code) {
        HttpResponse r;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.statusCode);
        char* final = nullptr;
        if (curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &final) == CURLE_OK && final)
            r.finalUrl = final;
        std::string detail = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        if (code == CURLE_OK) {
            r.body = std::move(t.body);
            if (r.statusCode >= 400) {
                r.error = HttpError::HttpStatus;
                r.errorMessage = "HTTP status " + std::to_string(r.statusCode);
            }
        } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = HttpError::TooLarge;
            r.errorMessage = "the answer is larger than " + std::to_string(t.limit) + " bytes";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            r.error = HttpError::Timeout;
            r.errorMessage = detail;
        } else if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT) {
            r.error = HttpError::InvalidRequest;
            r.errorMessage = detail;
        } else {
            r.error = HttpError::Connection;
            r.errorMessage = detail;
        }
        return r;
    }

    void Release(Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
    }

    void Done(std::vector<std::unique_ptr<Transfer>>& active, Transfer* t, HttpResponse r) {
        Release(*t);
        Finish(*t, std::move(r));
        auto it = std::find_if(active.begin(), active.end(),
                               [t](const std::unique_ptr<Transfer>& a) { return a.get() == t; });
        if (it != active.end()) active.erase(it);
        std::lock_guard lock(mutex);
        --inFlight;
    }

    void Run() {
        std::vector<std::unique_ptr<Transfer>> active;
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> incoming;
            bool stop = false;
            {
                std::lock_guard lock(mutex);
                incoming.swap(pending);
                stop = stopping;
            }
            for (auto& t : incoming) {
                Transfer* raw = t.get();
                active.push_back(std::move(t));
                if (!Start(*raw))
                    Done(active, raw,
                         Failure(HttpError::Connection, "the request could not be started"));
            }
            // Cancelled by the caller, or everything when the client goes away.
            for (size_t i = active.size(); i-- > 0;) {
                Transfer* t = active[i].get();
                if (stop || t->op->CancelRequested())
                    Done(active, t,
                         Failure(HttpError::Cancelled,
                                 stop ? "the HTTP client has shut down" : "cancelled"));
            }
            if (stop) return;

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
                if (t) Done(active, t, Outcome(*t, msg->data.result));
            }
            curl_multi_poll(multi, nullptr, 0, active.empty() ? 1000 : 100, nullptr);
        }
    }

    HttpClientSettings settings;
    mutable std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> pending;
    std::size_t inFlight = 0;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::thread worker;
};

}  // namespace detail

void HttpOperation::Cancel() {
    cancel_.store(true, std::memory_order_release);
    if (auto core = core_.lock()) core->Wake();
}

namespace {
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

HttpClient::HttpClient(HttpClientSettings settings)
    : settings_(std::move(settings)), core_(std::make_shared<detail::HttpClientCore>(settings_)) {
    InitCurlOnce();
}

HttpClient::~HttpClient() {
    core_->Shutdown();
}

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request, WorkerFinisher finisher) {
    auto op = std::make_shared<HttpOperation>(request.url);
    op->AttachCore(core_);
    auto transfer = std::make_unique<detail::Transfer>();
    transfer->op = op;
    transfer->finisher = std::move(finisher);
    if (auto refused = detail::RefusedRequest(request)) {
        detail::HttpClientCore::Finish(*transfer, std::move(*refused));
        return op;
    }
    transfer->request = std::move(request);
    core_->Queue(std::move(transfer));
    return op;
}

std::size_t HttpClient::InFlight() const {
    std::lock_guard lock(core_->mutex);
    return core_->inFlight;
}

}  // namespace Platform
