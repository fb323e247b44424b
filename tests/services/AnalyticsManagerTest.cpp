// The analytics manager in a scene with the save manager: its section of the save file, and the
// two services it activates.

#include "services/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "AnalyticsTestSupport.h"
#include "EngineFixture.h"
#include "JsonLines.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "framework/SaveManager.h"
#include "platform/analytics/AnalyticsSdks.h"

namespace {

using Hollowpine::SaveManager;
using Hollowpine::Linkwell::AnalyticsManager;
using LinkwellTest::LinesOf;
using LinkwellTest::ReadJsonLines;
using Platform::Analytics::AnalyticsSdks;

// Runs the real AnalyticsManager beside a SaveManager and checks it from outside, through
// save.json and the event files of the services. A test builds the two components, then either
// saves and reads back the analytics_manager section, or runs frames around a pause and reads the
// services' lines. The services are started before the manager is built, and again after each
// reboot inside a test.
constexpr const char* kKey = "K7R2WQ9M4TZ8B3XN6P1D5HVJ0C8LYF2G";

class AnalyticsManagerTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        // The base goes first on the way up and last on the way down, because the services keep
        // their files under its data folder.
        EngineTest::SetUp();
        StartServices();
    }
    void TearDown() override {
        AnalyticsSdks::Shutdown();
        EngineTest::TearDown();
    }

    void StartServices() {
        Platform::Analytics::AnalyticsSdkOptions options;
        options.folder = data.str() + "/analytics";
        options.socialAppId = "318604257719342";
        AnalyticsSdks::Start(options);
    }

    AnalyticsManager& Build() {
        // The save manager is added first, so it exists when the analytics manager is created.
        Engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        return Engine::GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>(kKey);
    }

    void WriteSave(const std::string& text) { std::ofstream(data.path() / "save.json") << text; }
    // Saves through the singleton and parses the file again, so the text compared is what reached
    // the disk. A file that doesn't parse gives a marker that matches no expected section.
    std::string SavedSection() {
        SaveManager::Instance()->Save();
        auto save = Platform::JsonNode::Parse(LinkwellTest::ReadText(data.path() / "save.json"));
        return save ? (*save)["analytics_manager"].ToJson() : "<no save>";
    }
    std::vector<Platform::JsonNode> Lines(const std::string& service) {
        // Flushed first, so lines a service still holds are in its file before it is read.
        AnalyticsSdks::Current()->Flush();
        return ReadJsonLines(data.path() / "analytics" / (service + ".jsonl"));
    }
};

TEST_F(AnalyticsManagerTest, AFirstRunWritesTwoEmptyArrays) {
    AnalyticsManager& manager = Build();
    EXPECT_FALSE(manager.LoadSave());
    EXPECT_EQ(SavedSection(), R"({"incrementalLevelsStart":[],"incrementalLevelsEnd":[]})");
}

struct SaveCase {
    const char* what;
    const char* section;
    const char* written;
};

TEST_F(AnalyticsManagerTest, TheSectionComesBackAsItWasWritten) {
    // The first case lists b before a: the order in the file has to survive, so a sorted set would
    // fail.
    const std::vector<SaveCase> cases = {
        {"both sets", R"({"incrementalLevelsStart":["b","a"],"incrementalLevelsEnd":["c"]})",
         R"({"incrementalLevelsStart":["b","a"],"incrementalLevelsEnd":["c"]})"},
        {"duplicates collapse",
         R"({"incrementalLevelsStart":["a","a","b"],"incrementalLevelsEnd":[]})",
         R"({"incrementalLevelsStart":["a","b"],"incrementalLevelsEnd":[]})"},
        {"a missing member", R"({"incrementalLevelsEnd":["x"]})",
         R"({"incrementalLevelsStart":[],"incrementalLevelsEnd":["x"]})"},
        {"not arrays", R"({"incrementalLevelsStart":7,"incrementalLevelsEnd":"x"})",
         R"({"incrementalLevelsStart":[],"incrementalLevelsEnd":[]})"},
    };
    // Each case boots anew and writes the file before Build, so it is there when the manager
    // loads. The missing-member case puts {"analytics_manager":{"incrementalLevelsEnd":["x"]}} on
    // disk and gets back both arrays, the first one empty.
    for (const SaveCase& c : cases) {
        Boot();
        StartServices();
        WriteSave(std::string(R"({"analytics_manager":)") + c.section + "}");
        Build();
        EXPECT_EQ(SavedSection(), c.written) << c.what;
        // And once more through a restart: what was written reads back the same.
        Boot();
        StartServices();
        Build();
        EXPECT_EQ(SavedSection(), c.written) << c.what << ", after a restart";
    }
}

TEST_F(AnalyticsManagerTest, ItActivatesTheSocialServiceAndConnectsAttributionAtStartAndOnResume) {
    Build();
    Frames(1);
    headless->Pause();
    Frames(1);
    // The one line comes from the start; the pause and the frame after it must add none.
    EXPECT_EQ(LinesOf(Lines("social_events"), "activate_app").size(), 1u) << "nothing on pause";
    headless->Resume();
    Frames(1);
    auto social = Lines("social_events");
    EXPECT_EQ(LinesOf(social, "init").size(), 1u) << "initialised once";
    EXPECT_EQ(LinesOf(social, "activate_app").size(), 2u);
    auto connects = LinesOf(Lines("attribution"), "connect");
    // Both connections must exist before they are indexed: the one at start is marked first, the
    // one on resume is not.
    ASSERT_EQ(connects.size(), 2u);
    EXPECT_TRUE(connects[0]["first"].AsBool());
    EXPECT_FALSE(connects[1]["first"].AsBool());
}

}  // namespace
