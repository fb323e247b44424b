// The four providers over the real services writing to a temporary folder: each service receives
// what the game reported, in its own form, and a failure of one service stays with it.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "EngineFixture.h"
#include "JsonLines.h"
#include "platform/analytics/AnalyticsSdks.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/providers/GameProviders.h"
#include "services/analytics/providers/ProductAnalyticsProvider.h"

namespace {

using Kestrel::Analytics::ProductAnalyticsProvider;
using Linkwell::Analytics::AnalyticsEvents;
using LinkwellTest::LinesOf;
using LinkwellTest::ReadJsonLines;
using Platform::JsonNode;
using Platform::Analytics::AnalyticsSdks;
using Platform::Analytics::ProductParameter;
using Tarnwick::Analytics;
using Tarnwick::EventParams;

// Sends events through the dispatcher to the real providers and reads back the JSON lines the
// services wrote. SetUp starts the services in the test's own folder, activates the device service
// and initialises the social one; a test then registers the providers, reports events and calls
// Events, which flushes and picks lines by name. One test calls the parameter conversion directly
// instead. On the way down the services are shut down before the dispatcher is reset.
constexpr const char* kKey = "K7R2WQ9M4TZ8B3XN6P1D5HVJ0C8LYF2G";

class ProvidersTest : public LinkwellTest::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        Platform::Analytics::AnalyticsSdkOptions options;
        options.folder = dir.str();
        options.socialAppId = "318604257719342";
        AnalyticsSdks::Start(options).Device().Activate("6f3b2c91-4d7e-4a58-b0c3-9e21d8f47a65");
        // Without this the social service drops events, and the tests that read its file would
        // find no lines.
        AnalyticsSdks::Current()->Social().Init();
    }
    void TearDown() override {
        AnalyticsSdks::Shutdown();
        AnalyticsTest::TearDown();
    }

    // Takes the key as an argument so that a test can hand in one the attribution service refuses.
    void RegisterTheFour(const std::string& attributionKey = kKey) {
        Kestrel::Analytics::RegisterGameProviders(attributionKey);
    }

    /// The lines of one service's file that record the event `name`.
    std::vector<JsonNode> Events(const std::string& service, const std::string& name) {
        AnalyticsSdks::Current()->Flush();
        auto lines = ReadJsonLines(dir.path() / (service + ".jsonl"));
        // The social file marks an event line "app_event" where the other services use "event";
        // the name then narrows the lines down.
        return LinesOf(lines, service == "social_events" ? "app_event" : "event", name);
    }

    LinkwellTest::TempDir dir;
};

struct ServiceView {
    const char* service;
    const char* field;     // where the service keeps the parameters
    const char* expected;  // their JSON there
};

TEST_F(ProvidersTest, EveryServiceReceivesTheSameEventInItsOwnForm) {
    RegisterTheFour();
    AnalyticsEvents::LevelStarted("Classic", 3, 2);
    // One event in three shapes: the device and social services keep a JSON object, the product
    // service a list of typed entries, and the attribution service a string whose content is JSON.
    // ToJson of that string adds the outer quotes and the backslashes.
    const std::vector<ServiceView> views = {
        {"device_analytics", "params", R"({"pack":"Classic","level_counter":3,"level_id":2})"},
        {"social_events", "params", R"({"pack":"Classic","level_counter":3,"level_id":2})"},
        {"product_analytics", "params",
         R"([{"name":"pack","type":"string","value":"Classic"},)"
         R"({"name":"level_counter","type":"integer","value":3},)"
         R"({"name":"level_id","type":"integer","value":2}])"},
        {"attribution", "value", R"("{\"pack\":\"Classic\",\"level_counter\":3,\"level_id\":2}")"},
    };
    for (const ServiceView& v : views) {
        auto events = Events(v.service, "level_started");
        ASSERT_EQ(events.size(), 1u) << v.service;
        EXPECT_EQ(events[0][v.field].ToJson(), v.expected) << v.service;
    }
}

TEST_F(ProvidersTest, AnEventWithoutParametersArrivesAsAnEmptyMapAndAsTheTextBraces) {
    RegisterTheFour();
    AnalyticsEvents::RewardedHint();
    EXPECT_EQ(Events("device_analytics", "rewarded_hint")[0]["params"].ToJson(), "{}");
    EXPECT_EQ(Events("social_events", "rewarded_hint")[0]["params"].ToJson(), "{}");
    EXPECT_EQ(Events("product_analytics", "rewarded_hint")[0]["params"].ToJson(), "[]");
    // AsString takes off the JSON quoting, leaving the two braces as plain text.
    EXPECT_EQ(Events("attribution", "rewarded_hint")[0]["value"].AsString(), "{}");
}

struct Conversion {
    const char* what;
    std::any value;
    bool kept;
    ProductParameter expected;
};

TEST_F(ProvidersTest, TheProductServiceGetsTypedParametersAndOnlyTheTypesItTakes) {
    // Integers of 32 and 64 bits, doubles, text and booleans are kept, booleans as the words True
    // and False. 1 << 40 doesn't fit in 32 bits, so it shows that int64 isn't narrowed. A float is
    // dropped, not widened to a double.
    const std::vector<Conversion> cases = {
        {"text", std::string("Classic"), true, ProductParameter::String("p", "Classic")},
        {"int32", std::int32_t{-5}, true, ProductParameter::Integer("p", -5)},
        {"int32 extremes", std::int32_t{INT32_MIN}, true,
         ProductParameter::Integer("p", INT32_MIN)},
        {"int64", std::int64_t{1} << 40, true,
         ProductParameter::Integer("p", std::int64_t{1} << 40)},
        {"double", 2.5, true, ProductParameter::Double("p", 2.5)},
        {"true", true, true, ProductParameter::String("p", "True")},
        {"false", false, true, ProductParameter::String("p", "False")},
        {"null", std::any(), false, {}},
        {"float", 1.5f, false, {}},
        {"int16", std::int16_t{7}, false, {}},
        {"char", 'c', false, {}},
        {"unsigned", 7u, false, {}},
        {"list", std::vector<std::any>{1, 2}, false, {}},
    };
    // Shared by all the cases, so ConvertParameters has to replace its content. If it appended,
    // the second case would find 2 entries where 1 is expected.
    std::vector<ProductParameter> out;
    for (const Conversion& c : cases) {
        EventParams params;
        params.Add("p", c.value);
        ProductAnalyticsProvider::ConvertParameters(params, out);
        ASSERT_EQ(out.size(), c.kept ? 1u : 0u) << c.what;
        if (c.kept) {
            EXPECT_EQ(out[0], c.expected) << c.what;
        }
    }
    // A dropped value leaves no gap, and the rest keep the order in which they were added: b,
    // dropped, a gives b, a, not sorted by name.
    EventParams mixed;
    mixed.Add("b", 1);
    mixed.Add("dropped", 1.0f);
    mixed.Add("a", "x");
    ProductAnalyticsProvider::ConvertParameters(mixed, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].name, "b");
    EXPECT_EQ(out[1].name, "a");
}

TEST_F(ProvidersTest, AFloatIsLeftOutByTheProductServiceAloneAndABooleanBecomesText) {
    RegisterTheFour();
    EventParams params;
    params.Add("ratio", 0.5f);
    params.Add("first", true);
    Analytics::SendCustomEvent("custom", &params);
    EXPECT_EQ(Events("device_analytics", "custom")[0]["params"].ToJson(),
              R"({"ratio":0.5,"first":true})");
    EXPECT_EQ(Events("social_events", "custom")[0]["params"].ToJson(),
              R"({"ratio":0.5,"first":true})");
    EXPECT_EQ(Events("attribution", "custom")[0]["value"].AsString(),
              R"({"ratio":0.5,"first":true})");
    // ratio is missing here alone, and first is the text True where the other three hold the
    // boolean true.
    EXPECT_EQ(Events("product_analytics", "custom")[0]["params"].ToJson(),
              R"([{"name":"first","type":"string","value":"True"}])");
}

TEST_F(ProvidersTest, AServiceThatFailsKeepsItsFailureAndTheOthersStillReport) {
    LinkwellTest::LogCapture log;
    RegisterTheFour("not a key");  // the attribution service refuses it
    auto after = std::make_shared<LinkwellTest::RecordingProvider>("after", received);
    // Registered last, so it hears an event only if the dispatcher carries on past the failing
    // provider.
    Analytics::RegisterProvider(after);
    EXPECT_NO_THROW(AnalyticsEvents::LevelAchieved("Classic", 4));
    EXPECT_NO_THROW(AnalyticsEvents::LevelAchieved("Classic", 5));
    EXPECT_EQ(Events("device_analytics", "level_achieved").size(), 2u);
    EXPECT_EQ(Events("product_analytics", "level_achieved").size(), 2u);
    EXPECT_EQ(received.size(), 2u) << "a provider after the failing one still hears it";
    // Two events were sent but the message comes once; it names the key by its fingerprint, and
    // the raw text must not be in the log.
    EXPECT_EQ(log.CountContaining("[AttributionProvider] [Attribution] The key fp:"), 1)
        << "said once";
    EXPECT_EQ(log.CountContaining("not a key"), 0);
}

TEST_F(ProvidersTest, TheSocialServiceLosesWhatComesBeforeItsInitialisationAndAloneLosesIt) {
    // SetUp has already initialised the social service, so the services are stopped and started
    // again without Init.
    AnalyticsSdks::Shutdown();
    Platform::Analytics::AnalyticsSdkOptions options;
    options.folder = dir.str();
    options.socialAppId = "318604257719342";
    AnalyticsSdks::Start(options).Device().Activate("6f3b2c91-4d7e-4a58-b0c3-9e21d8f47a65");
    RegisterTheFour();
    // Sent before Init, so the social service loses it; the one after Init arrives. That makes 1
    // line there and 2 at the device service.
    AnalyticsEvents::SettingsOpened();
    AnalyticsSdks::Current()->Social().Init();
    AnalyticsEvents::SettingsOpened();
    EXPECT_EQ(Events("social_events", "settings_opened").size(), 1u);
    EXPECT_EQ(Events("device_analytics", "settings_opened").size(), 2u);
}

TEST_F(ProvidersTest, FocusChangesPauseAndResumeTheDeviceSession) {
    RegisterTheFour();
    // The flag says whether the game has focus: false pauses the session, true resumes it.
    Analytics::OnMinimized(false);
    Analytics::OnMinimized(true);
    AnalyticsSdks::Current()->Flush();
    auto lines = ReadJsonLines(dir.path() / "device_analytics.jsonl");
    EXPECT_EQ(LinesOf(lines, "session_pause").size(), 1u);
    EXPECT_EQ(LinesOf(lines, "session_resume").size(), 1u);
}

}  // namespace
