#pragma once
// A small publish-and-subscribe bus between the game's components, so that a screen, the board
// and the game manager can tell each other things without holding references to each other.
//
// Each event id has a declared list of data types (GetEventDataTypes, filled when the bus is
// created). An event carries an ordered list of values (std::any), and is delivered only when its
// values match the declaration exactly: same count, and at each position exactly the declared
// type (a derived type, or an empty std::any, does not match). A mismatch drops the event with
// one error line: the message below followed directly by the event id.
//
//   an undeclared id   "[EventManager] Event Id does not exists in the data types dictionary, ..."
//   a wrong count      "[EventManager] Number of data items does not match number of types ..."
//   a wrong type       "[EventManager] Mismatched data type for event, eventId: "
//
// An event for an id that nobody listens to is dropped silently, before any check.
//
// Events sent before the bus's first frame are held and delivered at that frame, in sending
// order, to the handlers registered by then. Afterwards delivery is synchronous and re-entrant:
// a handler may send further events, which are delivered before the outer SendEvent returns.
// Handlers registered while an event is being delivered get the next events, not that one.
//
//   class GameEvents : public EventManager<GameEvents> {
//       EventDataTypes GetEventDataTypes() override { return {{"Scored", {typeid(int)}}}; }
//   };
//   EventHandler onScored = [](const std::string&, const EventData& data) {
//       int points = std::any_cast<int>(data[0]);
//   };
//   GameEvents::Instance()->RegisterEventHandler("Scored", onScored);
//   GameEvents::Instance()->SendEvent("Scored", {42});
//
// Main thread only.

#include <any>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "framework/SingletonComponent.h"

namespace Hollowpine::Linkwell {

/// The values of one event, read by position. Handlers receive the list the sender built.
using EventData = std::vector<std::any>;

/// Event id -> the exact types of its data items, in order.
using EventDataTypes = std::map<std::string, std::vector<std::type_index>>;

/// A callback taking (event id, event data). Copies of one handler are the same handler: that
/// is what UnRegisterEventHandler compares, so keep the handler you registered to remove it.
class EventHandler {
public:
    using Function = std::function<void(const std::string&, const EventData&)>;

    EventHandler() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, EventHandler> &&
             std::is_invocable_v<F&, const std::string&, const EventData&>) EventHandler(F&& f)
        : function_(std::make_shared<const Function>(std::forward<F>(f))) {}

    void operator()(const std::string& eventId, const EventData& data) const {
        if (function_ && *function_) (*function_)(eventId, data);
    }
    explicit operator bool() const { return function_ && *function_; }
    /// The same handler (a copy of the one registered), not merely an equal callback.
    bool operator==(const EventHandler& other) const { return function_ == other.function_; }

private:
    std::shared_ptr<const Function> function_;
};

/// An event sent before the bus's first frame, waiting for it.
struct EarlyEvent {
    std::string eventId;
    EventData data;
};

template <class T>
class EventManager : public SingletonComponent<T> {
public:
    /// Adds the handler at the end of the id's list (any id, declared or not). The same handler
    /// added twice is called twice.
    void RegisterEventHandler(const std::string& eventId, EventHandler handler) {
        eventHandlers_[eventId].push_back(std::move(handler));
    }

    /// Removes the first occurrence of the handler from the id's list, if there is one.
    void UnRegisterEventHandler(const std::string& eventId, const EventHandler& handler) {
        auto list = eventHandlers_.find(eventId);
        if (list == eventHandlers_.end()) return;
        for (auto it = list->second.begin(); it != list->second.end(); ++it)
            if (*it == handler) {
                list->second.erase(it);
                return;
            }
    }

    /// Delivers the event to the id's handlers, in registration order, before returning; holds
    /// it until the first frame when sent earlier. See the top of this file for what is dropped.
    void SendEvent(const std::string& eventId, const EventData& data = {}) {
        auto list = eventHandlers_.find(eventId);
        if (list == eventHandlers_.end()) return;
        if (!Check(eventId, data)) return;
        if (!updateLoopStarted_) {
            earlyEvents_.push_back(EarlyEvent{eventId, data});
            return;
        }
        // A copy: handlers may register or remove handlers while they run.
        const std::vector<EventHandler> handlers = list->second;
        for (const EventHandler& handler : handlers) {
            try {
                handler(eventId, data);
            } catch (const std::exception& e) {
                Engine::Log::Exception(e.what(), "at [EventManager] handler of " + eventId);
            } catch (...) {
                Engine::Log::Exception("unknown exception",
                                       "at [EventManager] handler of " + eventId);
            }
        }
    }

    /// The declaration test; each failure logs one error line.
    bool Check(const std::string& eventId, const EventData& data) const {
        auto declared = eventDataTypes_.find(eventId);
        if (declared == eventDataTypes_.end()) {
            Engine::Log::Error(
                "[EventManager] Event Id does not exists in the data types dictionary, eventId: " +
                eventId);
            return false;
        }
        const std::vector<std::type_index>& types = declared->second;
        if (data.size() != types.size()) {
            Engine::Log::Error(
                "[EventManager] Number of data items does not match number of types the event is "
                "expecting, eventId: " +
                eventId);
            return false;
        }
        for (size_t i = 0; i < types.size(); ++i) {
            // An empty item has no type of its own (std::any reports void): never a match.
            if (!data[i].has_value() || std::type_index(data[i].type()) != types[i]) {
                Engine::Log::Error("[EventManager] Mismatched data type for event, eventId: " +
                                   eventId);
                return false;
            }
        }
        return true;
    }

    /// The declaration: event id -> the types of its data items.
    virtual EventDataTypes GetEventDataTypes() = 0;

    /// Held events, in sending order (empty once the first frame has passed).
    const std::vector<EarlyEvent>& earlyEvents() const { return earlyEvents_; }
    bool updateLoopStarted() const { return updateLoopStarted_; }

    /// The creation hook: registers the singleton and takes the declaration.
    void Awake() override {
        SingletonComponent<T>::Awake();
        eventHandlers_.clear();
        earlyEvents_.clear();
        updateLoopStarted_ = false;
        eventDataTypes_ = GetEventDataTypes();
    }

    void Update() override {
        if (updateLoopStarted_) return;
        updateLoopStarted_ = true;
        // Sent again, so the handler presence and the check apply to the handlers of now.
        std::vector<EarlyEvent> held = std::move(earlyEvents_);
        earlyEvents_.clear();
        for (const EarlyEvent& event : held)
            SendEvent(event.eventId, event.data);
    }

protected:
    EventManager() = default;

private:
    EventDataTypes eventDataTypes_;
    std::map<std::string, std::vector<EventHandler>> eventHandlers_;
    std::vector<EarlyEvent> earlyEvents_;
    bool updateLoopStarted_ = false;
};

}  // namespace Hollowpine::Linkwell
