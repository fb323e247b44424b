/*
 * Checks how a component type keeps one registered instance in a slot. Creating a component
 * registers it if the slot is free; otherwise it logs a warning and leaves the newcomer working
 * but unregistered. Instance() reads the slot, falls back to a search of the scene and stores what
 * it finds, while Exists() looks at the slot alone. The slot is shared by all components of a
 * type, so these tests depend on the order in which objects are created and destroyed.
 */
#include "framework/SingletonComponent.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

using Engine::GameObject;
using LinkwellTest::LogCapture;

// Adds no creation code of its own, so it shows the registration inherited from the base.
class Manager : public Hollowpine::SingletonComponent<Manager> {};

// Records what its registration answered, and names itself for log lines.
class Reporter : public Hollowpine::SingletonComponent<Reporter> {
public:
    // Takes the place of the class name in log lines, as the warning text in RegistrationAnswers
    // shows.
    static constexpr const char* TypeName = "ReporterManager";
    bool registered = false;
    // Replaces the inherited creation hook, so it has to call SetInstance() itself to take the
    // slot at creation.
    void Awake() override { registered = SetInstance(); }
};

// Reads its own Instance() in its creation code before registering, as a manager used by
// another component's creation code before its own hook ran would be.
class Eager : public Hollowpine::SingletonComponent<Eager> {
public:
    Eager* seen = nullptr;
    bool registered = false;
    // The slot is still empty at the first line, so Instance() finds this very component by
    // searching the scene and stores it. SetInstance() then meets itself in the slot and still
    // answers true.
    void Awake() override {
        seen = Instance();
        registered = SetInstance();
    }
};

namespace inner {
// A template in a nested namespace, used to check that both the namespace and the template
// arguments are dropped from the name.
template <class U>
class Wrapped : public Hollowpine::SingletonComponent<Wrapped<U>> {};
}  // namespace inner

const std::string kNull =
    "[SingletonComponent] Returning null instance for component of type Manager.";
const std::string kAlready = "[SingletonComponent] Instance already set for type Manager";

class SingletonComponentTest : public LinkwellTest::EngineTest {};

TEST_F(SingletonComponentTest, FirstCreatedIsRegisteredSecondIsWarnedAndKept) {
    LogCapture log;
    auto& first = GameObject::Create("first").AddComponent<Manager>();
    auto& secondObject = GameObject::Create("second");
    auto& second = secondObject.AddComponent<Manager>();

    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(Manager::Instance(), &first);
    // The single entry comes from adding the second component; the two reads above log nothing.
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].message, kAlready);
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Warning);
    Frames(2);
    // The second one is neither destroyed nor disabled, just unregistered.
    EXPECT_EQ(secondObject.GetComponent<Manager>(), &second);
    EXPECT_TRUE(second.isActiveAndEnabled());
    EXPECT_EQ(Manager::Instance(), &first);
}

TEST_F(SingletonComponentTest, RegistrationAnswers) {
    auto& a = GameObject::Create("a").AddComponent<Reporter>();
    LogCapture log;
    auto& b = GameObject::Create("b").AddComponent<Reporter>();
    EXPECT_TRUE(a.registered);
    EXPECT_FALSE(b.registered);
    EXPECT_EQ(log.Count("[SingletonComponent] Instance already set for type ReporterManager"), 1);
    // Registering the holder again is fine; the other one is refused again.
    EXPECT_TRUE(a.SetInstance());
    EXPECT_FALSE(b.SetInstance());
    EXPECT_EQ(Reporter::Instance(), &a);
}

// A failed lookup is not remembered: two reads give two warnings, and each read searches again.
TEST_F(SingletonComponentTest, MissingInstanceWarnsOnEveryRead) {
    LogCapture log;
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.Count(kNull), 2);
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Warning);
}

TEST_F(SingletonComponentTest, UseBeforeRegistrationFindsItselfInTheScene) {
    LogCapture log;
    auto& eager = GameObject::Create("eager").AddComponent<Eager>();
    EXPECT_EQ(eager.seen, &eager);
    EXPECT_TRUE(eager.registered);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SingletonComponentTest, DestroyedInstanceEmptiesTheSlotAndExistsDoesNotSearch) {
    auto& firstObject = GameObject::Create("first");
    firstObject.AddComponent<Manager>();
    auto& second = GameObject::Create("second").AddComponent<Manager>();
    Engine::Destroy(firstObject);
    // Destruction is completed by running a frame; only then is the slot checked.
    Frames(1);

    // Capturing starts here so that the warning from adding the second component is not counted.
    LogCapture log;
    // `second` is in the scene, but Exists() only looks at the slot.
    EXPECT_FALSE(Manager::Exists());
    EXPECT_FALSE(Manager::Exists());
    EXPECT_TRUE(log.entries.empty());
    // The next lookup searches the scene and keeps what it found.
    EXPECT_EQ(Manager::Instance(), &second);
    EXPECT_TRUE(Manager::Exists());
    // True because the lookup stored this component, so it is registering itself again.
    EXPECT_TRUE(second.SetInstance());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SingletonComponentTest, SceneSearchSkipsInactiveComponents) {
    // Must come first. With a free slot the inactive component would register itself at creation,
    // and no search would be needed.
    auto& firstObject = GameObject::Create("first");
    firstObject.AddComponent<Manager>();
    auto& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    auto& parked = hidden.AddComponent<Manager>();  // refused: the slot is taken
    Engine::Destroy(firstObject);
    Frames(1);

    LogCapture log;
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(log.Count(kNull), 1);
    // Activation makes the same component eligible, so the next read finds it where the previous
    // one came back empty.
    hidden.SetActive(true);
    EXPECT_EQ(Manager::Instance(), &parked);
}

// Only the scene search cares about activity. The creation hook runs inside AddComponent even on
// an inactive object, so the slot is filled without a frame.
TEST_F(SingletonComponentTest, InactiveManagerRegistersThroughItsCreationHook) {
    auto& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    auto& m = hidden.AddComponent<Manager>();
    EXPECT_TRUE(Manager::Exists());
    EXPECT_EQ(Manager::Instance(), &m);
}

// Needs no engine fixture, since names come from the types alone. A TypeName constant wins over
// the name derived from the class.
TEST(SingletonTypeName, ReadableNamesWithoutNamespaces) {
    EXPECT_EQ(Manager::SingletonTypeName(), "Manager");
    EXPECT_EQ(Reporter::SingletonTypeName(), "ReporterManager");
    EXPECT_EQ(inner::Wrapped<Manager>::SingletonTypeName(), "Wrapped");
    EXPECT_EQ(Hollowpine::detail::ReadableTypeName(typeid(Engine::GameObject)), "GameObject");
}

}  // namespace
