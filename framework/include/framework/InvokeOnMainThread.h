#pragma once
// Moves work from other threads onto the main thread: any thread queues a callback with its
// argument, and the main thread runs everything queued in its next frame, first in, first out.
//
//   InvokeOnMainThread::CreateInstance();                       // once, on the main thread
//   ...
//   InvokeOnMainThread::Action([](std::any result) { ... }, std::any(response));   // any thread
//
// One process-wide recursive lock guards the queue. Producers take it to append; the main thread
// holds it for the whole drain, so a producer on another thread waits until the drain ends, while
// an action that queues another one (same thread) does not block and its action runs in the same
// drain.
//
// A queued action that throws: the exception is logged as an exception (kind Exception, with the
// message and "in a queued main-thread action") and the action is dropped; the drain goes on with
// the next one. Nothing is retried.

#include <any>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/Component.h"

namespace Hollowpine {

class InvokeOnMainThread : public Engine::Component {
public:
    using Callback = std::function<void(std::any)>;

    /// Creates the single host (a root object "InvokeOnMainThread") when there is none. Main
    /// thread only. The game has one scene for its whole run, so the host lives as long as the
    /// run; the instance reads as none again once its scene is gone.
    static void CreateInstance();
    /// The host, or nullptr before CreateInstance.
    static InvokeOnMainThread* Instance();

    /// Queues action(arg) for the main thread; any thread. CreateInstance must have run: before
    /// that the call is a usage error, logged as an error, and the action is dropped.
    static void Action(Callback action, std::any arg = {});
    /// The instance form of Action.
    void QueueAction(Callback action, std::any arg = {});

    /// Number of queued actions (for tests and diagnostics).
    size_t QueuedCount() const;

    void Update() override;
    void OnDestroy() override;

private:
    static std::recursive_mutex& LockObj();
    static InvokeOnMainThread* instance_;

    // actions[i] is called with args[i]; both always have the same length. Deques: appending
    // during a drain keeps the running action in place.
    std::deque<Callback> actions_;
    std::deque<std::any> args_;
};

}  // namespace Hollowpine
