#pragma once
// Real servers on 127.0.0.1 for tests of network code: an HTTP server with canned answers (some
// of them late), a server that takes connections and never answers, and an address where
// nothing listens. Nothing here ever leaves the loopback interface.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace LinkwellTest {

class LocalHttpServer {
public:
    LocalHttpServer() {
        // One request per connection, so that stopping never waits for an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
    }
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// Answers `path` with this status and body.
    void Serve(const std::string& path, int status, const std::string& body,
               const std::string& contentType = "text/plain") {
        server_.Get(path, [this, path, status, body, contentType](const httplib::Request&,
                                                                  httplib::Response& res) {
            Count(path);
            res.status = status;
            res.set_content(body, contentType.c_str());
        });
    }

    /// Answers `path` only after `delaySeconds` (or when the server stops, whichever is first).
    void ServeLate(const std::string& path, double delaySeconds, const std::string& body) {
        server_.Get(path, [this, path, delaySeconds, body](const httplib::Request&,
                                                           httplib::Response& res) {
            Count(path);
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::duration<double>(delaySeconds),
                               [this] { return stopping_; });
            res.set_content(body, "text/plain");
        });
    }

    /// Sends `path` on to `target` with a redirect.
    void Redirect(const std::string& path, const std::string& target) {
        server_.Get(path, [this, path, target](const httplib::Request&, httplib::Response& res) {
            Count(path);
            res.set_redirect(target);
        });
    }

    /// Starts answering (call after the routes are set). Returns once the server listens: a
    /// stop that came before its loop had begun would be missed and leave the loop running.
    void Start() {
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            listenEnded_ = true;
        });
        while (!server_.is_running() && !listenEnded_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    /// How often `path` was asked for.
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }

private:
    void Count(const std::string& path) {
        std::lock_guard lock(mutex_);
        ++hits_[path];
    }

    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, int> hits_;
};

/// A listening socket that is never accepted from: connections complete in the kernel's queue
/// and the request is never answered.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 16);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

/// An address on 127.0.0.1 where nothing listens (a port just bound and let go): connecting
/// there is refused.
inline std::string AddressOfServerThatIsDown(const std::string& path = "/") {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
}

}  // namespace LinkwellTest
