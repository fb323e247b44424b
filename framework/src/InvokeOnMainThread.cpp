/*
 * Queues callbacks from any thread and runs them in order in the component's Update.
 * CreateInstance must come first, since Action logs an error and drops the callback while there is
 * no instance. One lock guards both the instance pointer and the queues.
 */
#include "framework/InvokeOnMainThread.h"

#include <exception>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Hollowpine {

InvokeOnMainThread* InvokeOnMainThread::instance_ = nullptr;

// The lock is recursive because Action holds it while calling QueueAction, and Update holds it
// while callbacks run, which may queue more.
std::recursive_mutex& InvokeOnMainThread::LockObj() {
    static std::recursive_mutex lockObj;
    return lockObj;
}

void InvokeOnMainThread::CreateInstance() {
    std::lock_guard lock(LockObj());
    if (instance_) return;
    Engine::GameObject& host = Engine::GameObject::Create("InvokeOnMainThread");
    instance_ = &host.AddComponent<InvokeOnMainThread>();
}

InvokeOnMainThread* InvokeOnMainThread::Instance() {
    std::lock_guard lock(LockObj());
    return instance_;
}

void InvokeOnMainThread::Action(Callback action, std::any arg) {
    std::lock_guard lock(LockObj());
    if (!instance_) {
        Engine::Log::Error(
            "[InvokeOnMainThread] Action called before CreateInstance; the action is dropped.");
        return;
    }
    instance_->QueueAction(std::move(action), std::move(arg));
}

void InvokeOnMainThread::QueueAction(Callback action, std::any arg) {
    std::lock_guard lock(LockObj());
    // The two queues run in parallel: an action and its argument share a position, so they are
    // pushed and popped together.
    actions_.push_back(std::move(action));
    args_.push_back(std::move(arg));
}

size_t InvokeOnMainThread::QueuedCount() const {
    std::lock_guard lock(LockObj());
    return actions_.size();
}

void InvokeOnMainThread::Update() {
    std::lock_guard lock(LockObj());
    // An action queued by a running callback runs in this same Update. Other threads that queue
    // wait until the loop ends.
    while (!actions_.empty()) {
        try {
            if (actions_.front()) actions_.front()(args_.front());
        } catch (const std::exception& e) {
            Engine::Log::Exception(e.what(), "in a queued main-thread action");
        } catch (...) {
            Engine::Log::Exception("unknown exception", "in a queued main-thread action");
        }
        // Removal comes after the call, so the callback and its argument stay alive while it runs;
        // one that threw or was empty is removed too.
        actions_.pop_front();
        args_.pop_front();
    }
}

void InvokeOnMainThread::OnDestroy() {
    std::lock_guard lock(LockObj());
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace Hollowpine
