// The HTTP client against real servers on 127.0.0.1: answers, HTTP errors, a server that is down,
// one that never answers, one that answers too late, redirects, size limits and cancelling.

#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "LocalHttpServer.h"

namespace {

using Platform::HttpClient;
using Platform::HttpClientSettings;
using Platform::HttpError;
using Platform::HttpOperation;

/// Waits (on this thread, as a test may) until the operation ends; false after `limit`.
bool WaitDone(const std::shared_ptr<HttpOperation>& op, double limit = 10.0) {
    // The steady clock does not jump when the system time is set, so the limit holds as given.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    // Polling every 2 ms against a deadline makes an operation that hangs fail its test after the
    // limit instead of blocking the whole run.
    while (!op->IsDone()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The limits are chosen to fit the servers below: 0.4 s lets an answer delayed by 0.3 s through
// but not one delayed by 2 s, and 1000 bytes is less than the 5000-byte body. They also lie far
// below the 10 s that WaitDone allows.
HttpClientSettings QuickSettings() {
    HttpClientSettings s;
    s.timeoutSeconds = 0.4;
    s.connectTimeoutSeconds = 0.4;
    s.maxResponseBytes = 1000;
    return s;
}

TEST(HttpClient, FetchesTheBodyOfAnAnswer) {
    LinkwellTest::LocalHttpServer server;
    server.Serve("/config.json", 200, R"({"inter_time_interval": 45})", "application/json");
    server.Start();
    HttpClient client(QuickSettings());

    auto op = client.Get(server.Url("/config.json"));
    ASSERT_TRUE(WaitDone(op));
    const auto& r = op->Response();
    EXPECT_TRUE(r.Succeeded()) << r.errorMessage;
    EXPECT_EQ(r.error, HttpError::None);
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.body, R"({"inter_time_interval": 45})");
    // Nothing waits between the end of the operation and this check, so a request must have left
    // the count by the time it reports that it is done.
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpClient, FollowsRedirectsToTheAnswer) {
    LinkwellTest::LocalHttpServer server;
    server.Serve("/new", 200, "moved here");
    server.Redirect("/old", "/new");
    server.Redirect("/loop", "/loop");
    server.Start();
    HttpClient client(QuickSettings());

    auto moved = client.Get(server.Url("/old"));
    auto loop = client.Get(server.Url("/loop"));
    ASSERT_TRUE(WaitDone(moved));
    ASSERT_TRUE(WaitDone(loop));
    EXPECT_TRUE(moved->Response().Succeeded());
    EXPECT_EQ(moved->Response().body, "moved here");
    // The final address is the one that gave the answer, not the one that was asked for.
    EXPECT_EQ(moved->Response().finalUrl, server.Url("/new"));
    // A redirect that never ends fails after the limit instead of going round for ever.
    EXPECT_FALSE(loop->Response().Succeeded());
    // One hit would be the first request alone; a second shows that the redirect was followed
    // before the client gave up.
    EXPECT_GE(server.Hits("/loop"), 2);
}

// A status of 0 means that the case makes no claim about the status code, as with a connection
// that was never made.
struct FailureCase {
    const char* what;
    HttpError expected;
    long status;
};

// Every way a request can fail reads as that failure, never as a success.
TEST(HttpClient, ReportsEachFailureAsAnError) {
    LinkwellTest::LocalHttpServer server;
    server.Serve("/missing", 404, "not here");
    server.Serve("/broken", 500, "oops");
    server.Serve("/big", 200, std::string(5000, 'x'));
    server.ServeLate("/late", 2.0, "too late");
    server.Start();
    LinkwellTest::SilentServer silent;
    HttpClient client(QuickSettings());

    struct Run {
        FailureCase c;
        std::string url;
    };
    // The large answer keeps its status 200 but still has to read as an error, so a good status
    // alone does not make a success. The last two cases are refused for their address: one has a
    // scheme other than HTTP, the other is empty.
    const Run runs[] = {
        {{"404", HttpError::HttpStatus, 404}, server.Url("/missing")},
        {{"500", HttpError::HttpStatus, 500}, server.Url("/broken")},
        {{"server down", HttpError::Connection, 0}, LinkwellTest::AddressOfServerThatIsDown()},
        {{"never answers", HttpError::Timeout, 0}, silent.Url("/")},
        {{"answers after the time-out", HttpError::Timeout, 0}, server.Url("/late")},
        {{"answer too large", HttpError::TooLarge, 200}, server.Url("/big")},
        {{"not a web address", HttpError::InvalidRequest, 0}, "ftp://127.0.0.1/file"},
        {{"no address", HttpError::InvalidRequest, 0}, ""},
    };
    // All requests are sent before the first wait, so they overlap and the test does not add up
    // their time-outs. Operations are pushed in table order, which is why index i below finds the
    // matching case.
    std::vector<std::shared_ptr<HttpOperation>> ops;
    for (const Run& run : runs)
        ops.push_back(client.Get(run.url));
    for (size_t i = 0; i < ops.size(); ++i) {
        const FailureCase& c = runs[i].c;
        ASSERT_TRUE(WaitDone(ops[i])) << c.what;
        const auto& r = ops[i]->Response();
        EXPECT_FALSE(r.Succeeded()) << c.what;
        EXPECT_EQ(r.error, c.expected) << c.what << ": " << r.errorMessage;
        EXPECT_FALSE(r.errorMessage.empty()) << c.what;
        if (c.status != 0) {
            EXPECT_EQ(r.statusCode, c.status) << c.what;
        }
    }
}

TEST(HttpClient, ARequestsOwnTimeOutOverridesTheClients) {
    LinkwellTest::LocalHttpServer server;
    server.ServeLate("/slow", 0.3, "worth the wait");
    server.Start();
    HttpClient client(QuickSettings());  // 0.4 s for everyone else

    Platform::HttpRequest patient{server.Url("/slow"), 5.0};
    // The answer comes after 0.3 s. A limit of 0.05 s ends before that, although the client's own
    // 0.4 s would have let the answer through.
    Platform::HttpRequest hasty{server.Url("/slow"), 0.05};
    auto a = client.Send(patient);
    auto b = client.Send(hasty);
    ASSERT_TRUE(WaitDone(a));
    ASSERT_TRUE(WaitDone(b));
    EXPECT_TRUE(a->Response().Succeeded()) << a->Response().errorMessage;
    EXPECT_EQ(a->Response().body, "worth the wait");
    EXPECT_EQ(b->Response().error, HttpError::Timeout);
}

TEST(HttpClient, CancelledAndAbandonedRequestsEndAsCancelled) {
    LinkwellTest::SilentServer silent;
    HttpClientSettings patient;
    // Thirty seconds is far beyond the waits in this test, so an operation that ends here was
    // cancelled and did not time out.
    patient.timeoutSeconds = 30;
    // Held by pointer so that the test can destroy the client while a request is still open.
    auto client = std::make_unique<HttpClient>(patient);

    auto cancelled = client->Get(silent.Url("/a"));
    auto abandoned = client->Get(silent.Url("/b"));
    cancelled->Cancel();
    ASSERT_TRUE(WaitDone(cancelled, 5.0));
    EXPECT_EQ(cancelled->Response().error, HttpError::Cancelled);
    // Cancelling one operation must leave the others of the same client running.
    EXPECT_FALSE(abandoned->IsDone());

    client.reset();  // the game quits with a request still waiting
    // There is no wait here: the client's destructor has to end its open operations before it
    // returns. The shared pointer keeps the operation readable after the client is gone.
    ASSERT_TRUE(abandoned->IsDone());
    EXPECT_EQ(abandoned->Response().error, HttpError::Cancelled);
}

TEST(HttpClient, AFinisherOnTheWorkerCanTurnAnAnswerIntoAnError) {
    LinkwellTest::LocalHttpServer server;
    server.Serve("/doc", 200, "not what we wanted");
    server.Start();
    HttpClient client(QuickSettings());
    std::thread::id worker;

    // The finisher gets the response by reference and changes it before the operation counts as
    // done. The test reads `worker` only after WaitDone, so the other thread has finished writing
    // it by then. With std::nullopt the request sets no time-out of its own.
    auto op = client.Send({server.Url("/doc"), std::nullopt}, [&worker](Platform::HttpResponse& r) {
        worker = std::this_thread::get_id();
        r.error = HttpError::InvalidRequest;
        r.errorMessage = "unexpected body: " + r.body;
    });
    ASSERT_TRUE(WaitDone(op));
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(op->Response().error, HttpError::InvalidRequest);
    EXPECT_EQ(op->Response().errorMessage, "unexpected body: not what we wanted");
}

}  // namespace

TEST(HttpClient, UnderTestsOnlyLoopbackAddressesAreReached) {
    LinkwellTest::LocalHttpServer server;
    server.Serve("/ok", 200, "here");
    server.Start();
    const char* before = std::getenv("LINKWELL_LOOPBACK_ONLY");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
    // the variable.
    std::string saved = before ? before : "";
    setenv("LINKWELL_LOOPBACK_ONLY", "1", 1);
    HttpClient client(QuickSettings());

    // Refused before any name is looked up or any connection is made.
    for (const char* url : {"https://www.example.com/", "http://192.0.2.1:8080/x",
                            "http://user@example.org/", "http://[2001:db8::1]/"}) {
        // The addresses cover a host name, an IPv4 address with a port, a name behind user
        // information and an IPv6 address in brackets, so the host has to be picked out correctly
        // in each form before it is judged.
        auto op = client.Get(url);
        ASSERT_TRUE(WaitDone(op)) << url;
        EXPECT_EQ(op->Response().error, HttpError::Connection) << url;
        EXPECT_NE(op->Response().errorMessage.find("loopback"), std::string::npos) << url;
    }
    // The restriction must still let the local server through, or the refusals above would prove
    // little.
    auto ok = client.Get(server.Url("/ok"));
    ASSERT_TRUE(WaitDone(ok));
    EXPECT_TRUE(ok->Response().Succeeded()) << ok->Response().errorMessage;

    // A variable that was not set before is removed rather than left empty, so later tests in this
    // process find the environment as it was.
    if (before)
        setenv("LINKWELL_LOOPBACK_ONLY", saved.c_str(), 1);
    else
        unsetenv("LINKWELL_LOOPBACK_ONLY");
}
