// A save made with an older catalogue meets a newer one: packs gained and lost levels, one pack is
// gone, one is new. Through the real save manager and catalogue file.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ProgressTestSupport.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "framework/SaveManager.h"
#include "progression/Catalogue.h"
#include "progression/GameProgress.h"

namespace {

using Hollowpine::SaveManager;
using Hollowpine::Linkwell::BundleInfo;
using Hollowpine::Linkwell::Catalogue;
using namespace ProgressTest;

// The progress as the game manager holds it: a scene component that joins the save file.
class ProgressComponent : public Engine::Component, public GameProgress {
public:
    bool loaded = false;
    void Awake() override {
        SaveManager::Instance()->Register(*this);
        loaded = LoadSave();
    }
    void OnDestroy() override {
        if (SaveManager::Exists()) SaveManager::Instance()->Unregister(*this);
    }
};

// The entry of a per-pack list of the section for a pack, or nothing.
Platform::JsonNode EntryOf(const Platform::JsonNode& list, const std::string& packId) {
    for (const Platform::JsonNode& entry : list)
        if (entry["pack_id"].AsString() == packId) return entry;
    return Platform::JsonNode();
}

class OlderCatalogueSaveTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::copy_file(
            std::string(LINKWELL_TEST_FIXTURES_DIR) + "/saves/older_catalogue_save.json",
            data.path() / "save.json");
        fixtures.emplace(LINKWELL_TEST_FIXTURES_DIR);
        bundles = Catalogue::Load("catalogues/newer_catalogue.json");
        Engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        progress = &Engine::GameObject::Create("GameManager").AddComponent<ProgressComponent>();
        Frames(1);
    }

    const PackInfo& Pack(int bundle, int pack) const {
        return bundles.at(static_cast<std::size_t>(bundle))
            .PackInfos()
            .at(static_cast<std::size_t>(pack));
    }

    std::optional<AssetsRoot> fixtures;
    std::vector<BundleInfo> bundles;
    ProgressComponent* progress = nullptr;
};

TEST_F(OlderCatalogueSaveTest, ShowsTheProgressOfThePacksAsTheyAreNow) {
    ASSERT_TRUE(progress->loaded);
    ASSERT_EQ(bundles.size(), 2u);
    const PackInfo& meadow = Pack(0, 0);
    const PackInfo& harbour = Pack(0, 1);
    const PackInfo& orchard = Pack(1, 0);
    ASSERT_EQ(meadow.packId, "meadow");
    ASSERT_EQ(harbour.packId, "harbour");

    // Two levels appended to a finished pack: the first of them is next, the other locked.
    EXPECT_EQ(progress->GetNumCompletedLevels(meadow), 3);
    EXPECT_FLOAT_EQ(progress->GetPackProgress(meadow), 0.6f);
    EXPECT_TRUE(progress->HasEarnedStar(Level(meadow, 1)));
    EXPECT_FALSE(progress->IsLevelCompleted(Level(meadow, 3)));
    EXPECT_FALSE(progress->IsLevelLocked(Level(meadow, 3)));
    EXPECT_TRUE(progress->IsLevelLocked(Level(meadow, 4)));

    // A pack now shorter than the progress made in it counts only the levels it has.
    EXPECT_EQ(progress->GetNumCompletedLevels(harbour), 3);
    EXPECT_FLOAT_EQ(progress->GetPackProgress(harbour), 1.0f);
    EXPECT_TRUE(progress->IsLevelCompleted(Level(harbour, 2)));

    // A new pack starts fresh; the star total made with the old catalogue opens it.
    EXPECT_EQ(progress->StarAmount(), 3);
    EXPECT_FALSE(progress->IsPackLocked(orchard));
    EXPECT_EQ(progress->GetNumCompletedLevels(orchard), 0);
    EXPECT_TRUE(progress->IsLevelLocked(Level(orchard, 1)));
    EXPECT_EQ(progress->HintAmount(), 7);
}

TEST_F(OlderCatalogueSaveTest, KeepsWhatTheNewerCatalogueDoesNotShowAndPlaysOn) {
    const PackInfo& meadow = Pack(0, 0);
    progress->RecordLevelComplete(Level(meadow, 3), GameProgress::StatusStarEarned);
    ASSERT_TRUE(SaveManager::Instance()->Save());

    const Platform::JsonNode game =
        Parse(Engine::Files::ReadAllText(data.str() + "/save.json").value_or(""))["game"];
    // Played on: the appended level is recorded after the old ones.
    EXPECT_EQ(EntryOf(game["last_completed"], "meadow")["last_completed_level"].AsInt(), 3);
    EXPECT_EQ(EntryOf(game["level_statuses"], "meadow")["level_statuses"].AsString(),
              "0_1_1_1_2_0_3_1");
    // Progress past the end of a shortened pack and of a pack that is gone stays in the file.
    EXPECT_EQ(EntryOf(game["last_completed"], "harbour")["last_completed_level"].AsInt(), 6);
    EXPECT_EQ(EntryOf(game["last_completed"], "retired")["last_completed_level"].AsInt(), 4);
    EXPECT_EQ(EntryOf(game["level_statuses"], "retired")["level_statuses"].AsString(),
              "0_0_1_0_2_0_3_1_4_0");
    EXPECT_EQ(EntryOf(game["num_stars_earned"], "retired")["num_stars_earned"].AsInt(), 1);
    ASSERT_EQ(game["level_save_datas"].Count(), 1);
    EXPECT_EQ(game["level_save_datas"][0]["id"].AsString(), "retired_6");
    EXPECT_EQ(game["level_save_datas"][0]["num_moves"].AsInt(), 1);
    ASSERT_EQ(game["ads_unlocked_packs"].Count(), 1);
    EXPECT_EQ(game["ads_unlocked_packs"][0].AsString(), "retired");
    EXPECT_EQ(game["num_levels_till_ad"].AsInt(), -12);
}

}  // namespace
