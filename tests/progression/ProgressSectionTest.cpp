/*
 * Checks the JSON section that GameProgress writes with Save and reads with LoadSave. Most tests
 * parse a section text, load it, and compare the text saved afterwards character by character, so
 * the order of keys and entries matters as much as the values. The rest ask the loaded object
 * about locks, stars and snapshots, to show that the text also took effect. LogCapture gathers
 * what is logged during a load, since a damaged entry should cost only itself and leave one
 * warning. The table at the end holds one damaged value per row, set into an otherwise sound
 * section.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ProgressTestSupport.h"
#include "board/CellPos.h"
#include "progression/GameProgress.h"

namespace {

using namespace ProgressTest;
using Hollowpine::Linkwell::CellPos;
using Hollowpine::Linkwell::PositionLists;
using LinkwellTest::LogCapture;

// Counts warnings alone, so a log entry of another type does not change the result.
int Warnings(const LogCapture& log) {
    int n = 0;
    for (const auto& entry : log.entries)
        if (entry.type == Engine::LogType::Warning) ++n;
    return n;
}

TEST(ProgressSection, IsWrittenWithItsKeysInOrderAndStatusesAsIndexStatusPairs) {
    GameProgress progress;
    const PackInfo pack = MakePack("garden", 10);
    // Each completion becomes an index and a status joined by underscores: index 0 with the star
    // gives 0_1, index 1 without it gives 1_0, and together they make "0_1_1_0". The furthest
    // index, 1, is stored separately under "last_completed".
    progress.RecordLevelComplete(Level(pack, 0), GameProgress::StatusStarEarned);
    progress.RecordLevelComplete(Level(pack, 1), GameProgress::StatusCompleted);
    progress.SetStarAmount(1);
    progress.SetHintAmount(5);
    progress.SetNumLevelsTillAd(-2);

    // "num_stars_earned" stays empty although a star was earned: completions do not feed that key,
    // and it is written even so. The negative ad counter is an ordinary value and is not raised to
    // 0.
    EXPECT_EQ(SectionText(progress),
              R"({"num_stars_earned":[],)"
              R"("last_completed":[{"pack_id":"garden","last_completed_level":1}],)"
              R"("level_statuses":[{"pack_id":"garden","level_statuses":"0_1_1_0"}],)"
              R"("level_save_datas":[],"star_amount":1,"ads_unlocked_packs":[],)"
              R"("hint_amount":5,"num_levels_till_ad":-2})");
}

// Packs and levels in the order they got their entries, a pack the catalogue may not have, a
// kept stars entry, two snapshots: written back exactly as read.
const char* const kRichSection =
    R"({"num_stars_earned":[{"pack_id":"garden","num_stars_earned":7},)"
    R"({"pack_id":"retired","num_stars_earned":-1}],)"
    R"("last_completed":[{"pack_id":"harbour","last_completed_level":4},)"
    R"({"pack_id":"garden","last_completed_level":29}],)"
    R"("level_statuses":[{"pack_id":"harbour","level_statuses":"0_1_1_0_2_1_3_1_4_0"},)"
    R"({"pack_id":"garden","level_statuses":"29_1_0_0"}],)"
    R"("level_save_datas":[{"placed_line_segments":[[0,0,0,1],[2,2,2,3,3,3]],"num_moves":5,)"
    R"("hints":[1,1],"id":"garden_3"},)"
    R"({"placed_line_segments":[],"num_moves":0,"hints":[],"id":"harbour_6"}],)"
    R"("star_amount":4,"ads_unlocked_packs":["orchard","garden"],"hint_amount":3,)"
    R"("num_levels_till_ad":-7})";

TEST(ProgressSection, LoadsBackTheSameProgressCountersAndSnapshots) {
    GameProgress progress;
    std::vector<int> told;
    // Set before the load, because the load itself reports the hint amount. The list shows it was
    // told once, with the loaded 3.
    progress.OnValueChangedHintAmount = [&told](int amount) { told.push_back(amount); };
    LogCapture log;
    ASSERT_TRUE(progress.LoadSave(Parse(kRichSection)));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(SectionText(progress), kRichSection);
    EXPECT_EQ(told, std::vector<int>{3});

    const PackInfo garden = MakePack("garden", 30);
    const PackInfo harbour = MakePack("harbour", 10);
    EXPECT_EQ(progress.StarAmount(), 4);
    EXPECT_EQ(progress.HintAmount(), 3);
    EXPECT_EQ(progress.NumLevelsTillAd(), -7);
    EXPECT_EQ(progress.AdsUnlockedPacks(), (std::vector<std::string>{"orchard", "garden"}));
    EXPECT_TRUE(progress.HasEarnedStar(Level(garden, 29)));
    EXPECT_TRUE(progress.IsLevelCompleted(Level(garden, 0)));
    EXPECT_FALSE(progress.HasEarnedStar(Level(garden, 0)));
    // Index 1 lies far below the furthest index, 29, but has no pair in "29_1_0_0". Being playable
    // and being completed come from different keys, so a gap in the statuses stays a gap.
    EXPECT_FALSE(progress.IsLevelCompleted(Level(garden, 1)));
    // The furthest index of "harbour" is 4, so 5 is the last playable one and 6 is locked.
    EXPECT_FALSE(progress.IsLevelLocked(Level(harbour, 5)));
    EXPECT_TRUE(progress.IsLevelLocked(Level(harbour, 6)));

    const auto snapshot = progress.FindLevelSaveData(Level(garden, 2));
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->numMoves, 5);
    EXPECT_EQ(snapshot->hintLineIndices, (std::vector<std::int32_t>{1, 1}));
    // A line's cells are stored as one flat run of numbers, two to a cell: [2,2,2,3,3,3] reads as
    // (2,2), (2,3), (3,3). A run has to keep an even length to read back this way.
    EXPECT_EQ(snapshot->placedLineSegments,
              (PositionLists{{CellPos(0, 0), CellPos(0, 1)},
                             {CellPos(2, 2), CellPos(2, 3), CellPos(3, 3)}}));
}

TEST(ProgressSection, WhatAPlayerDidSurvivesARestart) {
    GameProgress played;
    const PackInfo garden = MakePack("garden", 30);
    const PackInfo orchard = MakePack("orchard", 5, PackUnlockType::Stars, 50);
    played.unlockAllLevels = true;
    played.RecordLevelComplete(Level(garden, 4), GameProgress::StatusStarEarned);
    played.RecordLevelComplete(Level(garden, 1), GameProgress::StatusCompleted);
    played.RecordLevelComplete(Level(orchard, 0), GameProgress::StatusCompleted);
    auto snapshot = played.GetOrCreateLevelSaveData(Level(garden, 7));
    snapshot->numMoves = 3;
    // The second line has no cells. It must come back as an empty line and not vanish, or the
    // lines after it would move to other indices.
    snapshot->placedLineSegments = PositionLists{{CellPos(1, 1), CellPos(1, 2)}, {}};
    snapshot->hintLineIndices = {0};
    played.UnlockPack(orchard);
    played.SetStarAmount(1);
    played.SetHintAmount(2);
    played.SetNumLevelsTillAd(-3);
    const std::string saved = SectionText(played);

    GameProgress restarted;
    ASSERT_TRUE(restarted.LoadSave(Parse(saved)));
    EXPECT_EQ(SectionText(restarted), saved);
    EXPECT_TRUE(restarted.HasEarnedStar(Level(garden, 4)));
    // Open because the furthest index, 4, was saved. The switch set on the first object has no key
    // in the section, so it cannot be what opens the level here.
    EXPECT_FALSE(restarted.IsLevelLocked(Level(garden, 5)));
    // The pack needs 50 stars and the total is 1, so only the saved list of unlocked packs can
    // open it.
    EXPECT_FALSE(restarted.IsPackLocked(orchard));
    ASSERT_NE(restarted.FindLevelSaveData(Level(garden, 7)), nullptr);
    EXPECT_EQ(restarted.FindLevelSaveData(Level(garden, 7))->placedLineSegments,
              snapshot->placedLineSegments);
}

TEST(ProgressSection, AOneLevelStatusStringReadsAsThatLevel) {
    GameProgress progress;
    ASSERT_TRUE(progress.LoadSave(
        Parse(R"({"last_completed":[{"pack_id":"garden","last_completed_level":0}],)"
              R"("level_statuses":[{"pack_id":"garden","level_statuses":"0_1"}]})")));
    const PackInfo garden = MakePack("garden", 3);
    EXPECT_TRUE(progress.HasEarnedStar(Level(garden, 0)));
    // The 1 in "0_1" is the status of index 0, not a second completed level. Index 1 is merely
    // playable, as the one after the furthest.
    EXPECT_FALSE(progress.IsLevelCompleted(Level(garden, 1)));
    EXPECT_FALSE(progress.IsLevelLocked(Level(garden, 1)));
    EXPECT_TRUE(progress.IsLevelLocked(Level(garden, 2)));
}

TEST(ProgressSection, LoadingReplacesWhatWasThereAndMissingKeysReadAsZero) {
    GameProgress progress;
    const PackInfo garden = MakePack("garden", 3);
    // Absent from the section loaded below, so it must be gone afterwards: the load replaces the
    // list and does not merge the two.
    progress.UnlockPack(MakePack("before", 1));
    progress.RecordLevelComplete(Level(garden, 0), GameProgress::StatusStarEarned);
    progress.SetHintAmount(5);
    progress.SetNumLevelsTillAd(4);
    std::vector<int> told;
    progress.OnValueChangedHintAmount = [&told](int amount) { told.push_back(amount); };

    ASSERT_TRUE(progress.LoadSave(Parse(R"({"ads_unlocked_packs":["orchard","harbour"]})")));
    EXPECT_EQ(progress.AdsUnlockedPacks(), (std::vector<std::string>{"orchard", "harbour"}));
    EXPECT_FALSE(progress.IsLevelCompleted(Level(garden, 0)));
    // A section without "hint_amount" gives 0 hints, not the starting amount.
    EXPECT_EQ(progress.HintAmount(), 0);
    // The listener is told even though the key is missing, so a display that follows it does not
    // go on showing the old 5.
    EXPECT_EQ(told, std::vector<int>{0});
    EXPECT_EQ(progress.NumLevelsTillAd(), 0);
    EXPECT_EQ(progress.StarAmount(), 0);
}

TEST(ProgressSection, WithoutASectionNothingIsReadAndNothingChanges) {
    for (const char* section : {"", "5", R"(["not", "an", "object"])"}) {
        SCOPED_TRACE(section);
        GameProgress progress;
        const PackInfo garden = MakePack("garden", 3);
        // Progress is put in place before the load, so a load that cleared its state first and
        // only then refused the section would be noticed.
        progress.RecordLevelComplete(Level(garden, 0), GameProgress::StatusCompleted);
        progress.SetHintAmount(5);
        LogCapture log;
        EXPECT_FALSE(progress.LoadSave(*section ? Parse(section) : Platform::JsonNode()));
        EXPECT_EQ(progress.HintAmount(), 5);
        EXPECT_TRUE(progress.IsLevelCompleted(Level(garden, 0)));
        // A section that is there but not an object is named once.
        EXPECT_EQ(Warnings(log), *section ? 1 : 0);
    }
}

// A sound section; each bad case replaces one key's value.
const std::map<std::string, std::string> kGood = {
    {"num_stars_earned", R"([{"pack_id":"a","num_stars_earned":2}])"},
    {"last_completed",
     R"([{"pack_id":"a","last_completed_level":1},{"pack_id":"b","last_completed_level":0}])"},
    {"level_statuses",
     R"([{"pack_id":"a","level_statuses":"0_1_1_0"},{"pack_id":"b","level_statuses":"0_1"}])"},
    {"level_save_datas", R"([{"placed_line_segments":[],"num_moves":3,"hints":[],"id":"a_3"}])"},
    {"star_amount", "2"},
    {"ads_unlocked_packs", R"(["c"])"},
    {"hint_amount", "4"},
    {"num_levels_till_ad", "-1"},
};

// Names the keys in the order Save writes them. Walking kGood instead would give them
// alphabetically, as std::map sorts its keys, and the comparison with the saved text would fail.
std::string SectionWith(const std::string& key, const std::string& value) {
    std::string text = "{";
    for (const char* name :
         {"num_stars_earned", "last_completed", "level_statuses", "level_save_datas", "star_amount",
          "ads_unlocked_packs", "hint_amount", "num_levels_till_ad"}) {
        // Only the opening brace is there at first, so the first key gets no comma before it.
        if (text.size() > 1) text += ",";
        text += std::string("\"") + name + "\":" + (name == key ? value : kGood.at(name));
    }
    return text + "}";
}

// One row of the table. The input and kept values are raw JSON, so a text carries its own quotes:
// "many" with quotes is a JSON text, while 2.5 without them is a number.
struct BadEntry {
    const char* name;
    const char* key;
    std::string input;
    std::string kept;     // what the key holds afterwards; empty: as in the sound section
    const char* warning;  // part of the one warning line; nullptr: no warning
};

// "level_statuses" with pack "a"'s string given and pack "b" as in the sound section.
std::string StatusesOfA(const std::string& a) {
    // The first piece ends with the quote that opens the status string and the second begins with
    // the one that closes it. The argument goes between them unescaped, so "0_1_1_0" gives exactly
    // the sound value.
    return R"([{"pack_id":"a","level_statuses":")" + a +
           R"("},{"pack_id":"b","level_statuses":"0_1"}])";
}
// GoogleTest finds this overload through the namespace of BadEntry, so it has to stay beside the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const BadEntry& c, std::ostream* os) {
    *os << c.name;
}

class BadSaveEntryTest : public ::testing::TestWithParam<BadEntry> {};

// Loading succeeds in spite of the damage, and the whole section is compared, not just the damaged
// key. A fault that spread would therefore show: when the statuses of pack "a" shrink to "0_1",
// its furthest level must still be 1, as "last_completed" says.
TEST_P(BadSaveEntryTest, IsSkippedWithOneWarningAndTheRestIsKept) {
    const BadEntry& c = GetParam();
    GameProgress progress;
    LogCapture log;
    ASSERT_TRUE(progress.LoadSave(Parse(SectionWith(c.key, c.input))));
    // An empty kept value means the damage leaves no trace: the bad entry is dropped and the sound
    // ones beside it give the usual text again.
    EXPECT_EQ(SectionText(progress), SectionWith(c.key, c.kept.empty() ? kGood.at(c.key) : c.kept));
    if (c.warning) {
        // Stops the test here if the count is wrong, because the checks below read the first
        // entry.
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].type, Engine::LogType::Warning);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test of the prefix.
        EXPECT_EQ(log.entries[0].message.rfind("[GameManager] Saved progress: ", 0), 0u)
            << log.entries[0].message;
        EXPECT_NE(log.entries[0].message.find(c.warning), std::string::npos)
            << log.entries[0].message;
    } else {
        EXPECT_TRUE(log.entries.empty());
    }
}

// Status strings are read pair by pair: "0_1_1" keeps 0_1 and drops the lone 1, and "0_1_x_0"
// drops the pair x_0. In "0_0_1_0_0_1" the third pair repeats index 0; it is reported, yet its
// higher status wins, which gives "0_1_1_0". An unreadable furthest level is taken from the
// highest index in the statuses, 1 for pack "a", and its entry then follows that of "b". Row names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Progress, BadSaveEntryTest,
    ::testing::Values(
        BadEntry{"PackWithoutId", "last_completed",
                 R"([{"last_completed_level":5},{"pack_id":"a","last_completed_level":1},)"
                 R"({"pack_id":"b","last_completed_level":0}])",
                 "", R"(entry 1 of "last_completed" is skipped: it has no "pack_id" text)"},
        BadEntry{"PackListedTwiceKeepsTheFirst", "last_completed",
                 R"([{"pack_id":"a","last_completed_level":1},)"
                 R"({"pack_id":"a","last_completed_level":9},)"
                 R"({"pack_id":"b","last_completed_level":0}])",
                 "", R"(entry 2 of "last_completed" is skipped: pack "a" is listed before)"},
        // The furthest level comes back from the pack's statuses (after the packs read).
        BadEntry{"FurthestLevelNotANumber", "last_completed",
                 R"([{"pack_id":"a","last_completed_level":"one"},)"
                 R"({"pack_id":"b","last_completed_level":0}])",
                 R"([{"pack_id":"b","last_completed_level":0},)"
                 R"({"pack_id":"a","last_completed_level":1}])",
                 R"("last_completed_level" of pack "a" does not read)"},
        BadEntry{"FurthestLevelNegative", "last_completed",
                 R"([{"pack_id":"a","last_completed_level":-3},)"
                 R"({"pack_id":"b","last_completed_level":0}])",
                 R"([{"pack_id":"b","last_completed_level":0},)"
                 R"({"pack_id":"a","last_completed_level":1}])",
                 R"("last_completed_level" of pack "a" does not read)"},
        BadEntry{"FurthestLevelAsTextReads", "last_completed",
                 R"([{"pack_id":"a","last_completed_level":"1"},)"
                 R"({"pack_id":"b","last_completed_level":0}])",
                 "", nullptr},
        BadEntry{"FurthestLevelsNotAList", "last_completed", R"("oops")", "",
                 R"("last_completed" is a text, not a list; it reads as empty)"},
        BadEntry{"StatusesWithALonePiece", "level_statuses", StatusesOfA("0_1_1"),
                 StatusesOfA("0_1"),
                 R"(1 part(s) that do not read are skipped; the 1 level(s) that read are kept)"},
        BadEntry{"StatusesWithAWord", "level_statuses", StatusesOfA("0_1_x_0"), StatusesOfA("0_1"),
                 R"("level_statuses" of pack "a": 1 part(s) that do not read)"},
        BadEntry{"StatusOutOfRange", "level_statuses", StatusesOfA("0_1_1_5"), StatusesOfA("0_1"),
                 R"(1 part(s) that do not read)"},
        BadEntry{"LevelGivenTwiceKeepsTheHigherStatus", "level_statuses",
                 StatusesOfA("0_0_1_0_0_1"), "", R"(1 part(s) that do not read)"},
        BadEntry{"EmptyStatuses", "level_statuses", StatusesOfA(""),
                 R"([{"pack_id":"b","level_statuses":"0_1"}])",
                 R"(entry 1 of "level_statuses" is skipped: no level of pack "a" reads)"},
        BadEntry{"StatusesNotAText", "level_statuses",
                 R"([{"pack_id":"a","level_statuses":5},{"pack_id":"b","level_statuses":"0_1"}])",
                 R"([{"pack_id":"b","level_statuses":"0_1"}])",
                 R"("level_statuses" of pack "a" is not a text)"},
        BadEntry{"StarsEntryNotAnObject", "num_stars_earned",
                 R"([3,{"pack_id":"a","num_stars_earned":2}])", "",
                 R"(entry 1 of "num_stars_earned" is skipped: it has no "pack_id" text)"},
        BadEntry{"StarsNotAList", "num_stars_earned", R"({"a":2})", "[]",
                 R"("num_stars_earned" is an object, not a list)"},
        BadEntry{"SnapshotWithoutId", "level_save_datas",
                 R"([{"num_moves":1},)"
                 R"({"placed_line_segments":[],"num_moves":3,"hints":[],"id":"a_3"}])",
                 "", R"(entry 1 of "level_save_datas" is skipped: it has no "id" text)"},
        BadEntry{"SnapshotListedTwice", "level_save_datas",
                 R"([{"placed_line_segments":[],"num_moves":3,"hints":[],"id":"a_3"},)"
                 R"({"num_moves":8,"id":"a_3"}])",
                 "", R"(level "a_3" is listed before)"},
        BadEntry{"AdsPackNotAText", "ads_unlocked_packs", R"([5,"c"])", "",
                 R"(entry 1 of "ads_unlocked_packs" is skipped: it is not a pack id)"},
        BadEntry{"AdsPackListedTwice", "ads_unlocked_packs", R"(["c","c"])", "",
                 R"(entry 2 of "ads_unlocked_packs" is skipped: pack "c" is listed before)"},
        BadEntry{"HintsNotANumber", "hint_amount", R"("many")", "0",
                 R"("hint_amount" is not a whole number; it reads as 0)"},
        BadEntry{"StarsNotWhole", "star_amount", "2.5", "0",
                 R"("star_amount" is not a whole number)"}),
    [](const ::testing::TestParamInfo<BadEntry>& info) { return std::string(info.param.name); });

}  // namespace
