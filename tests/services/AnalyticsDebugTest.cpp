// The on-screen debug list: its messages, how long entries stay and what it draws.

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "AnalyticsTestSupport.h"
#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "services/analytics/AnalyticsDebug.h"
#include "services/analytics/AnalyticsEvents.h"

namespace {

using Tarnwick::AnalyticsDebug;
using Tarnwick::AnalyticsDebugData;
using Tarnwick::EventParams;

class AnalyticsDebugTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LinkwellTest::ResetAnalytics();
    }
    void TearDown() override {
        LinkwellTest::ResetAnalytics();
        EngineTest::TearDown();
    }
};

TEST_F(AnalyticsDebugTest, AMessageListsTheParametersInMapOrder) {
    EventParams params;
    params.Add("pack", "Classic");
    params.Add("level_counter", 3);
    params.Add("level_id", 2);
    EXPECT_EQ(AnalyticsDebugData("level_started", &params, 30).Message,
              "level_started: pack: Classic; level_counter: 3; level_id: 2; ");
    EXPECT_EQ(AnalyticsDebugData("rewarded_hint", nullptr, 30).Message, "rewarded_hint: ");
    EventParams kinds;
    kinds.Add("on", true);
    kinds.Add("off", false);
    kinds.Add("ratio", 0.5);
    kinds.Add("big", std::int64_t{1} << 40);
    kinds.Add("none", std::any());
    EXPECT_EQ(AnalyticsDebugData("e", &kinds, 1).Message,
              "e: on: True; off: False; ratio: 0.5; big: 1099511627776; none: ; ");
}

TEST_F(AnalyticsDebugTest, WithTheListOnAndNoProviderEventsAreListedButGoNowhere) {
    Linkwell::Analytics::AnalyticsEvents::LevelStarted("Classic", 3, 2);
    EXPECT_TRUE(AnalyticsDebug::Data().empty()) << "off: nothing recorded";
    AnalyticsDebug::SetEnabled(true);
    Linkwell::Analytics::AnalyticsEvents::LevelStarted("Classic", 3, 2);
    ASSERT_EQ(AnalyticsDebug::Data().size(), 1u);
    EXPECT_EQ(AnalyticsDebug::Data()[0].Message,
              "level_started: pack: Classic; level_counter: 3; level_id: 2; ");
    EXPECT_FLOAT_EQ(AnalyticsDebug::Data()[0].ShowTime, 30.0f);
    EXPECT_TRUE(Tarnwick::Analytics::Providers().empty());
}

TEST_F(AnalyticsDebugTest, AnEntryGoesInTheFrameThatCompletesItsThirtySeconds) {
    AnalyticsDebug::SetEnabled(true);
    Tarnwick::Analytics::SendCustomEvent("first");
    scene().CreateObject("host").AddComponent<Tarnwick::AnalyticsDebugHost>();
    Frames(1799);  // 1/60 s each
    EXPECT_EQ(AnalyticsDebug::Data().size(), 1u) << "29.98 seconds: still shown";
    Frames(1);
    EXPECT_TRUE(AnalyticsDebug::Data().empty()) << "30 seconds: gone";
}

TEST_F(AnalyticsDebugTest, TheListShowsTheNewestEntryAtTheTop) {
    AnalyticsDebug::SetEnabled(true);
    scene().CreateObject("host").AddComponent<Tarnwick::AnalyticsDebugHost>();
    Tarnwick::Analytics::SendCustomEvent("older");
    Frames(1);
    Tarnwick::Analytics::SendCustomEvent("newer");
    Frames(1);
    Engine::GameObject* root = scene().Find("AnalyticsDebug");
    ASSERT_NE(root, nullptr);
    auto texts = root->GetComponentsInChildren<Engine::Text>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "newer: ");
    EXPECT_EQ(texts[1]->text, "older: ");
    EXPECT_EQ(texts[0]->fontSize, 50);

    AnalyticsDebug::SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(root->activeSelf()) << "off: drawn no more";
}

}  // namespace
