// The dispatcher: who receives an event, with which map, and the common parameters.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "services/analytics/Analytics.h"

namespace {

using LinkwellTest::AnalyticsTest;
using Tarnwick::Analytics;
using Tarnwick::EventParams;

using AnalyticsDispatcher = AnalyticsTest;

TEST_F(AnalyticsDispatcher, EventsBeforeTheFirstRegistrationAreDroppedNotQueued) {
    EventParams params;
    Analytics::SendCustomEvent("early", &params);
    Analytics::SendCustomEvent("early without map");
    EXPECT_FALSE(Analytics::IsEnabled());
    Register("device");
    Analytics::SendCustomEvent("later");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].name, "later");
}

TEST_F(AnalyticsDispatcher, EveryProviderGetsTheSameMapInRegistrationOrder) {
    auto first = Register("first");
    Register("second");
    Analytics::RegisterProvider(first);  // twice: it hears every event twice
    EventParams params;
    params.Add("level_id", 3);
    Analytics::SendCustomEvent("level_achieved", &params);
    Analytics::SendCustomEvent("rewarded_hint");  // no map
    ASSERT_EQ(received.size(), 6u);
    const std::vector<std::string> order = {"first", "second", "first"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(received[i].provider, order[i]);
        EXPECT_EQ(received[i].map, &params) << "the caller's own map";
        EXPECT_EQ(received[i + 3].provider, order[i]);
        ASSERT_NE(received[i + 3].map, nullptr) << "never an absent map";
        EXPECT_EQ(received[i + 3].map, received[3].map) << "one map for all";
        EXPECT_EQ(received[i + 3].params, "{}");
    }
}

TEST_F(AnalyticsDispatcher, CommonParametersJoinEveryLaterEventWithTheirValueAtThatMoment) {
    Register("device");
    int calls = 0;
    Analytics::AddOrUpdateCustomEventsParam("session_events", [&] { return std::any(++calls); });
    Analytics::AddOrUpdateCustomEventsParam("build", [] { return std::any(std::string("22")); });

    EventParams params;
    params.Add("pack", "Classic");
    Analytics::SendCustomEvent("level_started", &params);
    Analytics::SendCustomEvent("settings_opened");
    // Replaced in place: the key keeps its position.
    Analytics::AddOrUpdateCustomEventsParam("session_events", [] { return std::any(99); });
    Analytics::SendCustomEvent("more_games_opened");
    Analytics::RemoveCustomEventsParam("build");
    Analytics::RemoveCustomEventsParam("not there");
    Analytics::SendCustomEvent("level_closed_incomplete");

    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].params, R"({"pack":"Classic","session_events":1,"build":"22"})");
    EXPECT_EQ(params.Size(), 3u) << "added to the caller's map itself";
    EXPECT_EQ(received[1].params, R"({"session_events":2,"build":"22"})");
    EXPECT_EQ(received[2].params, R"({"session_events":99,"build":"22"})");
    EXPECT_EQ(received[3].params, R"({"session_events":99})");
    EXPECT_EQ(calls, 2) << "one call per event, shared by the providers";
}

TEST_F(AnalyticsDispatcher, AnEventsOwnValueWinsOverACommonParameterOfTheSameKey) {
    Register("device");
    Analytics::AddOrUpdateCustomEventsParam("pack", [] { return std::any(std::string("common")); });
    EventParams params;
    params.Add("pack", "own");
    Analytics::SendCustomEvent("hint_used", &params);
    EXPECT_EQ(received[0].params, R"({"pack":"own"})");
}

TEST_F(AnalyticsDispatcher, AProviderThatLetsAFailureThroughEndsTheDispatchThere) {
    Register("first");
    Register("failing")->fail = true;
    Register("last");
    EXPECT_THROW(Analytics::SendCustomEvent("level_started"), std::runtime_error);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].provider, "failing");
}

TEST_F(AnalyticsDispatcher, FocusChangesReachEveryProvider) {
    auto a = Register("a");
    auto b = Register("b");
    Analytics::OnMinimized(false);
    Analytics::OnMinimized(true);
    EXPECT_EQ(a->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(b->focus, (std::vector<bool>{false, true}));
}

}  // namespace
