#pragma once
// Background work on a thread of its own, watched from the main thread.
//
//   class Unpacker : public Hollowpine::Worker {
//       void Begin() override { ... }              // once, on the worker's thread
//       void DoWork() override { ...; SetProgress(done / total); if (done == total) Stop(); }
//   };
//   WorkerBehaviour::StartWorker(std::make_shared<Unpacker>(), [](Worker& w) { ... });
//
// Run(), on the worker's thread: Begin() once, then DoWork() again and again for as long as
// Stopping() reads false, then SetStopped(), which sets Stopped() and, after releasing the lock,
// calls OnStopped on the worker's thread. The WorkerBehaviour sees Stopped() in a later frame and
// calls its finished callback on the main thread.
//
// A Begin() or DoWork() that throws: the exception is logged (kind Exception, "in a worker") and
// the worker ends at once as if it had been stopped: Stopped() becomes true and OnStopped and the
// finished callback run as for a normal end.
//
// Lifetime: when the worker is owned by a std::shared_ptr (as WorkerBehaviour holds it), its
// thread keeps it alive until Run() returns (so when every other owner has let go by then, the
// worker is destroyed on its own thread). A worker owned otherwise must outlive its thread;
// its destructor asks it to stop and waits for the thread.

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Component.h"

namespace Hollowpine {

class Worker : public std::enable_shared_from_this<Worker> {
public:
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    virtual ~Worker();

    /// Called on the worker's thread after it has stopped, with no lock held.
    std::function<void()> OnStopped;

    bool Stopping() const;
    bool Stopped() const;
    float Progress() const;
    void SetProgress(float progress);

    /// Starts a new thread whose body is Run(). A worker runs once: a second call while its
    /// thread exists does nothing.
    virtual void StartWorker();
    /// Asks the worker to stop (any thread); the DoWork() call in progress finishes first.
    void Stop();
    /// Waits for the worker's thread to end (not from the worker's own thread).
    void Join();

    /// The thread's body: Begin(), DoWork() while not stopping, SetStopped().
    void Run();

protected:
    virtual void DoWork() = 0;
    virtual void Begin() = 0;
    virtual void SetStopped();

private:
    mutable std::mutex stopLock_;
    mutable std::mutex progressLock_;
    bool stopping_ = false;
    bool stopped_ = false;
    float progress_ = 0.0f;
    std::thread thread_;
};

/// Watches one worker from the main thread and calls back when it has stopped.
class WorkerBehaviour : public Engine::Component {
public:
    using FinishedCallback = std::function<void(Worker&)>;

    std::shared_ptr<Worker> worker;
    FinishedCallback finishedCallback;

    /// Creates a root object "worker" with a WorkerBehaviour, stores both arguments in it and
    /// starts the worker.
    static WorkerBehaviour& StartWorker(std::shared_ptr<Worker> worker,
                                        FinishedCallback finishedCallback);
    /// The same on this WorkerBehaviour.
    void Run(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback);

    /// Once the worker reads Stopped: calls finishedCallback with it, forgets it and destroys its
    /// own scene object.
    void Update() override;
};

}  // namespace Hollowpine
