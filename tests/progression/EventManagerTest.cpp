/*
 * Exercises the string-keyed event bus, mostly through GameEventManager, from registration to
 * delivery: tests register handlers on a bus component, send lists of std::any items, and compare
 * what the handlers recorded and what was logged with the expected result. The bus's first frame
 * is the dividing line. A valid event with a listener that is sent earlier is held until that
 * frame, while one sent later runs its handlers inside SendEvent, which is why most tests call
 * Frames(1) before sending. Where log lines matter, a LogCapture is opened just before the sends
 * in question, so that its entries can be counted exactly.
 */
#include "progression/EventManager.h"

#include <gtest/gtest.h>

#include <any>
#include <ostream>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "progression/GameEventManager.h"

namespace {

using Engine::GameObject;
using Hollowpine::Linkwell::BundleInfo;
using Hollowpine::Linkwell::EventData;
using Hollowpine::Linkwell::EventDataTypes;
using Hollowpine::Linkwell::EventHandler;
using Hollowpine::Linkwell::GameEventManager;
using Hollowpine::Linkwell::PackInfo;
using LinkwellTest::LogCapture;

// Compared character for character with the logged line, so the wording must stay as it is. These
// prefixes end in a space because the event id follows directly.
const std::string kUndeclared =
    "[EventManager] Event Id does not exists in the data types dictionary, eventId: ";
const std::string kCount =
    "[EventManager] Number of data items does not match number of types the event is "
    "expecting, eventId: ";
const std::string kMismatch = "[EventManager] Mismatched data type for event, eventId: ";

// SetUp runs no frame, so a test starts with a bus that still holds events back; the early-event
// test depends on this.
class EventManagerTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bus = &GameObject::Create("GameEventManager").AddComponent<GameEventManager>();
    }

    // A handler that records "<eventId>" for each delivery.
    EventHandler Recorder(std::vector<std::string>& into, const std::string& label = "") {
        // The list is captured by reference and must outlive the last delivery, while the label is
        // copied, so a temporary will do. A non-empty label is recorded in place of the event id,
        // to tell apart two handlers of one event.
        return [&into, label](const std::string& id, const EventData&) {
            into.push_back(label.empty() ? id : label);
        };
    }

    GameEventManager* bus = nullptr;
};

// One handler is registered through the constant and the other through the literal, so the test
// also shows that both name the same event.
TEST_F(EventManagerTest, DeliversDeclaredEventsToHandlersInRegistrationOrder) {
    Frames(1);
    ASSERT_EQ(GameEventManager::Instance(), bus);
    std::vector<std::string> calls;
    // A value no send carries, so 17 can only have come from the handler.
    int moves = -1;
    const EventData* received = nullptr;
    bus->RegisterEventHandler(GameEventManager::EventId_ActiveLevelCompleted,
                              [&](const std::string& id, const EventData& data) {
                                  calls.push_back("first:" + id);
                                  moves = std::any_cast<int>(data[0]);
                                  received = &data;
                              });
    bus->RegisterEventHandler("ActiveLevelCompleted", Recorder(calls, "second"));

    LogCapture log;
    // A named list, because its address is compared below. The pointer kept by the handler would
    // dangle if the list were a temporary.
    const EventData sent{17};
    bus->SendEvent("ActiveLevelCompleted", sent);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:ActiveLevelCompleted", "second"}));
    EXPECT_EQ(moves, 17);
    // The handlers get the sender's own list.
    EXPECT_EQ(received, &sent);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(EventManagerTest, CarriesCatalogueRecords) {
    Frames(1);
    std::string bundleName;
    std::string packId;
    bus->RegisterEventHandler("BundleSelected", [&](const std::string&, const EventData& data) {
        // Casting to a const reference reads the record inside the std::any without copying it.
        // The cast throws if the item holds another type.
        bundleName = std::any_cast<const BundleInfo&>(data[0]).bundleName;
    });
    bus->RegisterEventHandler("PackSelected", [&](const std::string&, const EventData& data) {
        packId = std::any_cast<const PackInfo&>(data[0]).packId;
    });
    std::vector<std::string> calls;
    bus->RegisterEventHandler("LevelStarted", Recorder(calls));
    bus->RegisterEventHandler("StarsIncreased", Recorder(calls));

    BundleInfo bundle;
    bundle.bundleName = "Starter";
    PackInfo pack;
    pack.packId = "classic_5x5";
    bus->SendEvent(GameEventManager::EventId_BundleSelected, {bundle});
    bus->SendEvent(GameEventManager::EventId_PackSelected, {pack});
    // Leaving the list out and passing an empty one both mean zero items, which is what these two
    // events declare.
    bus->SendEvent(GameEventManager::EventId_LevelStarted);
    bus->SendEvent(GameEventManager::EventId_StarsIncreased, {});
    EXPECT_EQ(bundleName, "Starter");
    EXPECT_EQ(packId, "classic_5x5");
    EXPECT_EQ(calls, (std::vector<std::string>{"LevelStarted", "StarsIncreased"}));
}

struct Base {
    virtual ~Base() = default;
};
// Adds nothing to Base, so only its type identity can make the bus treat the two differently.
struct Derived : Base {};

struct BadEvent {
    // Also serves as the GoogleTest case name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* eventId;
    EventData data;
    std::string expectedLine;  // the message without the event id
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const BadEvent& c, std::ostream* os) {
    *os << c.name;
}

class RejectedEventTest : public EventManagerTest,
                          public ::testing::WithParamInterface<BadEvent> {};

TEST_P(RejectedEventTest, IsDroppedWithOneErrorLine) {
    const BadEvent& bad = GetParam();
    Frames(1);
    std::vector<std::string> calls;
    // The listener is needed even for the undeclared id: an event without listeners is dropped
    // before it is checked, and no error line would appear.
    bus->RegisterEventHandler(bad.eventId, Recorder(calls));
    LogCapture log;
    bus->SendEvent(bad.eventId, bad.data);
    EXPECT_TRUE(calls.empty());
    // An assertion rather than an expectation, since the lines below index the first entry.
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Error);
    EXPECT_EQ(log.entries[0].message, bad.expectedLine + bad.eventId);
}

// The rows cover the three rejections: a wrong number of items, a wrong item type and an unknown
// id. StarsIncreased declares no types, so one string fails on count, 1 against 0, before its type
// matters. 12L and 12.0f fail although their value would fit an int, because the type stored in
// the std::any is compared and nothing is converted. An empty std::any still counts as one item,
// so it passes the count and fails on type.
INSTANTIATE_TEST_SUITE_P(
    Declaration, RejectedEventTest,
    ::testing::Values(
        BadEvent{"LevelStartedWithAnItem", "LevelStarted", {3}, kCount},
        BadEvent{"CompletedWithoutMoves", "ActiveLevelCompleted", {}, kCount},
        BadEvent{"CompletedWithTwoItems", "ActiveLevelCompleted", {3, 4}, kCount},
        // The count is tested before the types.
        BadEvent{"CountBeforeType", "StarsIncreased", {std::string("x")}, kCount},
        BadEvent{"MovesAsText", "ActiveLevelCompleted", {std::string("12")}, kMismatch},
        BadEvent{"MovesAsLong", "ActiveLevelCompleted", {12L}, kMismatch},
        BadEvent{"MovesAsFloat", "ActiveLevelCompleted", {12.0f}, kMismatch},
        BadEvent{"EmptyItem", "ActiveLevelCompleted", {std::any()}, kMismatch},
        BadEvent{"PackForBundle", "BundleSelected", {PackInfo{}}, kMismatch},
        BadEvent{
            "PointerToPack", "PackSelected", {static_cast<const PackInfo*>(nullptr)}, kMismatch},
        BadEvent{"Undeclared", "LevelFailed", {}, kUndeclared}),
    [](const ::testing::TestParamInfo<BadEvent>& info) { return info.param.name; });

// A bus of its own, to declare a base type and send a derived one.
class ShapeEvents : public Hollowpine::Linkwell::EventManager<ShapeEvents> {
public:
    // The types are listed in item order: "Pair" wants an int first and a string second. Having
    // two items makes it possible to send two wrong ones at once.
    EventDataTypes GetEventDataTypes() override {
        return {{"Shape", {std::type_index(typeid(Base))}},
                {"Pair", {std::type_index(typeid(int)), std::type_index(typeid(std::string))}}};
    }
};

// Derived{} is stored in the std::any as a Derived, so it is refused where Base is declared. A
// handler could not read it as a Base anyway, since std::any_cast also needs the exact type.
TEST_F(EventManagerTest, TypesMustMatchExactly) {
    auto& shapes = GameObject::Create("ShapeEvents").AddComponent<ShapeEvents>();
    // Run after the second bus is created, so that its first frame has passed as well and its
    // sends deliver at once.
    Frames(1);
    std::vector<std::string> calls;
    shapes.RegisterEventHandler("Shape", Recorder(calls));
    shapes.RegisterEventHandler("Pair", Recorder(calls));
    LogCapture log;

    shapes.SendEvent("Shape", {Base{}});
    shapes.SendEvent("Shape", {Derived{}});
    shapes.SendEvent("Pair", {1, std::string("one")});
    // Stops at the first mismatch: one line for two wrong items.
    shapes.SendEvent("Pair", {std::string("one"), 1});
    EXPECT_EQ(calls, (std::vector<std::string>{"Shape", "Pair"}));
    EXPECT_EQ(log.Count(kMismatch + "Shape"), 1);
    EXPECT_EQ(log.Count(kMismatch + "Pair"), 1);
    // The total shows that the two accepted sends logged nothing.
    EXPECT_EQ(log.entries.size(), 2u);
}

// The search for listeners comes before validation: an unknown id and a wrongly typed item, both
// errors when somebody listens, pass here without a log line.
TEST_F(EventManagerTest, EventsWithoutListenersAreDroppedSilently) {
    Frames(1);
    LogCapture log;
    bus->SendEvent("LevelStarted");
    bus->SendEvent("NobodyDeclaredThis", {1, 2, 3});
    bus->SendEvent("ActiveLevelCompleted", {std::string("wrong")});
    EXPECT_TRUE(log.entries.empty());
    // Silent before the first frame too, and nothing is held.
    Boot();
    // No frame has run since Boot(), so this bus is still in its holding phase.
    auto& fresh = GameObject::Create("bus").AddComponent<GameEventManager>();
    fresh.SendEvent("NobodyDeclaredThis", {std::any()});
    EXPECT_TRUE(fresh.earlyEvents().empty());
    EXPECT_TRUE(log.entries.empty());
}

// A send before the first frame is validated at once but delivered later, and the listeners are
// looked up at delivery, not at the send.
TEST_F(EventManagerTest, EarlyEventsWaitForTheFirstFrame) {
    std::vector<std::string> calls;
    bus->RegisterEventHandler("LevelStarted", Recorder(calls, "level"));
    bus->RegisterEventHandler(
        "ActiveLevelCompleted", [&](const std::string&, const EventData& data) {
            calls.push_back("moves " + std::to_string(std::any_cast<int>(data[0])));
        });
    bus->SendEvent("LevelStarted");
    bus->SendEvent("ActiveLevelCompleted", {5});
    bus->SendEvent("LevelStarted");
    // Checked at the send: a wrong one is not held.
    LogCapture log;
    // 5L is a long where an int is declared.
    bus->SendEvent("ActiveLevelCompleted", {5L});
    EXPECT_EQ(log.Count(kMismatch + "ActiveLevelCompleted"), 1);
    EXPECT_TRUE(calls.empty());
    // The three valid sends; the rejected one is not among them.
    EXPECT_EQ(bus->earlyEvents().size(), 3u);

    // Registered after the sends, before the frame: it gets the held events too.
    bus->RegisterEventHandler("LevelStarted", Recorder(calls, "late"));

    Frames(1);
    EXPECT_TRUE(bus->updateLoopStarted());
    // Held events go out in the order they were sent, each to all its listeners before the next:
    // LevelStarted gives "level" and "late", then comes "moves 5", then LevelStarted again.
    EXPECT_EQ(calls, (std::vector<std::string>{"level", "late", "moves 5", "level", "late"}));
    EXPECT_TRUE(bus->earlyEvents().empty());

    // Delivered once; from now on at once.
    Frames(3);
    // Still five after three more frames, so the queue is not played twice.
    EXPECT_EQ(calls.size(), 5u);
    bus->SendEvent("ActiveLevelCompleted", {9});
    EXPECT_EQ(calls.back(), "moves 9");
}

// Each registration is an entry of its own, and an unregistration takes away one entry that
// matches both the event id and the handler's identity.
TEST_F(EventManagerTest, HandlerRegisteredTwiceRunsTwiceAndUnregistersOnce) {
    Frames(1);
    int runs = 0;
    EventHandler onStars = [&runs](const std::string&, const EventData&) { ++runs; };
    bus->RegisterEventHandler("StarsIncreased", onStars);
    bus->RegisterEventHandler("StarsIncreased", onStars);
    bus->SendEvent("StarsIncreased");
    EXPECT_EQ(runs, 2);

    // An equal-looking but separate callback is another handler: nothing is removed.
    bus->UnRegisterEventHandler("StarsIncreased",
                                [&runs](const std::string&, const EventData&) { ++runs; });
    // The right handler under an event it was not registered for, which removes nothing. The next
    // send therefore still runs both entries, 2 + 2 = 4.
    bus->UnRegisterEventHandler("LevelStarted", onStars);
    bus->SendEvent("StarsIncreased");
    EXPECT_EQ(runs, 4);

    // A copy keeps the identity of its original, so it can unregister it. One of the two entries
    // goes, and the next send adds one run, 4 + 1 = 5.
    EventHandler copy = onStars;
    bus->UnRegisterEventHandler("StarsIncreased", copy);
    bus->SendEvent("StarsIncreased");
    EXPECT_EQ(runs, 5);
    bus->UnRegisterEventHandler("StarsIncreased", onStars);
    bus->SendEvent("StarsIncreased");
    EXPECT_EQ(runs, 5);
}

// A send made inside a handler finishes before that handler goes on, so "stars" is recorded
// between "completed" and "completed done".
TEST_F(EventManagerTest, DeliveryIsSynchronousAndReentrant) {
    Frames(1);
    std::vector<std::string> calls;
    bus->RegisterEventHandler("ActiveLevelCompleted", [&](const std::string&, const EventData&) {
        calls.push_back("completed");
        bus->SendEvent("StarsIncreased");
        calls.push_back("completed done");
    });
    bus->RegisterEventHandler("StarsIncreased", [&](const std::string&, const EventData&) {
        calls.push_back("stars");
        // Registered while an event is delivered: it hears the next events, not this one.
        bus->RegisterEventHandler("StarsIncreased", Recorder(calls, "added"));
    });
    bus->SendEvent("ActiveLevelCompleted", {3});
    calls.push_back("sent");
    EXPECT_EQ(calls, (std::vector<std::string>{"completed", "stars", "completed done", "sent"}));
    calls.clear();
    // The nested send left one "added" handler behind, which runs now. The "stars" handler
    // registers another during this send, and that one is not heard yet.
    bus->SendEvent("StarsIncreased");
    EXPECT_EQ(calls, (std::vector<std::string>{"stars", "added"}));
}

// The bus catches the exception, logs its text with the Exception log type and goes on to the next
// handler, so nothing reaches the sender.
TEST_F(EventManagerTest, HandlerThatThrowsDoesNotStopTheOthers) {
    Frames(1);
    std::vector<std::string> calls;
    bus->RegisterEventHandler("LevelStarted", [](const std::string&, const EventData&) {
        throw std::runtime_error("broken handler");
    });
    bus->RegisterEventHandler("LevelStarted", Recorder(calls));
    LogCapture log;
    bus->SendEvent("LevelStarted");
    EXPECT_EQ(calls, (std::vector<std::string>{"LevelStarted"}));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Exception);
    EXPECT_EQ(log.entries[0].message, "broken handler");
}

TEST_F(EventManagerTest, DeclaresTheFiveGameEvents) {
    // The table is returned by value; binding it to a const reference keeps the temporary alive to
    // the end of the test.
    const EventDataTypes& types = bus->GetEventDataTypes();
    EXPECT_EQ(types.size(), 5u);
    EXPECT_EQ(types.at("BundleSelected"),
              (std::vector<std::type_index>{std::type_index(typeid(BundleInfo))}));
    EXPECT_EQ(types.at("PackSelected"),
              (std::vector<std::type_index>{std::type_index(typeid(PackInfo))}));
    EXPECT_EQ(types.at("ActiveLevelCompleted"),
              (std::vector<std::type_index>{std::type_index(typeid(int))}));
    EXPECT_TRUE(types.at("LevelStarted").empty());
    EXPECT_TRUE(types.at("StarsIncreased").empty());
}

}  // namespace
