/*
 * Checks when the engine calls a component's callbacks and when created, moved, disabled or
 * destroyed objects take effect. Recorder components append their tag and the callback's name to
 * one shared journal, and the tests compare that journal after running a set number of frames.
 * Creation, activation and reparenting act at once, while Start, Update and the removal of
 * destroyed objects happen only inside Frames. The journal is global, so the fixture clears it
 * before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

using namespace Engine;

namespace {

// Filled in call order across all Recorders; tests also clear it midway to look at one stretch
// alone.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    // The tag tells several Recorders apart in the journal.
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    void Awake() override { journal.push_back(tag_ + ".Awake"); }
    void OnEnable() override { journal.push_back(tag_ + ".OnEnable"); }
    void Start() override { journal.push_back(tag_ + ".Start"); }
    void Update() override { journal.push_back(tag_ + ".Update"); }
    void OnDisable() override { journal.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag_ + ".OnDestroy"); }
    void OnApplicationPause(bool p) override {
        // The argument is kept as a digit, so pausing a gives a.Pause1 and resuming it gives
        // a.Pause0.
        journal.push_back(tag_ + ".Pause" + (p ? "1" : "0"));
    }
    void OnApplicationFocus(bool f) override {
        journal.push_back(tag_ + ".Focus" + (f ? "1" : "0"));
    }

private:
    std::string tag_;
};

class LifecycleTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base set-up, which drops whatever the previous test left behind.
        journal.clear();
    }
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, CallbacksRunInOrderAndStartPrecedesFirstUpdate) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Recorder>("a");
    // Awake and OnEnable have already run inside AddComponent, before any frame.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    Frames(2);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            journal.push_back("spawner.Update");
            if (!done) {
                done = true;
                // Created in the middle of the update pass: Awake and OnEnable run on the spot,
                // but the newcomer gets no Start or Update in this frame.
                GameObject::Create("late").AddComponent<Recorder>("late");
            }
        }
    };
    GameObject::Create("s").AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"spawner.Update", "late.Awake", "late.OnEnable"}));
    journal.clear();
    Frames(1);
    // The waiting Start comes ahead of the whole update pass, even before the Update of the older
    // spawner.
    EXPECT_EQ(journal, (Journal{"late.Start", "spawner.Update", "late.Update"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
    auto& go = GameObject::Create("doomed");
    auto& r = go.AddComponent<Recorder>("d");
    // Weak references let the test ask whether the objects are gone without touching freed memory.
    WeakRef<GameObject> weakObject(go);
    WeakRef<Recorder> weakRecorder(r);
    struct Killer : Component {
        WeakRef<GameObject> target;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            // The target is empty until the test assigns it and again once the object has been
            // destroyed; dereferencing it then would be invalid.
            if (!target) return;
            Engine::Destroy(*target);
            sawAliveAfterDestroy = static_cast<bool>(target);
        }
    };
    auto& killer = GameObject::Create("killer").AddComponent<Killer>();
    killer.target = weakObject;
    Frames(1);
    EXPECT_TRUE(killer.sawAliveAfterDestroy) << "still alive for the rest of the frame";
    EXPECT_FALSE(weakObject) << "gone once the frame ended";
    EXPECT_FALSE(weakRecorder);
    // Disabling comes just before destroying, so these are the last two entries, read from the
    // back.
    EXPECT_EQ(journal.back(), "d.OnDestroy");
    EXPECT_EQ(journal[journal.size() - 2], "d.OnDisable");
    EXPECT_EQ(scene().Find("doomed"), nullptr);
}

TEST_F(LifecycleTest, UpdatesKeepCreationOrderAcrossDestroysInManyFrames) {
    std::vector<GameObject*> objects;
    // The position in this list is the creation order: 0 is a, 4 is e. Destroyed objects leave
    // dangling pointers here, so only entries still alive may be used.
    for (const char* tag : {"a", "b", "c", "d", "e", "f"}) {
        objects.push_back(&GameObject::Create(tag));
        objects.back()->AddComponent<Recorder>(tag);
    }
    Frames(1);
    // Clears the journal, runs one frame and keeps only the tags of the Update entries. The suffix
    // .Update has 7 characters, so a.Update with its 8 gives a, and the Start entry of the new g
    // is dropped.
    auto updatesOfOneFrame = [&] {
        journal.clear();
        Frames(1);
        Journal updates;
        for (const std::string& entry : journal)
            if (entry.size() > 7 && entry.compare(entry.size() - 7, 7, ".Update") == 0)
                updates.push_back(entry.substr(0, entry.size() - 7));
        return updates;
    };
    Destroy(*objects[1]);
    Destroy(*objects[3]);
    // Lets b and d really go before g is added, so g has to join behind f and not in a freed
    // place.
    Frames(1);
    GameObject::Create("g").AddComponent<Recorder>("g");
    EXPECT_EQ(updatesOfOneFrame(), (Journal{"a", "c", "e", "f", "g"}));
    // Destroyed after the registry closed its gaps: still the right ones go.
    Destroy(*objects[4]);
    Destroy(*objects[0]);
    Frames(1);
    EXPECT_EQ(updatesOfOneFrame(), (Journal{"c", "f", "g"}));
    EXPECT_EQ(scene().componentCount(), 3u);
    // With a and b gone, the search finds the Recorder of c, which is objects[2].
    EXPECT_EQ(FindObjectOfType<Recorder>(), objects[2]->GetComponent<Recorder>());
}

TEST_F(LifecycleTest, ParentAndChildDestroyedInOneFrameInEitherOrder) {
    for (bool childFirst : {true, false}) {
        SCOPED_TRACE(childFirst ? "child first" : "parent first");
        journal.clear();
        auto& keep = GameObject::Create("keep");
        auto& parent = GameObject::Create("parent", &keep);
        parent.AddComponent<Recorder>("p");
        auto& child = GameObject::Create("child", &parent);
        child.AddComponent<Recorder>("c");
        auto& sibling = GameObject::Create("sibling", &keep);
        // Destroying the parent already takes the child along, so the child is asked for twice.
        // Both orders must still give one OnDestroy per component.
        if (childFirst) Destroy(child);
        Destroy(parent);
        if (!childFirst) Destroy(child);
        Frames(1);
        EXPECT_EQ(keep.childCount(), 1);
        // The sibling was the second child; finding it at index 0 shows that the destroyed
        // parent's place was closed.
        EXPECT_EQ(&keep.GetChild(0), &sibling);
        int destroyed = 0;
        for (const std::string& entry : journal)
            destroyed += entry == "p.OnDestroy" || entry == "c.OnDestroy";
        EXPECT_EQ(destroyed, 2) << "each once";
        // Takes the sibling along, so the next round does not start with objects left from this
        // one.
        Destroy(keep);
        Frames(1);
    }
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto& go = GameObject::Create("keeper");
    auto& r = go.AddComponent<Recorder>("k");
    // Passing the component and not its object removes only the component, again at the end of the
    // frame.
    Destroy(r);
    EXPECT_NE(go.GetComponent<Recorder>(), nullptr) << "until the end of the frame";
    Frames(1);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene().Find("keeper"), &go);
}

TEST_F(LifecycleTest, InactiveParentMakesSubtreeInactive) {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent);
    child.AddComponent<Recorder>("c");
    parent.SetActive(false);
    // activeSelf is the object's own switch and stays on; activeInHierarchy also depends on the
    // parents.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(journal.back(), "c.OnDisable");
    Frames(1);
    EXPECT_EQ(journal.back(), "c.OnDisable") << "no Start or Update while inactive";
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr) << "scene search sees active components only";
    // The argument true makes the search include inactive objects; without it the same search
    // finds nothing.
    EXPECT_NE(parent.GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(parent.GetComponentInChildren<Recorder>(), nullptr);
    parent.SetActive(true);
    Frames(1);
    // Start was held back while the parent was off and runs after the second OnEnable. Awake is
    // not repeated.
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start",
                                "c.Update"}));
    EXPECT_NE(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsLocalPlacementAndUpdatesActivity) {
    auto& inactive = GameObject::Create("inactive");
    inactive.SetActive(false);
    auto& item = GameObject::Create("item");
    item.rectTransform().anchoredPosition = {12, 34};
    item.AddComponent<Recorder>("i");
    // Moving under an inactive parent disables the component at once, without a frame, and leaves
    // the anchored position as it was.
    item.SetParent(&inactive);
    EXPECT_EQ(item.rectTransform().anchoredPosition, (Vector2{12, 34}));
    EXPECT_EQ(item.parent(), &inactive);
    EXPECT_EQ(inactive.childCount(), 1);
    EXPECT_FALSE(item.activeInHierarchy());
    EXPECT_EQ(journal.back(), "i.OnDisable");
    // A null parent takes the item out of the inactive subtree, which enables it again at once.
    item.SetParent(nullptr);
    EXPECT_EQ(journal.back(), "i.OnEnable");
    EXPECT_EQ(inactive.childCount(), 0);
}

TEST_F(LifecycleTest, PauseAndFocusReachEveryComponentAndQuitDestroysAll) {
    GameObject::Create("a").AddComponent<Recorder>("a");
    auto& hidden = GameObject::Create("b");
    hidden.AddComponent<Recorder>("b");
    // Disabled before the journal is cleared, so its OnDisable is not part of the expected list.
    hidden.SetActive(false);
    journal.clear();
    headless->Pause();
    headless->SetFocus(false);
    Frames(1);
    headless->Resume();
    headless->RequestQuit();
    Frames(1);
    EXPECT_FALSE(runtime->running());
    // Pause and focus changes reach the inactive b too, but Start and Update do not. An update
    // still runs in the paused frame. The quit takes effect after the updates of its frame, and b
    // gets no second OnDisable because it was already disabled.
    Journal expected{"a.Pause1", "b.Pause1",    "a.Focus0",    "b.Focus0",
                     "a.Start",  "a.Update",    "a.Pause0",    "b.Pause0",
                     "a.Update", "a.OnDisable", "a.OnDestroy", "b.OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, GetComponentsFindsEveryMatchingComponent) {
    auto& go = GameObject::Create("multi");
    go.AddComponent<Recorder>("x");
    go.AddComponent<Recorder>("y");
    auto& child = GameObject::Create("child", &go);
    child.AddComponent<Recorder>("z");
    EXPECT_EQ(go.GetComponents<Recorder>().size(), 2u);
    // The search includes the starting object: two on go and one on the child make three.
    EXPECT_EQ(go.GetComponentsInChildren<Recorder>().size(), 3u);
    // The search upwards also begins at the object itself, so it finds z before x or y of the
    // parent.
    EXPECT_EQ(child.GetComponentInParent<Recorder>(), child.GetComponent<Recorder>());
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOtherComponentsStillRun) {
    struct Faulty : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LinkwellTest::LogCapture log;
    // Created first, so its exception comes before the Recorder's update in the same pass and
    // would stop it if it escaped.
    GameObject::Create("faulty").AddComponent<Faulty>();
    GameObject::Create("fine").AddComponent<Recorder>("f");
    Frames(1);
    EXPECT_EQ(log.Count("boom"), 1);
    EXPECT_EQ(journal.back(), "f.Update");
}

}  // namespace
