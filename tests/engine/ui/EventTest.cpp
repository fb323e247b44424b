// Engine::Event: the callback lists behind clicks and value changes.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ui/Event.h"

using namespace Engine;

namespace {

// Exercises Event as a list of callbacks that may change while it is being run. AddListener
// returns an id that RemoveListener takes, and Invoke calls the listeners in the order they were
// added. Removal takes effect at once, even for a listener still waiting in the running Invoke,
// whereas an added listener waits for the next Invoke. A listener that throws is logged and does
// not stop those after it.
TEST(EventTest, ListenersRunInOrderAndStopWhenRemoved) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    int first = event.AddListener(
        [&](int n, const std::string& s) { calls.push_back("first " + std::to_string(n) + s); });
    int second = event.AddListener(
        [&](int n, const std::string& s) { calls.push_back("second " + std::to_string(n) + s); });
    EXPECT_NE(first, second);
    event.Invoke(1, "a");
    event.RemoveListener(first);
    event.RemoveListener(12345);  // unknown: ignored
    event.Invoke(2, "b");
    event.RemoveAllListeners();
    event.Invoke(3, "c");
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1a", "second 1a", "second 2b"}));
    EXPECT_EQ(event.listenerCount(), 0);
}

TEST(EventTest, ListenersMayChangeTheListWhileItRuns) {
    Event<> event;
    std::vector<std::string> calls;
    // The lambdas capture these ids by reference, because each id is known only after AddListener
    // returns; they are read later, during Invoke.
    int self = 0, victim = 0;
    // Removes itself: runs once.
    self = event.AddListener([&] {
        calls.push_back("once");
        event.RemoveListener(self);
    });
    // Removes the listener after it, which then does not run in this Invoke.
    event.AddListener([&] {
        calls.push_back("remover");
        event.RemoveListener(victim);
    });
    victim = event.AddListener([&] { calls.push_back("victim"); });
    // Adds a listener: it runs from the next Invoke on.
    bool added = false;
    event.AddListener([&] {
        calls.push_back("adder");
        if (!added) {
            added = true;
            event.AddListener([&] { calls.push_back("late"); });
        }
    });
    event.Invoke();
    // Removing "once" during its own call must not make the loop skip "remover", which moves up
    // into its place.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "remover", "adder"}));
    calls.clear();
    event.Invoke();
    // "remover" now removes an id that is already gone, which has no effect, and the flag keeps
    // "adder" from adding a second "late".
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "adder", "late"}));
}

TEST(EventTest, ClearingEveryListenerFromInsideStopsTheRestAndNestingWorks) {
    Event<int> event;
    std::vector<int> calls;
    event.AddListener([&](int n) {
        calls.push_back(n);
        // The check for 1 limits the nesting to one level; Invoke(2) runs through without another
        // call.
        if (n == 1) event.Invoke(2);  // re-entrant
    });
    event.AddListener([&](int n) {
        calls.push_back(10 + n);
        if (n == 1) event.RemoveAllListeners();
    });
    event.AddListener([&](int n) { calls.push_back(100 + n); });
    event.Invoke(1);
    // The nested Invoke(2) ran all three; back in Invoke(1) the third was removed first.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 12, 102, 11}));
}

TEST(EventTest, AThrowingListenerIsLoggedAndTheOthersRun) {
    LinkwellTest::LogCapture log;
    Event<> event;
    int after = 0;
    event.AddListener([] { throw std::runtime_error("listener failed"); });
    event.AddListener([&] { ++after; });
    event.Invoke();
    EXPECT_EQ(after, 1);
    ASSERT_EQ(log.Count("listener failed"), 1);
    // The exception reaches the log under its own type, with the text from what().
    EXPECT_EQ(log.entries[0].type, LogType::Exception);
}

}  // namespace
