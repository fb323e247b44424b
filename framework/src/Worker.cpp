/*
 * Runs DoWork() over and over on a separate thread until a stop is requested, and reports the end
 * to the engine side by polling. StartWorker() launches Run(); Stop() merely raises a flag that
 * Run() reads between two DoWork() calls, so a long step delays the end. WorkerBehaviour checks
 * Stopped() in its Update(), hands the worker to the finished callback there and then destroys its
 * host object. The flags and the progress are shared between threads, so they are accessed under a
 * mutex.
 */
#include "framework/Worker.h"

#include <exception>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace Hollowpine {

Worker::~Worker() {
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id()) {
        // The thread held the last reference and is ending: it cannot wait for itself.
        thread_.detach();
        return;
    }
    // The request must come before the join, which would otherwise wait for a loop that nobody has
    // told to end. Leaving the thread joinable is no option: destroying such a std::thread
    // terminates the program.
    Stop();
    thread_.join();
}

bool Worker::Stopping() const {
    std::lock_guard lock(stopLock_);
    return stopping_;
}

bool Worker::Stopped() const {
    std::lock_guard lock(stopLock_);
    return stopped_;
}

float Worker::Progress() const {
    std::lock_guard lock(progressLock_);
    return progress_;
}

void Worker::SetProgress(float progress) {
    std::lock_guard lock(progressLock_);
    progress_ = progress;
}

void Worker::StartWorker() {
    // A thread stays joinable after Run() has returned, so a second start does nothing until
    // Join() has been called.
    if (thread_.joinable()) return;
    // The thread's own reference keeps the worker alive while Run() uses it. It is null if no
    // shared_ptr owns the worker.
    std::shared_ptr<Worker> self = weak_from_this().lock();
    thread_ = std::thread([this, self = std::move(self)]() mutable {
        Run();
        // Let go of the worker here, on this thread, after Run() has returned.
        self.reset();
    });
}

void Worker::Stop() {
    std::lock_guard lock(stopLock_);
    stopping_ = true;
}

void Worker::Join() {
    // Called from the worker's own thread this does nothing, since a thread cannot join itself.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void Worker::Run() {
    try {
        Begin();
        while (!Stopping())
            DoWork();
    } catch (const std::exception& e) {
        Engine::Log::Exception(e.what(), "in a worker");
    } catch (...) {
        Engine::Log::Exception("unknown exception", "in a worker");
    }
    // Also reached when Begin() or DoWork() throws, so a watcher sees a failed worker as stopped
    // too.
    SetStopped();
}

void Worker::SetStopped() {
    {
        std::lock_guard lock(stopLock_);
        stopped_ = true;
    }
    // Called on the worker's thread and after the lock is released, so the handler can ask
    // Stopped() without a deadlock.
    if (OnStopped) OnStopped();
}

WorkerBehaviour& WorkerBehaviour::StartWorker(std::shared_ptr<Worker> worker,
                                              FinishedCallback finishedCallback) {
    Engine::GameObject& host = Engine::GameObject::Create("worker");
    WorkerBehaviour& behaviour = host.AddComponent<WorkerBehaviour>();
    behaviour.Run(std::move(worker), std::move(finishedCallback));
    return behaviour;
}

void WorkerBehaviour::Run(std::shared_ptr<Worker> newWorker, FinishedCallback callback) {
    worker = std::move(newWorker);
    finishedCallback = std::move(callback);
    if (worker) worker->StartWorker();
}

void WorkerBehaviour::Update() {
    if (!worker || !worker->Stopped()) return;
    // A failing callback is logged and the watch still ends: it must not fire again next frame.
    try {
        if (finishedCallback) finishedCallback(*worker);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e.what(), "in a worker's finished callback");
    } catch (...) {
        Engine::Log::Exception("unknown exception", "in a worker's finished callback");
    }
    worker.reset();
    Engine::Destroy(gameObject());
}

}  // namespace Hollowpine
