// Keys and application ids come from the settings file and never show in the log or in the event
// files: only their fingerprints do, also when a service refuses them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "EngineFixture.h"
#include "JsonLines.h"
#include "engine/GameObject.h"
#include "framework/SaveManager.h"
#include "platform/analytics/AnalyticsSdks.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsSettings.h"
#include "services/analytics/providers/GameProviders.h"
#include "services/settings/ServiceSettings.h"

namespace {

using Linkwell::Analytics::AnalyticsEvents;
using Linkwell::Analytics::AnalyticsSettings;
using Platform::Analytics::AnalyticsSdks;
namespace fs = std::filesystem;

// Runs a short play session with a given set of keys, gathers the log and the event files into one
// text, and searches it for the keys and their fingerprints. Run starts the services, registers
// the providers, builds the managers, sends events around a pause and resume, then shuts down and
// returns the text. Services and dispatcher are shared by the whole process, so between two runs
// the folder is removed, the engine booted and the analytics reset.
class KeysTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LinkwellTest::ResetAnalytics();
        Hollowpine::Linkwell::ServiceSettings::Reload();
    }
    void TearDown() override {
        AnalyticsSdks::Shutdown();
        LinkwellTest::ResetAnalytics();
        EngineTest::TearDown();
    }

    // Plays a little of everything with these keys and returns what the log and the files hold.
    std::string Run(const AnalyticsSettings& s) {
        // Captures from before the services start, so messages written during activation and
        // registration are in the text too.
        LinkwellTest::LogCapture log;
        Platform::Analytics::AnalyticsSdkOptions options;
        options.folder = data.str() + "/analytics";
        options.socialAppId = s.socialAppId;
        AnalyticsSdks::Start(options).Device().Activate(s.deviceApiKey, {s.sessionTimeoutSeconds});
        Kestrel::Analytics::RegisterGameProviders(s.attributionKey);
        Engine::GameObject::Create("SaveManager").AddComponent<Hollowpine::SaveManager>();
        Engine::GameObject::Create("AnalyticsManager")
            .AddComponent<Hollowpine::Linkwell::AnalyticsManager>(s.attributionKey);
        AnalyticsEvents::LevelStarted("Classic", 1, 1);
        Linkwell::Analytics::AnalyticsHandler::OnMinimized(false);
        headless->Pause();
        Frames(1);
        headless->Resume();
        Frames(1);
        Linkwell::Analytics::AnalyticsHandler::OnMinimized(true);
        AnalyticsEvents::LevelAchieved("Classic", 1);
        // Shut down before reading, so the files are finished when their text is collected.
        AnalyticsSdks::Shutdown();
        std::string seen;
        for (const auto& entry : log.entries)
            seen += entry.message + "\n";
        for (const auto& file : fs::directory_iterator(data.path() / "analytics"))
            seen += LinkwellTest::ReadText(file.path());
        return seen;
    }
};

TEST_F(KeysTest, TheSettingsFileHoldsEveryKey) {
    AnalyticsSettings s = AnalyticsSettings::Load();
    EXPECT_FALSE(s.deviceApiKey.empty());
    EXPECT_FALSE(s.socialAppId.empty());
    // This key must pass the service's own format check, not just be present.
    EXPECT_TRUE(Platform::Analytics::AttributionService::IsWellFormedKey(s.attributionKey));
    EXPECT_FALSE(Hollowpine::Linkwell::ServiceSettings::Text("native_ui", "store_url").empty());
}

TEST_F(KeysTest, KeysNeverShowInTheLogOrTheFiles) {
    AnalyticsSettings shipped = AnalyticsSettings::Load();
    AnalyticsSettings refused = shipped;
    // Breaks only the attribution key, so the second run takes the refusal path, where the key
    // must still appear by fingerprint alone.
    refused.attributionKey = "secret-but-malformed-attribution";
    for (const AnalyticsSettings& s : {shipped, refused}) {
        std::string seen = Run(s);
        for (const std::string& key : {s.deviceApiKey, s.socialAppId, s.attributionKey}) {
            // Both halves are needed: the first alone would pass if nothing about the key had been
            // written at all.
            EXPECT_EQ(seen.find(key), std::string::npos) << "a key in the clear";
            EXPECT_NE(seen.find(Platform::Analytics::Fingerprint(key)), std::string::npos)
                << "its fingerprint names it";
        }
        // Clears what the first run left; otherwise the fingerprints in its files could satisfy
        // the second run's search.
        fs::remove_all(data.path() / "analytics");
        Boot();
        LinkwellTest::ResetAnalytics();
    }
}

}  // namespace
