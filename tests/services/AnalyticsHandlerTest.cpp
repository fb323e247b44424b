// The focus handler: the two notifications it listens to become one event per trip to the
// background and back, and the providers hear of it in the right order.

#include "services/analytics/AnalyticsHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"

namespace {

using Linkwell::Analytics::AnalyticsHandler;

// Each provider call in order: an event by name, or "focus:0" / "focus:1".
class OrderProvider : public Tarnwick::IAnalytics {
public:
    std::vector<std::string> calls;
    void SendCustomEvent(const std::string& name, const Tarnwick::EventParams*) override {
        calls.push_back(name);
    }
    void OnMinimized(bool hasFocus) override { calls.push_back(hasFocus ? "focus:1" : "focus:0"); }
};

struct Notification {
    bool pause;  // the pause notification (else the focus one)
    bool value;
};

struct HandlerCase {
    const char* what;
    std::vector<Notification> raised;
    std::vector<std::string> calls;
};

class AnalyticsHandlerTest : public LinkwellTest::AnalyticsTest {};

TEST_F(AnalyticsHandlerTest, EachTripToTheBackgroundIsReportedOnce) {
    const std::vector<HandlerCase> cases = {
        {"minimised on a desktop: focus lost, then paused; restored: resumed, focus back",
         {{false, false}, {true, true}, {true, false}, {false, true}},
         {"game_app_minimized", "focus:0", "focus:1", "game_app_focused"}},
        {"a phone's pause alone",
         {{true, true}, {true, false}},
         {"game_app_minimized", "focus:0", "focus:1", "game_app_focused"}},
        {"focus moves to another window and back",
         {{false, false}, {false, true}},
         {"game_app_minimized", "focus:0", "focus:1", "game_app_focused"}},
        {"already in front: nothing to report", {{false, true}, {true, false}}, {}},
    };
    for (const HandlerCase& c : cases) {
        LinkwellTest::ResetAnalytics();
        auto provider = std::make_shared<OrderProvider>();
        Tarnwick::Analytics::RegisterProvider(provider);
        Engine::Event<bool> pauseStatusChanged;
        Engine::Event<bool> focusChanged;
        AnalyticsHandler::Init(pauseStatusChanged, focusChanged);
        for (const Notification& n : c.raised)
            (n.pause ? pauseStatusChanged : focusChanged).Invoke(n.value);
        EXPECT_EQ(provider->calls, c.calls) << c.what;
        EXPECT_TRUE(AnalyticsHandler::HasFocus()) << c.what;
    }
}

}  // namespace
