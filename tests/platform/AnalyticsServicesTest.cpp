// The four analytics services as the game's providers see them, each writing to its own file: the
// device service's user sessions over trips to the background, the social service's
// initialisation, the product service's typed parameters and the attribution service's keys.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "JsonLines.h"
#include "platform/analytics/AnalyticsSdks.h"

namespace {

using LinkwellTest::LinesOf;
using LinkwellTest::LogCapture;
using LinkwellTest::ReadJsonLines;
using LinkwellTest::TempDir;
using Platform::JsonNode;
using Platform::ObjectMap;
using namespace Platform::Analytics;

// Thirty-two upper-case letters and digits, a form that Attribution accepts; the bad keys further
// down differ from it in case or length.
constexpr const char* kAttributionKey = "K7R2WQ9M4TZ8B3XN6P1D5HVJ0C8LYF2G";

/// The services on a temporary folder with a clock the test moves.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsSdkOptions options;
        options.folder = dir.str();
        // A fixed wall-clock time lets the "time" field be compared as text. The steady clock
        // below reads `now` at each call, so tests move time by adding to it instead of sleeping.
        options.clock.unixMillis = [] { return std::int64_t{1714566896789}; };
        options.clock.steadySeconds = [this] { return now; };
        options.socialAppId = "318604257719342";
        sdks = std::make_unique<AnalyticsSdks>(options);
    }

    std::vector<JsonNode> Lines(const std::string& service) {
        // Flushed first, so that lines the writer may still hold are in the file before it is
        // read. Needs `sdks` to be alive.
        sdks->Flush();
        return ReadJsonLines(dir.path() / (service + ".jsonl"));
    }

    // Members are destroyed in reverse order: the services go first, while the clock's `now` and
    // the folder they write to still exist.
    TempDir dir;
    double now = 100.0;
    std::unique_ptr<AnalyticsSdks> sdks;
};

TEST_F(ServicesTest, EveryLineCarriesTheTimeTheSessionAndWhatItRecords) {
    sdks->Device().Activate("6f3b2c91-4d7e-4a58-b0c3-9e21d8f47a65", {});
    ObjectMap params;
    params.Add("pack", "Classic");
    params.Add("level_id", 2);
    sdks->Device().ReportEvent("level_started", params);
    auto events = LinesOf(Lines("device_analytics"), "event");
    // Asserted rather than expected, since the lines below index into the list.
    ASSERT_EQ(events.size(), 1u);
    // The last three digits of the clock's milliseconds, 789, become the fraction of a second.
    EXPECT_EQ(events[0]["time"].AsString(), "2024-05-01T12:34:56.789Z");
    EXPECT_EQ(events[0]["session"].AsString(), sdks->Device().SessionId());
    // The length of a UUID as text: 32 hexadecimal digits and four hyphens.
    EXPECT_EQ(events[0]["session"].AsString().size(), 36u);
    EXPECT_EQ(events[0]["name"].AsString(), "level_started");
    // The parameters keep the order they were added in, and the number stays unquoted.
    EXPECT_EQ(events[0]["params"].ToJson(), R"({"pack":"Classic","level_id":2})");
}

struct Backgrounding {
    // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
    const char* what;
    double pausedSeconds;
    bool eventBeforeResume;  // an event arrives while the game is still in the background
    bool sameSession;
};

class DeviceSessions : public ServicesTest, public ::testing::WithParamInterface<Backgrounding> {};

TEST_P(DeviceSessions, ABackgroundingLongerThanTheTimeOutStartsANewSession) {
    const Backgrounding& c = GetParam();
    DeviceAnalyticsService& device = sdks->Device();
    // The time-out is 10 s, the limit the cases' pauses are chosen around.
    device.Activate("6f3b2c91-4d7e-4a58-b0c3-9e21d8f47a65", {10.0});
    // A copy, because the service's own id may change below.
    const std::string first = device.SessionId();
    now += 3.0;  // three seconds of play
    device.PauseSession();
    now += c.pausedSeconds;
    // Past the time-out this event has to open the new session itself, and ResumeSession must not
    // open another: the session number stays at 2, with two start lines.
    if (c.eventBeforeResume) device.ReportEvent("late_event");
    device.ResumeSession();
    device.ReportEvent("after");

    EXPECT_EQ(device.SessionId() == first, c.sameSession);
    EXPECT_EQ(device.SessionNumber(), c.sameSession ? 1 : 2);
    auto lines = Lines("device_analytics");
    EXPECT_EQ(LinesOf(lines, "session_start").size(), c.sameSession ? 1u : 2u);
    EXPECT_EQ(LinesOf(lines, "session_pause").size(), 1u);
    auto after = LinesOf(lines, "event", "after");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["session"].AsString(), device.SessionId());
    // A session that goes on logs how long it was paused and has no end line.
    if (c.sameSession) {
        auto resumed = LinesOf(lines, "session_resume");
        ASSERT_EQ(resumed.size(), 1u);
        EXPECT_DOUBLE_EQ(resumed[0]["paused_seconds"].AsDouble(), c.pausedSeconds);
        EXPECT_TRUE(LinesOf(lines, "session_end").empty());
    } else {
        // A session that timed out is closed under its own id. Its duration is the 3 s before the
        // pause, however long the pause was, and no resume line follows.
        auto ended = LinesOf(lines, "session_end");
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0]["session"].AsString(), first);
        EXPECT_EQ(ended[0]["reason"].AsString(), "timeout");
        EXPECT_DOUBLE_EQ(ended[0]["duration_seconds"].AsDouble(), 3.0) << "paused time not counted";
        EXPECT_TRUE(LinesOf(lines, "session_resume").empty());
    }
    if (c.eventBeforeResume) {
        auto late = LinesOf(lines, "event", "late_event");
        ASSERT_EQ(late.size(), 1u);
        // After a 4 s pause the late event still belongs to the first session, after 12 s to the
        // new one.
        EXPECT_EQ(late[0]["session"].AsString() == first, c.sameSession);
    }
}

// The cases close in on the 10 s limit from both sides: 9.5 s keeps the session and exactly 10 s
// ends it, so the limit itself counts as over.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceSessions,
                         ::testing::Values(Backgrounding{"ShortPause", 5.0, false, true},
                                           Backgrounding{"JustUnderTheTimeOut", 9.5, false, true},
                                           Backgrounding{"ExactlyTheTimeOut", 10.0, false, false},
                                           Backgrounding{"LongPause", 600.0, false, false},
                                           Backgrounding{"EventDuringAShortPause", 4.0, true, true},
                                           Backgrounding{"EventAfterTheTimeOut", 12.0, true,
                                                         false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ServicesTest, ClosingTheGameEndsTheSessionWithItsPlayingTime) {
    DeviceAnalyticsService& device = sdks->Device();
    device.Activate("6f3b2c91-4d7e-4a58-b0c3-9e21d8f47a65", {10.0});
    now += 2.0;
    device.PauseSession();
    now += 4.0;
    device.ResumeSession();
    now += 1.5;
    // Destroying the services writes the end line. The file is then read directly, as Lines would
    // call Flush through a null pointer.
    sdks.reset();  // as the game closes
    auto ended = LinesOf(ReadJsonLines(dir.path() / "device_analytics.jsonl"), "session_end");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["reason"].AsString(), "quit");
    // 2.0 + 1.5 s of play. The 4 s pause is below the time-out, so the session continues, but the
    // pause is left out of the sum.
    EXPECT_DOUBLE_EQ(ended[0]["duration_seconds"].AsDouble(), 3.5);
}

TEST_F(ServicesTest, WithoutActivationOrAppIdTheServicesStayQuiet) {
    LogCapture log;
    sdks->Device().ReportEvent("lost");
    // A second dropped event must not warn again; the count below stays at 1.
    sdks->Device().ReportEvent("lost too");
    sdks->Device().Activate("", {});
    EXPECT_FALSE(sdks->Device().IsActivated());
    EXPECT_EQ(log.Count("[DeviceAnalytics] Not activated: events are dropped"), 1);
    EXPECT_EQ(log.CountContaining("[DeviceAnalytics] Not activated: the API key setting is empty"),
              1);
    EXPECT_TRUE(Lines("device_analytics").empty());

    // Built by hand on the shared writer, since the fixture's own social service has an app id.
    SocialEventsService unnamed(sdks->Writer(), ServiceClock::System(), "");
    bool called = false;
    unnamed.Init([&] { called = true; });
    EXPECT_FALSE(unnamed.IsInitialized());
    EXPECT_FALSE(called);
    EXPECT_EQ(log.CountContaining("[SocialEvents] Not initialised"), 1);
}

TEST_F(ServicesTest, TheSocialServiceLogsNothingBeforeItsInitialisation) {
    SocialEventsService& social = sdks->Social();
    social.LogAppEvent("early", std::nullopt, ObjectMap());
    social.ActivateApp();
    int completions = 0;
    social.Init([&] { ++completions; });
    // The callback has already run when Init returns.
    EXPECT_EQ(completions, 1);
    social.ActivateApp();
    social.LogAppEvent("level_achieved", std::nullopt, ObjectMap());
    auto lines = Lines("social_events");
    // Five calls, three lines: the two made before Init are dropped, not kept for later.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["type"].AsString(), "init");
    EXPECT_EQ(lines[1]["type"].AsString(), "activate_app");
    EXPECT_EQ(lines[2]["name"].AsString(), "level_achieved");
    // The key is present with null, which a reader can tell apart from a sum of 0.
    EXPECT_TRUE(lines[2].HasKey("value_to_sum"));
    EXPECT_TRUE(lines[2]["value_to_sum"].IsNothing()) << "no value to sum is null";
}

TEST_F(ServicesTest, ProductParametersKeepTheirTypesAndOrder) {
    // Written as an array of name, type and value, so an integer 1 stays distinct from a double
    // and the order survives.
    sdks->Product().LogEvent("settings_applied", {ProductParameter::Integer("music", 1),
                                                  ProductParameter::String("pack", "Classic"),
                                                  ProductParameter::Double("ratio", 0.25)});
    auto lines = Lines("product_analytics");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"].ToJson(), R"([{"name":"music","type":"integer","value":1},)"
                                           R"({"name":"pack","type":"string","value":"Classic"},)"
                                           R"({"name":"ratio","type":"double","value":0.25}])");
}

TEST_F(ServicesTest, AttributionKnowsItsKeyOnlyByFingerprint) {
    AttributionService& attribution = sdks->Attribution(kAttributionKey);
    // Compares addresses: asking again with the same key gives the same object, not an equal one.
    EXPECT_EQ(&attribution, &sdks->Attribution(kAttributionKey)) << "one instance per key";
    attribution.Connect();
    // Connecting again writes a line too, marked as not the first.
    attribution.Connect();
    attribution.SendEvent("level_started", R"({"level_id":1})");
    sdks->Flush();
    // Searched as raw text, so the key would be found in whatever field it appeared.
    std::string text = LinkwellTest::ReadText(dir.path() / "attribution.jsonl");
    EXPECT_EQ(text.find(kAttributionKey), std::string::npos);
    auto lines = ReadJsonLines(dir.path() / "attribution.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["key"].AsString(), Fingerprint(kAttributionKey));
    EXPECT_TRUE(lines[0]["first"].AsBool());
    EXPECT_FALSE(lines[1]["first"].AsBool());
    EXPECT_EQ(lines[2]["value"].AsString(), R"({"level_id":1})");

    // The second is the accepted key in lower case, so its case alone gets it refused.
    for (const std::string bad : {"", "k7r2wq9m4tz8b3xn6p1d5hvj0c8lyf2g", "SHORTKEY123"}) {
        try {
            sdks->Attribution(bad);
            // Reached only if no exception was thrown.
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::invalid_argument& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(Fingerprint(bad)), std::string::npos);
            // Searching for an empty text succeeds at position 0 of any string, so this check
            // would fail without anything having leaked.
            if (!bad.empty()) {
                EXPECT_EQ(message.find(bad), std::string::npos) << message;
            }
        }
    }
}

TEST(Fingerprint, TellsKeysApartWithoutShowingThem) {
    EXPECT_EQ(Fingerprint(""), "none");
    EXPECT_NE(Fingerprint("A"), Fingerprint("B"));
    EXPECT_EQ(Fingerprint(kAttributionKey), Fingerprint(kAttributionKey));
    // 19 characters against the key's 32, so the fingerprint cannot contain the whole key.
    EXPECT_EQ(Fingerprint(kAttributionKey).size(), 19u);
    EXPECT_NE(NewSessionId(), NewSessionId());
}

}  // namespace
