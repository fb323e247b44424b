// The scene's late step: where the interface fits its canvases and lays out within the frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

using namespace Engine;

namespace {

// Pins down where the late step falls within a frame and how its list of steps behaves when steps
// change it. Components and callbacks append words to a vector while frames run, and the tests
// compare the whole sequence. AddLateStep returns a token that RemoveLateStep takes.
class LateStepTest : public LinkwellTest::EngineTest {};

// Shared by the local component types and the late step callback, so the test using it clears it
// first.
std::vector<std::string> order;

class Phases : public Component {
public:
    void Update() override {
        order.push_back("update");
        // Started anew by each Update; the wait resumes after the late step of the same frame.
        StartRoutine(Waits());
    }
    Routine Waits() {
        co_await EndOfFrame{};
        order.push_back("end of frame");
    }
    void OnDestroy() override { order.push_back("destroy"); }
};

TEST_F(LateStepTest, RunsAfterUpdateAndRoutinesBeforeEndOfFrameWaitsAndDestruction) {
    order.clear();
    auto& phases = GameObject::Create("phases").AddComponent<Phases>();
    struct Later : Component {
        Routine Next() {
            co_await NextFrame{};
            order.push_back("routine");
        }
    };
    auto& later = GameObject::Create("later").AddComponent<Later>();
    later.StartRoutine(later.Next());
    int token = scene().AddLateStep([] { order.push_back("late step"); });
    // Requested before the frame, yet the object still gets its Update and its end-of-frame
    // routine; OnDestroy comes last.
    Destroy(phases);
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "routine", "late step", "end of frame",
                                               "destroy"}));
    order.clear();
    scene().RemoveLateStep(token);
    Frames(1);
    // Nothing is left to write: the step is removed, the Phases object destroyed and the other
    // routine finished.
    EXPECT_EQ(order, std::vector<std::string>{});
}

TEST_F(LateStepTest, AStepRemovedByAnEarlierOneDoesNotRun) {
    std::vector<std::string> ran;
    int second = 0;
    scene().AddLateStep([&] {
        ran.push_back("first");
        scene().RemoveLateStep(second);
    });
    second = scene().AddLateStep([&] { ran.push_back("second"); });
    // A step added during the late step runs from the next frame on.
    scene().AddLateStep([&] {
        ran.push_back("third");
        // The size is 2 only in the first frame, after "first" and "third"; in the second it is 4
        // here, so just one step is added.
        if (ran.size() == 2) scene().AddLateStep([&] { ran.push_back("added"); });
    });
    Frames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third", "first", "third", "added"}));
}

}  // namespace
