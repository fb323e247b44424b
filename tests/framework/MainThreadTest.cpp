// The routine runner, the main-thread queue and background workers.
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "framework/InvokeOnMainThread.h"
#include "framework/RoutineStarter.h"
#include "framework/Worker.h"

namespace {

using Engine::GameObject;
using Hollowpine::InvokeOnMainThread;
using Hollowpine::RoutineStarter;
using Hollowpine::Worker;
using Hollowpine::WorkerBehaviour;
using LinkwellTest::LogCapture;

class MainThreadTest : public LinkwellTest::EngineTest {};

// ---- RoutineStarter ----

Engine::Routine CountFrames(int frames, std::vector<int>& seen) {
    // The list is held by reference and must outlive the routine. With 3 frames, 0 is recorded on
    // start, 1 and 2 in the next two frames, and -1 in the third, when the loop ends.
    for (int i = 0; i < frames; ++i) {
        seen.push_back(i);
        co_await Engine::NextFrame{};
    }
    seen.push_back(-1);
}

TEST_F(MainThreadTest, RoutineRunsOnItsOwnHostWhichRemovesItself) {
    std::vector<int> seen;
    RoutineStarter::Start(CountFrames(3, seen));
    GameObject* host = scene().Find("routine");
    ASSERT_NE(host, nullptr);
    EXPECT_NE(host->GetComponent<RoutineStarter>(), nullptr);
    // The host is destroyed during the test, so its end is watched through a weak reference; the
    // raw pointer would dangle.
    Engine::WeakRef<GameObject> weakHost(host);
    // The routine runs up to its first wait inside Start, before any frame has passed.
    EXPECT_EQ(seen, (std::vector<int>{0}));

    Frames(2);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(weakHost);
    Frames(1);  // the routine ends in this frame; its host goes at the frame's end
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, -1}));
    EXPECT_FALSE(weakHost);
    EXPECT_EQ(scene().Find("routine"), nullptr);
}

TEST_F(MainThreadTest, EachStartedRoutineHasItsOwnHost) {
    std::vector<int> a, b;
    RoutineStarter::Start(CountFrames(1, a));
    // This routine ends in the fifth frame and the other in the first, so the root count drops
    // from 2 to 1 and then to 0, showing that neither host waits for the other.
    RoutineStarter::Start(CountFrames(5, b));
    EXPECT_EQ(scene().rootCount(), 2);
    Frames(1);
    EXPECT_EQ(scene().rootCount(), 1);
    Frames(5);
    EXPECT_EQ(scene().rootCount(), 0);
    EXPECT_EQ(b.back(), -1);
}

// ---- InvokeOnMainThread ----

TEST_F(MainThreadTest, QueuedActionsFromSeveralThreadsRunNextFrameInOrderWithTheirArguments) {
    InvokeOnMainThread::CreateInstance();
    InvokeOnMainThread::CreateInstance();  // no second host
    ASSERT_NE(scene().Find("InvokeOnMainThread"), nullptr);
    EXPECT_EQ(scene().rootCount(), 1);

    // The actions compare against this id to prove that they do not run on the thread that queued
    // them.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> ran;
    bool allOnMain = true;
    // Without this lock two producers could record their labels in one order and queue them in the
    // other, and the final comparison would fail now and then.
    std::mutex orderMutex;
    std::vector<std::string> queuedOrder;  // the order in which the queue received them

    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t) {
        // The index is captured by value because the loop moves on while the thread runs. The rest
        // can be captured by reference, since the threads are joined before those variables go
        // away.
        producers.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                std::string label = std::to_string(t) + ":" + std::to_string(i);
                std::lock_guard lock(orderMutex);  // record and queue as one step
                queuedOrder.push_back(label);
                InvokeOnMainThread::Action(
                    [&](std::any arg) {
                        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                        // The cast must name the exact type stored in the argument, here
                        // std::string; any other type would make it throw. The list needs no lock
                        // because the actions run in Frames, after the producers have been joined.
                        ran.push_back(std::any_cast<std::string>(arg));
                    },
                    std::any(label));
            }
        });
    }
    for (auto& p : producers)
        p.join();
    EXPECT_TRUE(ran.empty());
    // Four threads with 25 actions each make 100, and none has run yet, since only a frame drains
    // the queue.
    EXPECT_EQ(InvokeOnMainThread::Instance()->QueuedCount(), 100u);

    Frames(1);
    EXPECT_EQ(ran, queuedOrder);
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(InvokeOnMainThread::Instance()->QueuedCount(), 0u);
    // A second frame must add nothing, which shows that actions leave the queue once they have
    // run.
    Frames(1);
    EXPECT_EQ(ran.size(), 100u);
}

// The queue starts with two actions. The first records 1 and adds a third behind the second, so
// the order is 1, 2, 3 within one frame. Action must therefore be callable while another action is
// running.
TEST_F(MainThreadTest, ActionQueuedDuringTheDrainRunsInTheSameDrain) {
    InvokeOnMainThread::CreateInstance();
    std::vector<int> ran;
    InvokeOnMainThread::Action([&](std::any) {
        ran.push_back(1);
        InvokeOnMainThread::Action([&](std::any arg) { ran.push_back(std::any_cast<int>(arg)); },
                                   3);
    });
    InvokeOnMainThread::Action([&](std::any) { ran.push_back(2); });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadTest, ThrowingActionIsLoggedDroppedAndLaterActionsStillRun) {
    InvokeOnMainThread::CreateInstance();
    std::vector<int> ran;
    InvokeOnMainThread::Action([&](std::any) { ran.push_back(1); });
    InvokeOnMainThread::Action([](std::any) { throw std::runtime_error("bad response"); });
    InvokeOnMainThread::Action([&](std::any) { ran.push_back(3); });
    LogCapture log;
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    // Stops the test if nothing was logged, because the next line reads the first entry.
    ASSERT_EQ(log.Count("bad response"), 1);
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Exception);
    // The next frame shows that the failed action was dropped and not tried again.
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(log.Count("bad response"), 1);
}

// Without an instance the action is discarded with an error. It is not kept for later, and no host
// is created on its behalf.
TEST_F(MainThreadTest, ActionBeforeCreateInstanceIsAnErrorAndNothingIsCreated) {
    LogCapture log;
    bool ran = false;
    InvokeOnMainThread::Action([&](std::any) { ran = true; });
    Frames(1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(InvokeOnMainThread::Instance(), nullptr);
    EXPECT_EQ(scene().rootCount(), 0);
    EXPECT_EQ(log.CountContaining("[InvokeOnMainThread] Action called before CreateInstance"), 1);
}

// ---- Worker ----

// Counts up to `target`, reporting progress, then stops itself.
class CountingWorker : public Worker {
public:
    explicit CountingWorker(int target) : target_(target) {}
    // This field and the thread id are plain values written by the worker's thread, so the tests
    // read them only after Join.
    int began = 0;
    std::atomic<int> count{0};
    std::thread::id thread;

protected:
    void Begin() override {
        ++began;
        thread = std::this_thread::get_id();
    }
    void DoWork() override {
        int n = ++count;
        // With a target of 50 the progress climbs from 1/50 = 0.02 to 50/50 = 1 and reaches 1 in
        // the very step that stops the worker.
        SetProgress(static_cast<float>(n) / static_cast<float>(target_));
        if (n == target_) Stop();
    }

private:
    // Must be at least 1: the count is compared after it has been raised, so it would never equal
    // 0 and the worker would not stop.
    int target_;
};

// Works until told to stop from outside.
class EndlessWorker : public Worker {
public:
    // Atomic because the test polls it while the worker is still running.
    std::atomic<int> calls{0};

protected:
    void Begin() override {}
    void DoWork() override {
        ++calls;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
};

class ThrowingWorker : public Worker {
protected:
    void Begin() override {}
    void DoWork() override { throw std::runtime_error("disk full"); }
};

TEST_F(MainThreadTest, WorkerThatStopsItselfReportsOnItsThreadThenOnTheMainThread) {
    auto worker = std::make_shared<CountingWorker>(50);
    std::atomic<bool> stoppedCallback{false};
    std::thread::id stoppedOn;
    // Set before the worker starts, as so short a job could be over before a later assignment took
    // effect.
    worker->OnStopped = [&] {
        stoppedOn = std::this_thread::get_id();
        stoppedCallback = true;
    };
    int finished = 0;
    Worker* finishedWith = nullptr;
    std::thread::id finishedOn;
    WorkerBehaviour& behaviour = WorkerBehaviour::StartWorker(worker, [&](Worker& w) {
        ++finished;
        finishedWith = &w;
        finishedOn = std::this_thread::get_id();
    });
    Engine::WeakRef<GameObject> host(behaviour.gameObject());
    EXPECT_EQ(behaviour.gameObject().name(), "worker");

    // Once Join returns, OnStopped has run on the worker's thread, so the plain variables it wrote
    // can be read here.
    worker->Join();
    EXPECT_TRUE(worker->Stopped());
    // Stopping stays true after the worker has stopped.
    EXPECT_TRUE(worker->Stopping());
    EXPECT_TRUE(stoppedCallback);
    EXPECT_EQ(stoppedOn, worker->thread);
    EXPECT_NE(worker->thread, std::this_thread::get_id());
    EXPECT_EQ(worker->began, 1);
    EXPECT_EQ(worker->count, 50);
    EXPECT_FLOAT_EQ(worker->Progress(), 1.0f);
    EXPECT_EQ(finished, 0);  // only the main thread's frame reports it

    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(finishedWith, worker.get());
    EXPECT_EQ(finishedOn, std::this_thread::get_id());
    EXPECT_FALSE(host);  // the watcher removed itself at the end of the frame
    // Further frames must not report the same worker again.
    Frames(2);
    EXPECT_EQ(finished, 1);
}

TEST_F(MainThreadTest, WorkerStoppedFromOutsideFinishesItsCurrentStep) {
    auto worker = std::make_shared<EndlessWorker>();
    int finished = 0;
    WorkerBehaviour::StartWorker(worker, [&](Worker&) { ++finished; });
    // Waits until the loop is known to be running, so the next frame really does look at a busy
    // worker.
    while (worker->calls < 3)
        std::this_thread::yield();
    Frames(1);
    EXPECT_FALSE(worker->Stopped());
    EXPECT_EQ(finished, 0);

    // Stop only asks. The step in progress still completes, and Join waits for that.
    worker->Stop();
    worker->Join();
    // Taken after Join, so an unchanged number later shows that no step ran once the worker had
    // stopped.
    const int calls = worker->calls;
    EXPECT_TRUE(worker->Stopped());
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(worker->calls, calls);
}

TEST_F(MainThreadTest, FailingWorkerIsLoggedAndStillReportsStopped) {
    LogCapture log;
    auto worker = std::make_shared<ThrowingWorker>();
    bool onStopped = false;
    worker->OnStopped = [&] { onStopped = true; };
    int finished = 0;
    WorkerBehaviour::StartWorker(worker, [&](Worker&) { ++finished; });
    // The exception ends the thread's work but does not escape it: by now it is in the log and
    // OnStopped has been called. The finish callback still waits for a frame.
    worker->Join();
    EXPECT_TRUE(worker->Stopped());
    EXPECT_TRUE(onStopped);
    EXPECT_EQ(log.Count("disk full"), 1);
    Frames(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(MainThreadTest, WorkerReleasedByEveryoneLivesUntilItsThreadEnds) {
    // The watcher is destroyed with its object before the worker stops: the worker is then
    // owned by its thread only and must still finish safely.
    auto worker = std::make_shared<EndlessWorker>();
    std::weak_ptr<EndlessWorker> weak = worker;
    WorkerBehaviour& behaviour = WorkerBehaviour::StartWorker(worker, nullptr);
    Engine::Destroy(behaviour.gameObject());
    Frames(1);
    worker->Stop();
    worker.reset();
    // With the last pointer given up there is nothing left to join, so the test polls the weak
    // pointer, sleeping a millisecond each time and giving up after 2000 tries.
    for (int i = 0; i < 2000 && !weak.expired(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(weak.expired());
}

TEST_F(MainThreadTest, ExistingBehaviourRunsAWorker) {
    auto& behaviour = GameObject::Create("watcher").AddComponent<WorkerBehaviour>();
    auto worker = std::make_shared<CountingWorker>(3);
    int finished = 0;
    behaviour.Run(worker, [&](Worker&) { ++finished; });
    EXPECT_EQ(behaviour.worker, worker);
    // The test made this object itself, yet the behaviour still removes it, name and all, once the
    // worker has been reported.
    Engine::WeakRef<WorkerBehaviour> weak(behaviour);
    worker->Join();
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(weak);
    EXPECT_EQ(scene().Find("watcher"), nullptr);
}

}  // namespace
