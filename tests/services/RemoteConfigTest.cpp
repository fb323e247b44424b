// The interstitial interval from remote configuration: the fetch routine's log lines and
// outcomes against a real server on 127.0.0.1, and how a fetched value is read.

#include "services/network/RemoteConfig.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "LocalHttpServer.h"
#include "NetworkTestSupport.h"
#include "engine/Files.h"
#include "framework/RoutineStarter.h"

namespace {

using Hollowpine::Linkwell::RemoteConfig;

class RemoteConfigTest : public LinkwellTest::NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        Platform::HttpClientSettings s;
        s.timeoutSeconds = 0.4;
        http = std::make_shared<Platform::HttpClient>(s);
    }
    void TearDown() override {
        RemoteConfig::UseService(nullptr);
        NetworkTest::TearDown();
    }

    /// A run of the game whose remote configuration lives at `url`.
    void UseServer(const std::string& url) {
        RemoteConfig::UseService(std::make_shared<Platform::RemoteConfigService>(
            Platform::RemoteConfigSettings{url, (data.path() / "remote_config.json").string()},
            http));
    }

    /// Runs the fetch routine to its end; the lines it logged.
    std::vector<std::string> Fetch() {
        LinkwellTest::LogCapture log;
        Hollowpine::RoutineStarter::Start(RemoteConfig::FetchDataAsync());
        auto ended = [&log] {
            return log.CountContaining("Fetch completed.") + log.CountContaining("Fetch failed.") >
                   0;
        };
        EXPECT_TRUE(FramesUntil(ended));
        std::vector<std::string> lines;
        for (const auto& e : log.entries)
            if (e.message.rfind("[Remote Config]", 0) == 0) lines.push_back(e.message);
        return lines;
    }

    std::shared_ptr<Platform::HttpClient> http;
};

TEST_F(RemoteConfigTest, BeforeAnyFetchTheIntervalIsTheDefault) {
    UseServer(LinkwellTest::AddressOfServerThatIsDown());
    EXPECT_EQ(RemoteConfig::InterstitialAdsInterval(), 60);  // the service knows no such key yet
    RemoteConfig::SetDefaults();
    EXPECT_EQ(RemoteConfig::InterstitialAdsInterval(), 60);
}

TEST_F(RemoteConfigTest, AFetchedIntervalAppliesFromTheNextReadAndIsKeptForTheNextRun) {
    LinkwellTest::LocalHttpServer server;
    server.Serve("/remote-config.json", 200, R"({"inter_time_interval": 25})");
    server.Start();
    UseServer(server.Url("/remote-config.json"));

    EXPECT_EQ(Fetch(), (std::vector<std::string>{"[Remote Config] Fetching data...",
                                                 "[Remote Config] Fetch completed."}));
    EXPECT_EQ(RemoteConfig::InterstitialAdsInterval(), 25);
    EXPECT_TRUE(Engine::Files::Exists((data.path() / "remote_config.json").string()));

    // The next start has no network: the kept value still applies, and the failure keeps it.
    server.Stop();
    UseServer(server.Url("/remote-config.json"));
    EXPECT_EQ(RemoteConfig::InterstitialAdsInterval(), 25);
    std::vector<std::string> lines = Fetch();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[Remote Config] Fetching data...");
    EXPECT_EQ(lines[1], "[Remote Config] Fetch failed.");
    EXPECT_EQ(RemoteConfig::InterstitialAdsInterval(), 25);
}

TEST_F(RemoteConfigTest, EveryFailedFetchLeavesTheDefault) {
    LinkwellTest::LocalHttpServer server;
    server.Serve("/missing", 404, "no such file");
    server.Serve("/garbage", 200, "<html>maintenance</html>");
    server.Start();
    LinkwellTest::SilentServer silent;
    const std::string urls[] = {server.Url("/missing"), server.Url("/garbage"), silent.Url("/"),
                                LinkwellTest::AddressOfServerThatIsDown()};
    for (const std::string& url : urls) {
        UseServer(url);
        std::vector<std::string> lines = Fetch();
        ASSERT_GE(lines.size(), 2u) << url;
        EXPECT_EQ(lines[1], "[Remote Config] Fetch failed.") << url;
        EXPECT_EQ(RemoteConfig::InterstitialAdsInterval(), 60) << url;
    }
}

// A value beyond the 32-bit range keeps its meaning (as long as an int can wait) instead of being
// cut to its low 32 bits, which could turn it negative or small and show an interstitial at every
// level start; values that make no sense give the default.
TEST_F(RemoteConfigTest, TheIntervalKeepsTheMeaningOfTheFetchedValue) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"45", 45},
        {"0", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},  // low 32 bits: -2147483648
        {"4294967336", INT_MAX},  // low 32 bits: 40
        {"99999999999999999999999", INT_MAX},
        {"-5", 60},
        {"45.5", 60},
        {"soon", 60},
        {"", 60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoteConfig::IntervalFromValue({c.text, Platform::ConfigValueSource::Remote}),
                  c.expected)
            << "\"" << c.text << "\"";

    LinkwellTest::LocalHttpServer server;
    server.Serve("/config", 200, R"({"inter_time_interval": 4294967336})");
    server.Start();
    UseServer(server.Url("/config"));
    std::vector<std::string> lines = Fetch();
    EXPECT_EQ(RemoteConfig::InterstitialAdsInterval(), INT_MAX);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2],
              "[Remote Config] inter_time_interval \"4294967336\" is read as 2147483647 seconds.");
}

}  // namespace
