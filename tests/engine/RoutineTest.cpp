/*
 * Checks how coroutine routines started on a component are resumed, stopped and ended. The fixture
 * boots the engine with a fixed step of 0.1 s and makes one host component, so waiting times turn
 * into exact frame numbers. StartRoutine runs the body at once up to its first wait, and later
 * parts run inside Frames. The routines write into lists passed by reference, so those lists must
 * outlive every frame in which a routine can still resume.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

using namespace Engine;

namespace {

// Adds nothing of its own; it is there because routines are started on a component and end with
// it.
class Host : public Component {};

class RoutineTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        Engine::HeadlessOptions o;
        o.frameStep = 0.1;
        // Boots with its own options in place of the base set-up, whose frame step would not be
        // fixed here.
        Boot(o);
        host = &GameObject::Create("host").AddComponent<Host>();
    }
    Host* host = nullptr;
};

// Makes one entry before each of its n waits and one after the last, so a full run leaves n + 1
// entries.
Routine CountFrames(std::vector<long long>& frames, int n) {
    for (int i = 0; i < n; ++i) {
        frames.push_back(Time::frameCount());
        co_await NextFrame{};
    }
    frames.push_back(Time::frameCount());
}

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenOncePerFrame) {
    std::vector<long long> frames;
    host->StartRoutine(CountFrames(frames, 3));
    // Recorded inside StartRoutine, while the frame count is still 0.
    EXPECT_EQ(frames, (std::vector<long long>{0}));
    Frames(3);
    EXPECT_EQ(frames, (std::vector<long long>{0, 1, 2, 3}));
}

Routine WaitThenMark(float seconds, std::vector<long long>& frames) {
    co_await WaitForSeconds{seconds};
    frames.push_back(Time::frameCount());
}

TEST_F(RoutineTest, TimedWaitResumesAtFirstFrameAtOrPastTheTarget) {
    // Step 0.1 s, started at time 0: a wait of s resumes in frame ceil(s / 0.1), at least 1.
    struct Case {
        float seconds;
        long long frame;
    };
    // For example 0.25 s is two and a half steps, so it ends in frame 3. Waits of 0.3 s and 1.0 s
    // end right on a frame, so rounding in the summed steps must not push them to 4 or 11. A wait
    // of zero still gives up one frame.
    for (Case c : {Case{0.0f, 1}, Case{0.05f, 1}, Case{0.1f, 1}, Case{0.25f, 3}, Case{0.3f, 3},
                   Case{1.0f, 10}}) {
        // Boots again for each case, so that time and frame count start from 0 and host points to
        // a new component.
        SetUp();
        std::vector<long long> frames;
        host->StartRoutine(WaitThenMark(c.seconds, frames));
        Frames(12);
        ASSERT_EQ(frames.size(), 1u) << c.seconds;
        EXPECT_EQ(frames[0], c.frame) << "wait of " << c.seconds << " s";
    }
}

TEST_F(RoutineTest, TimedWaitFollowsTimeScale) {
    // At half speed a frame of 0.1 s adds only 0.05 s of scaled time, so 0.2 s takes four frames.
    Time::SetTimeScale(0.5f);
    std::vector<long long> frames;
    host->StartRoutine(WaitThenMark(0.2f, frames));
    Frames(5);
    EXPECT_EQ(frames, (std::vector<long long>{4}));
    // The scale is set through a static call and not through the fixture, so it is put back here.
    Time::SetTimeScale(1.0f);
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner start");
    co_await NextFrame{};
    log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log, bool& flag) {
    log.push_back("outer start");
    // Inner starts at once within the same call, and Outer goes on in the very frame in which
    // Inner ends.
    co_await Inner(log);
    log.push_back("outer after inner");
    // Captures the flag by reference, so a change made by the test between frames is seen at the
    // next check.
    co_await WaitUntil{[&flag] { return flag; }};
    log.push_back("outer after condition");
    co_await EndOfFrame{};
    log.push_back("outer at end of frame");
}

TEST_F(RoutineTest, NestedRoutineConditionAndEndOfFrame) {
    std::vector<std::string> log;
    bool flag = false;
    auto handle = host->StartRoutine(Outer(log, flag));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    Frames(1);
    EXPECT_EQ(log.back(), "outer after inner");
    // With the flag still false, further frames must not move the routine on.
    Frames(3);
    EXPECT_EQ(log.back(), "outer after inner");
    flag = true;
    Frames(1);
    EXPECT_EQ(log.back(), "outer at end of frame") << "condition, then the same frame's end";
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StopOneStopAllAndDieWithTheComponent) {
    std::vector<long long> a, b, c;
    auto ha = host->StartRoutine(CountFrames(a, 100));
    host->StartRoutine(CountFrames(b, 100));
    Frames(2);
    host->StopRoutine(ha);
    Frames(2);
    // One entry from the start and one for each of two frames make 3; the other routine ran
    // through four frames and has 5.
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(b.size(), 5u);
    host->StopAllRoutines();
    Frames(1);
    EXPECT_EQ(b.size(), 5u);

    host->StartRoutine(CountFrames(c, 100));
    Destroy(host->gameObject());
    Frames(3);
    // Here the two entries are the one made at the start and the one from the frame of the
    // destroy.
    EXPECT_EQ(c.size(), 2u) << "ran in the frame of the destroy, then stopped with it";
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    std::vector<long long> frames;
    host->StartRoutine(CountFrames(frames, 100));
    // Switching off ends the routine and switching on does not revive it, so only the entry from
    // the start remains.
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(frames.size(), 1u);
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    LinkwellTest::LogCapture log;
    auto h = host->StartRoutine(Throws());
    // The first frame resumes the routine and hits the exception; the second shows that it is not
    // run or logged again.
    Frames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log.Count("routine failed"), 1);
}

TEST_F(RoutineTest, FramePhasesRunInTheDocumentedOrder) {
    // Static because the local classes below cannot use ordinary local variables of the test. It
    // keeps its content between runs, hence the clear.
    static std::vector<std::string> order;
    order.clear();
    struct Probe : Component {
        void Update() override { order.push_back("update"); }
    };
    auto& probe = GameObject::Create("probe").AddComponent<Probe>();
    // Captures nothing, since captures live in the lambda object and not in the coroutine's own
    // state. The loop has no end of its own.
    auto routine = [](Probe& p) -> Routine {
        (void)p;
        for (;;) {
            co_await NextFrame{};
            order.push_back("routine");
            co_await EndOfFrame{};
            order.push_back("end of frame");
        }
    };
    // Runs only up to the first wait, so nothing is recorded before the frame.
    probe.StartRoutine(routine(probe));
    struct Doomed : Component {
        void OnDestroy() override { order.push_back("destroy"); }
    };
    auto& doomed = GameObject::Create("doomed").AddComponent<Doomed>();
    Destroy(doomed.gameObject());
    // Called after the end-of-frame destroys, so what it draws no longer contains destroyed
    // objects.
    runtime->afterFrame = [] { order.push_back("render"); };
    Frames(1);
    EXPECT_EQ(order,
              (std::vector<std::string>{"update", "routine", "end of frame", "destroy", "render"}));
}

}  // namespace
