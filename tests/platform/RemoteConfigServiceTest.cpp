// The remote-configuration service against a real server on 127.0.0.1: layers of values, fetch
// and activate, cache expiration, and the values kept in the data folder between runs.

#include "platform/remoteconfig/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "LocalHttpServer.h"
#include "engine/Files.h"

namespace {

using Platform::ConfigTaskStatus;
using Platform::ConfigValue;
using Platform::ConfigValueSource;
using Platform::RemoteConfigService;

// Polls every 2 ms and gives up after 10 s, so a fetch that never completes fails its test and
// does not hang the run. The steady clock keeps the limit right when the system time is changed.
bool WaitCompleted(const std::shared_ptr<Platform::ConfigTask>& task) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task->IsCompleted()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Every test gets its own folder and cache file. Services made within one test share that file,
// which is how the values activated by one reach the next, as they would between two runs of the
// game.
class RemoteConfigServiceTest : public ::testing::Test {
protected:
    RemoteConfigServiceTest() {
        Platform::HttpClientSettings s;
        // Short against the 10 s of WaitCompleted, so a request that times out has failed long
        // before the wait gives up.
        s.timeoutSeconds = 0.4;
        http = std::make_shared<Platform::HttpClient>(s);
        cacheFile = (data.path() / "remote_config.json").string();
    }

    std::unique_ptr<RemoteConfigService> Make(const std::string& url) {
        return std::make_unique<RemoteConfigService>(Platform::RemoteConfigSettings{url, cacheFile},
                                                     http);
    }

    /// Fetches with cache expiration zero and waits; activates on success.
    ConfigTaskStatus FetchAndActivate(RemoteConfigService& service) {
        auto task = service.Fetch(std::chrono::seconds(0));
        EXPECT_TRUE(WaitCompleted(task));
        // The result of Activate is dropped: callers learn whether the fetch worked, not whether
        // it brought anything new.
        if (task->Status() == ConfigTaskStatus::Succeeded) service.Activate();
        return task->Status();
    }

    // Declared first and so destroyed last, after the client and the path made from it.
    LinkwellTest::TempDir data;
    std::shared_ptr<Platform::HttpClient> http;
    std::string cacheFile;
};

TEST(ConfigValue, ReadsWholeNumbersAs64BitIntegers) {
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* text;
        // No value means the text is not a whole number. Numbers out of range are clamped to the
        // nearest limit and not refused: 99999999999999999999 reads as max. 4294967336 is 2^32 +
        // 40, so a reader that passed through 32 bits would give 40. "45.0" is refused although
        // its value is whole.
        std::optional<std::int64_t> expected;
    } cases[] = {
        {"45", 45},
        {" -3 ", -3},
        {"+7", 7},
        {"4294967336", 4294967336LL},
        {"9223372036854775807", max},
        {"99999999999999999999", max},
        {"-99999999999999999999", min},
        {"45.5", std::nullopt},
        {"45.0", std::nullopt},
        {"1e3", std::nullopt},
        {"soon", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
    };
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    for (const Case& c : cases)
        EXPECT_EQ((ConfigValue{c.text, ConfigValueSource::Remote}.AsInt64()), c.expected)
            << "\"" << c.text << "\"";
}

TEST_F(RemoteConfigServiceTest, ActivatedValuesCoverDefaultsWhichCoverNothing) {
    LinkwellTest::LocalHttpServer server;
    server.Serve("/config", 200, R"({"inter_time_interval": 45, "greeting": "hi", "on": true,
                                     "nested": {"a": 1}, "list": [1]})");
    server.Start();
    auto service = Make(server.Url("/config"));

    // A key that neither the server nor the defaults have set still gives a ConfigValue. Its
    // source is Static, and it does not read as a number.
    EXPECT_EQ(service->GetValue("inter_time_interval").source, ConfigValueSource::Static);
    EXPECT_EQ(service->GetValue("inter_time_interval").AsInt64(), std::nullopt);
    service->SetDefaults({{"inter_time_interval", "60"}, {"kept", "1"}});
    EXPECT_EQ(service->GetValue("inter_time_interval").source, ConfigValueSource::Default);
    EXPECT_EQ(service->GetValue("inter_time_interval").AsInt64(), 60);

    auto task = service->Fetch(std::chrono::seconds(0));
    ASSERT_TRUE(WaitCompleted(task));
    ASSERT_EQ(task->Status(), ConfigTaskStatus::Succeeded) << task->Error();
    // Fetched values wait for activation.
    EXPECT_EQ(service->GetValue("inter_time_interval").AsInt64(), 60);
    EXPECT_TRUE(service->Activate());
    EXPECT_FALSE(service->Activate());  // nothing new the second time

    EXPECT_EQ(service->GetValue("inter_time_interval").source, ConfigValueSource::Remote);
    EXPECT_EQ(service->GetValue("inter_time_interval").AsInt64(), 45);
    EXPECT_EQ(service->GetValue("greeting").text, "hi");
    EXPECT_EQ(service->GetValue("on").text, "true");
    // Objects and lists are not taken as values. Their keys read like unknown ones, while the
    // plain values beside them in the same answer are still used.
    EXPECT_EQ(service->GetValue("nested").source, ConfigValueSource::Static);
    EXPECT_EQ(service->GetValue("list").source, ConfigValueSource::Static);
    // The server's answer has no "kept", so activation leaves its default showing.
    EXPECT_EQ(service->GetValue("kept").source, ConfigValueSource::Default);
}

// Whatever goes wrong, the fetch fails and the values stay as they were.
TEST_F(RemoteConfigServiceTest, AFailedFetchChangesNothing) {
    LinkwellTest::LocalHttpServer server;
    server.Serve("/good", 200, R"({"inter_time_interval": 30})");
    server.Serve("/missing", 404, "not found");
    // Cut off before the closing brace. A reader that kept the part it could parse would give 4
    // where the test expects 30.
    server.Serve("/garbage", 200, "{\"inter_time_interval\": 4");
    // Valid JSON, but a list at the top has no keys to take values from.
    server.Serve("/array", 200, "[1, 2, 3]");
    server.Start();
    LinkwellTest::SilentServer silent;
    {
        // Leaves 30 in the cache file. Each service in the loop below starts from that file, so 30
        // is expected and not the default 60, and a failed fetch that wrote to the file would show
        // in the next round.
        auto first = Make(server.Url("/good"));
        ASSERT_EQ(FetchAndActivate(*first), ConfigTaskStatus::Succeeded);
    }
    const std::string failing[] = {server.Url("/missing"), server.Url("/garbage"),
                                   server.Url("/array"), silent.Url("/"),
                                   LinkwellTest::AddressOfServerThatIsDown()};
    for (const std::string& url : failing) {
        auto service = Make(url);
        service->SetDefaults({{"inter_time_interval", "60"}});
        auto task = service->Fetch(std::chrono::seconds(0));
        ASSERT_TRUE(WaitCompleted(task)) << url;
        EXPECT_EQ(task->Status(), ConfigTaskStatus::Failed) << url;
        EXPECT_FALSE(task->Error().empty()) << url;
        EXPECT_FALSE(service->Activate()) << url;
        EXPECT_EQ(service->GetValue("inter_time_interval").AsInt64(), 30) << url;
    }
}

TEST_F(RemoteConfigServiceTest, ANewRunStartsWithTheValuesActivatedLast) {
    LinkwellTest::LocalHttpServer server;
    server.Serve("/config", 200, R"({"inter_time_interval": 4294967336})");
    server.Start();
    {
        auto service = Make(server.Url("/config"));
        EXPECT_FALSE(service->ActiveFromCache());
        ASSERT_EQ(FetchAndActivate(*service), ConfigTaskStatus::Succeeded);
    }
    ASSERT_TRUE(Engine::Files::Exists(cacheFile));
    // With the server stopped, the value read below can only come from the cache file. It counts
    // as Remote and covers the default 60, just as when it was fetched.
    server.Stop();

    auto offline = Make(server.Url("/config"));
    offline->SetDefaults({{"inter_time_interval", "60"}});
    EXPECT_TRUE(offline->ActiveFromCache());
    EXPECT_EQ(offline->GetValue("inter_time_interval").source, ConfigValueSource::Remote);
    EXPECT_EQ(offline->GetValue("inter_time_interval").AsInt64(), 4294967336LL);
    EXPECT_EQ(FetchAndActivate(*offline), ConfigTaskStatus::Failed);
    EXPECT_EQ(offline->GetValue("inter_time_interval").AsInt64(), 4294967336LL);
}

TEST_F(RemoteConfigServiceTest, AnUnreadableCacheIsSetAsideForTheDefaults) {
    // The temporary stream closes at the end of this statement, so the cut-off text is on disk
    // before the service is made.
    std::ofstream(cacheFile) << "{\"values\": ";
    LinkwellTest::LogCapture log;
    // The error is expected, so it is kept out of the test output while the service is made. The
    // setting belongs to no object and would outlast this test if it were not switched back.
    Engine::Log::SetEchoToStderr(false);
    auto service = Make(LinkwellTest::AddressOfServerThatIsDown());
    Engine::Log::SetEchoToStderr(true);
    service->SetDefaults({{"inter_time_interval", "60"}});
    EXPECT_FALSE(service->ActiveFromCache());
    EXPECT_EQ(service->GetValue("inter_time_interval").AsInt64(), 60);
    EXPECT_EQ(log.CountContaining("cannot be read"), 1);
}

TEST_F(RemoteConfigServiceTest, OnlyAZeroCacheExpirationAlwaysAsksTheServer) {
    LinkwellTest::LocalHttpServer server;
    server.Serve("/config", 200, R"({"inter_time_interval": 10})");
    server.Start();
    auto service = Make(server.Url("/config"));

    ASSERT_EQ(FetchAndActivate(*service), ConfigTaskStatus::Succeeded);
    // The second fetch comes moments after a successful one and still reaches the server, which
    // makes two hits.
    ASSERT_EQ(FetchAndActivate(*service), ConfigTaskStatus::Succeeded);
    EXPECT_EQ(server.Hits("/config"), 2);

    // The last successful fetch is far younger than 12 hours, so the task comes back already
    // completed and no request is sent: the hits stay at 2. That is why nothing waits here.
    auto cached = service->Fetch(std::chrono::hours(12));
    EXPECT_TRUE(cached->IsCompleted());
    EXPECT_EQ(cached->Status(), ConfigTaskStatus::Succeeded);
    EXPECT_EQ(server.Hits("/config"), 2);
}

}  // namespace
