/*
 * Puts GameProgress through the calls play would make, on packs held in memory, and checks what it
 * then says is locked, completed or stored. Levels are picked by an index from 0 while their ids
 * count from 1, so index 1 of "garden" is "garden_2". A pack's lock and a level's lock are
 * separate answers: the first rests on the pack's own condition, the second on the furthest
 * completed index in that pack. The last test turns to PackInfo and how it builds levels late and
 * shares them between copies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ProgressTestSupport.h"
#include "progression/GameProgress.h"

namespace {

using namespace ProgressTest;

TEST(ProgressRules, NewPlayerHasTheFirstLevelOfEveryPackAndTheOpenPacks) {
    struct Case {
        const char* name;
        PackUnlockType type;
        int stars;
        bool locked;
    };
    // The type decides before the amount: None ignores its 40 stars, while Stars compares the
    // amount with a new player's total of 0, so 0 is met and 15 is not. A type outside the enum
    // counts as open, whatever its amount.
    const Case cases[] = {
        {"open from the start", PackUnlockType::None, 0, false},
        {"open from the start with a star amount", PackUnlockType::None, 40, false},
        {"stars, none needed", PackUnlockType::Stars, 0, false},
        {"stars, 15 needed", PackUnlockType::Stars, 15, true},
        {"unknown unlock type", static_cast<PackUnlockType>(7), 15, false},
    };
    GameProgress progress;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PackInfo pack = MakePack("pack", 3, c.type, c.stars);
        EXPECT_EQ(progress.IsPackLocked(pack), c.locked);
        // Holds for the locked pack too: a level's lock takes no account of its pack's lock, so a
        // caller has to ask about both.
        EXPECT_FALSE(progress.IsLevelLocked(Level(pack, 0)));
        EXPECT_TRUE(progress.IsLevelLocked(Level(pack, 1)));
        EXPECT_TRUE(progress.IsLevelLocked(Level(pack, 2)));
        EXPECT_FALSE(progress.IsLevelCompleted(Level(pack, 0)));
        EXPECT_FALSE(progress.HasEarnedStar(Level(pack, 0)));
        EXPECT_EQ(progress.GetNumCompletedLevels(pack), 0);
        EXPECT_EQ(progress.GetPackProgress(pack), 0.0f);
    }
}

TEST(ProgressRules, CompletingALevelOpensTheNextOneOnly) {
    GameProgress progress;
    const PackInfo pack = MakePack("garden", 10);
    const PackInfo other = MakePack("harbour", 10);
    progress.RecordLevelComplete(Level(pack, 0), GameProgress::StatusCompleted);

    EXPECT_EQ(progress.GetNumCompletedLevels(pack), 1);
    EXPECT_FLOAT_EQ(progress.GetPackProgress(pack), 0.1f);
    EXPECT_TRUE(progress.IsLevelCompleted(Level(pack, 0)));
    EXPECT_FALSE(progress.HasEarnedStar(Level(pack, 0)));
    EXPECT_FALSE(progress.IsLevelLocked(Level(pack, 1)));
    EXPECT_FALSE(progress.IsLevelCompleted(Level(pack, 1)));
    EXPECT_TRUE(progress.IsLevelLocked(Level(pack, 2)));
    // Another pack's levels are not touched.
    EXPECT_TRUE(progress.IsLevelLocked(Level(other, 1)));
    // With nothing completed the furthest index is -1, so the last playable index, furthest plus
    // one, is 0: the first level.
    EXPECT_EQ(progress.LastCompletedLevel("harbour"), -1);
}

TEST(ProgressRules, AStarsPackOpensWhenTheTotalReachesItsAmount) {
    const PackInfo pack = MakePack("stars", 5, PackUnlockType::Stars, 10);
    // The amounts sit on both sides of the limit: 9 of 10 keeps the pack shut and exactly 10 opens
    // it.
    for (const auto& [stars, locked] :
         std::vector<std::pair<int, bool>>{{0, true}, {9, true}, {10, false}, {11, false}}) {
        GameProgress progress;
        progress.SetStarAmount(stars);
        EXPECT_EQ(progress.IsPackLocked(pack), locked) << stars << " stars";
    }
}

TEST(ProgressRules, APackOpenedByAVideoIsOpenWhateverItNeedsAndIsStoredOnce) {
    GameProgress progress;
    const PackInfo wanted = MakePack("wanted", 5, PackUnlockType::Stars, 100);
    const PackInfo otherLocked = MakePack("other", 5, PackUnlockType::Stars, 100);
    const PackInfo open = MakePack("open", 5);
    ASSERT_TRUE(progress.IsPackLocked(wanted));

    progress.UnlockPack(wanted);
    // This pack needs nothing, yet it is stored as well: the list records the call, not the need.
    // The repeated call after it adds no second entry and leaves the order of first unlocking as
    // it was.
    progress.UnlockPack(open);
    progress.UnlockPack(wanted);
    EXPECT_FALSE(progress.IsPackLocked(wanted));
    EXPECT_FALSE(progress.IsPackLocked(open));
    EXPECT_TRUE(progress.IsPackLocked(otherLocked));
    EXPECT_EQ(progress.AdsUnlockedPacks(), (std::vector<std::string>{"wanted", "open"}));
    // Opening a pack costs no stars, and its levels still open one by one.
    EXPECT_EQ(progress.StarAmount(), 0);
    EXPECT_TRUE(progress.IsLevelLocked(Level(wanted, 1)));
}

TEST(ProgressRules, SwitchesOpenEveryPackAndEveryLevel) {
    GameProgress progress;
    const PackInfo pack = MakePack("stars", 40, PackUnlockType::Stars, 100);
    progress.unlockAllPacks = true;
    EXPECT_FALSE(progress.IsPackLocked(pack));
    EXPECT_TRUE(progress.IsLevelLocked(Level(pack, 1)));

    progress.unlockAllLevels = true;
    EXPECT_FALSE(progress.IsLevelLocked(Level(pack, 39)));
    // Level 30 completed before 25: with the switch off again every level up to 31 is
    // playable, the skipped ones included, and the count goes to the furthest.
    progress.RecordLevelComplete(Level(pack, 29), GameProgress::StatusCompleted);
    progress.unlockAllLevels = false;
    EXPECT_FALSE(progress.IsLevelLocked(Level(pack, 24)));
    EXPECT_FALSE(progress.IsLevelLocked(Level(pack, 30)));
    EXPECT_TRUE(progress.IsLevelLocked(Level(pack, 31)));
    EXPECT_FALSE(progress.IsLevelCompleted(Level(pack, 24)));
    // The count is the furthest index 29 plus one, though a single level was completed, so it can
    // exceed the number of levels IsLevelCompleted accepts.
    EXPECT_EQ(progress.GetNumCompletedLevels(pack), 30);
}

TEST(ProgressRules, AStatusNeverGoesDownAndTheFurthestLevelNeverGoesBack) {
    struct Case {
        const char* name;
        std::vector<int> statuses;  // completions of level index 2, in order
        bool star;
    };
    const Case cases[] = {
        {"without the star", {0}, false},
        {"with the star", {1}, true},
        {"star first, then more moves", {1, 0}, true},
        {"star on a later solve", {0, 1}, true},
        {"twice without", {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProgress progress;
        const PackInfo pack = MakePack("garden", 5);
        // Index 3 is completed first, while still locked, which RecordLevelComplete accepts. Index
        // 2 then arrives behind the furthest level and must not pull it back from 3.
        progress.RecordLevelComplete(Level(pack, 3), GameProgress::StatusCompleted);
        for (int status : c.statuses)
            progress.RecordLevelComplete(Level(pack, 2), status);
        EXPECT_TRUE(progress.IsLevelCompleted(Level(pack, 2)));
        EXPECT_EQ(progress.HasEarnedStar(Level(pack, 2)), c.star);
        EXPECT_EQ(progress.LastCompletedLevel("garden"), 3);
        EXPECT_FALSE(progress.HasEarnedStar(Level(pack, 3)));
    }
}

TEST(ProgressRules, CompletionDropsThatLevelsSnapshotOnly) {
    GameProgress progress;
    const PackInfo pack = MakePack("garden", 3);
    auto first = progress.GetOrCreateLevelSaveData(Level(pack, 0));
    first->numMoves = 4;
    progress.GetOrCreateLevelSaveData(Level(pack, 1))->numMoves = 2;
    // The board and the save hold the very same object.
    EXPECT_EQ(progress.GetOrCreateLevelSaveData(Level(pack, 0)), first);
    EXPECT_EQ(progress.FindLevelSaveData(Level(pack, 0)), first);

    progress.RecordLevelComplete(Level(pack, 0), GameProgress::StatusStarEarned);
    EXPECT_EQ(progress.FindLevelSaveData(Level(pack, 0)), nullptr);
    const Platform::JsonNode snapshots = Parse(SectionText(progress))["level_save_datas"];
    ASSERT_EQ(snapshots.Count(), 1);
    EXPECT_EQ(snapshots[0]["id"].AsString(), "garden_2");
    EXPECT_EQ(snapshots[0]["num_moves"].AsInt(), 2);
    // Played again, the level starts clean.
    EXPECT_EQ(progress.GetOrCreateLevelSaveData(Level(pack, 0))->numMoves, 0);
}

TEST(PackLevels, AreBuiltOnFirstUseFromTheFilesAndSharedByCopies) {
    int reads = 0;
    PackInfo pack;
    pack.packId = "garden";
    for (const char* id : {"garden_1", "garden_2"})
        pack.levelFiles.emplace_back(std::string(id) + ".txt",
                                     [&reads, id]() -> std::optional<std::string> {
                                         ++reads;
                                         return std::string(id) + "\n{}";
                                     });
    // Copied before any level exists, so the copies must share the place where the list gets
    // built, not just a finished list.
    const PackInfo copy = pack;

    const auto& levels = copy.LevelDatas();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(pack.LevelDatas()[1], levels[1]);
    EXPECT_EQ(levels[1]->PackId(), "garden");
    EXPECT_EQ(levels[1]->LevelIndex(), 1);
    EXPECT_EQ(reads, 0) << "no level text is read before it is needed";
    // The id is the first line of the level's text, so asking for it forces the read. One read in
    // all means the text of "garden_1" stays untouched.
    EXPECT_EQ(levels[1]->Id(), "garden_2");
    EXPECT_EQ(reads, 1);

    // Building afresh gives new levels to every copy.
    const std::shared_ptr<LevelData> before = levels[1];
    pack.CreateLevelDatas();
    // The old level is still owned by the pointer taken before the rebuild, so the new one cannot
    // land at the same address and pass for it.
    EXPECT_NE(copy.LevelDatas()[1], before);
    EXPECT_FALSE(copy.LevelDatas()[1]->IsIdParsed());
}

}  // namespace
