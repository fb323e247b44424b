#pragma once
// The player's progress, the rules that turn it into locked and open packs and levels, and the
// game's section of the save file ("game"). The game manager is built on it: it derives from this
// class and adds the flow of play (starting levels, hints, completion, the popup).
//
// Progress is keyed by pack id and 0-based level index, never by position in the catalogue, so a
// save keeps working when the catalogue changes: progress of packs the catalogue no longer has
// stays in the save and is written back unchanged, and completed indices past a pack's last level
// are kept but not counted as completed levels of the pack.
//
// The section, members in this order:
//     "num_stars_earned"    [{"pack_id", "num_stars_earned"}]   kept as read, never changed
//     "last_completed"      [{"pack_id", "last_completed_level"}]   the furthest completed index
//     "level_statuses"      [{"pack_id", "level_statuses"}]   "index_status_index_status..."
//     "level_save_datas"    [the level's snapshot members, then "id" (the level's id)]
//     "star_amount", "ads_unlocked_packs" (ids in unlock order), "hint_amount",
//     "num_levels_till_ad"
// Per-pack lists and the pairs of a status string keep the order in which the entries were made
// (those read from the save first). Level statuses: 0 completed, 1 completed with the star.
//
// Loading a damaged section never stops the game and never throws progress away wholesale: a bad
// entry (no pack id, a pack listed twice, a value that is not a whole number, a status pair that
// does not read) is skipped with one warning line, and everything else is kept. A pack's furthest
// level is never read below its highest completed level, so a lost "last_completed" entry does
// not lock levels the player has completed.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/LevelData.h"
#include "board/LevelSaveData.h"
#include "framework/ISaveable.h"
#include "framework/JsonValue.h"
#include "platform/JsonNode.h"
#include "progression/OrderedMap.h"
#include "progression/PackInfo.h"

namespace Hollowpine::Linkwell {

class GameProgress : public ISaveable {
public:
    static constexpr const char* SaveIdOfGame = "game";
    /// Level statuses: completed, and completed within the star rule.
    static constexpr int StatusCompleted = 0;
    static constexpr int StatusStarEarned = 1;

    /// Level index -> status, in the order the levels were completed.
    using LevelStatuses = OrderedMap<int, int>;

    /// Every pack counts as open.
    bool unlockAllPacks = false;
    /// Every level counts as open.
    bool unlockAllLevels = false;

    // ---- The rules ----------------------------------------------------------------------

    bool IsLevelCompleted(const LevelData& level) const;
    bool HasEarnedStar(const LevelData& level) const;
    /// Open: every level when unlockAllLevels is set, the first level of every pack, and every
    /// level up to one past the pack's furthest completed level.
    bool IsLevelLocked(const LevelData& level) const;
    /// Open: every pack when unlockAllPacks is set, packs opened by a rewarded video, packs that
    /// open by stars once the star total reaches their amount, and every other pack.
    bool IsPackLocked(const PackInfo& pack) const;
    /// The furthest completed level's number (0 for none), at most the pack's level count.
    int GetNumCompletedLevels(const PackInfo& pack) const;
    /// GetNumCompletedLevels over the pack's level count, from 0 to 1 (0 for a pack without
    /// levels).
    float GetPackProgress(const PackInfo& pack) const;
    /// Opens the pack after a rewarded video; its id is stored once.
    void UnlockPack(const PackInfo& pack);

    /// The highest completed level index of the pack, or -1 when it has none.
    int LastCompletedLevel(const std::string& packId) const;
    /// Records a completion of the level with status 0 or 1: the pack's furthest index grows to
    /// the level's, the level's status is raised (never lowered), and the level's in-progress
    /// snapshot is dropped, so the next start of the level begins on a clean board.
    void RecordLevelComplete(LevelData& level, int status);

    // ---- Counters -----------------------------------------------------------------------

    int StarAmount() const { return starAmount_; }
    void SetStarAmount(int amount) { starAmount_ = amount; }
    /// Packs opened by a rewarded video, in the order they were opened.
    const std::vector<std::string>& AdsUnlockedPacks() const { return adsUnlockedPacks_; }
    int HintAmount() const { return hintAmount_; }
    /// Stores the amount, then tells OnValueChangedHintAmount.
    void SetHintAmount(int amount);
    /// Told the new amount each time it is set (the store shows it).
    std::function<void(int)> OnValueChangedHintAmount;
    /// A stored counter of completions between ads; it may go below 0.
    int NumLevelsTillAd() const { return numLevelsTillAd_; }
    void SetNumLevelsTillAd(int value) { numLevelsTillAd_ = value; }

    // ---- In-progress snapshots, by level id ----------------------------------------------

    /// The level's snapshot, made empty when the level has none yet. The board updates this
    /// very object while the level is played, so the save always holds the live state.
    std::shared_ptr<LevelSaveData> GetOrCreateLevelSaveData(LevelData& level);
    /// The level's snapshot, or null.
    std::shared_ptr<LevelSaveData> FindLevelSaveData(LevelData& level) const;
    /// What a level's snapshot is filed under: the level's id (the first line of its file), or
    /// the file's name for a file without one.
    static std::string LevelSaveDataKey(LevelData& level);

    // ---- The save section ---------------------------------------------------------------

    std::string SaveId() const override { return SaveIdOfGame; }
    /// The section from the current state; changes nothing.
    JsonObject Save() override;
    /// Reads the section the save manager holds for SaveId(); false when there is none.
    bool LoadSave();
    /// Replaces the progress, counters and snapshots with the section's; false, changing
    /// nothing, when there is no section (nothing, or not an object). A missing key reads as
    /// empty or 0; the hint listener is told the loaded amount.
    bool LoadSave(const Platform::JsonNode& section);

private:
    using PackNumbers = OrderedMap<std::string, int>;
    using PackStatuses = OrderedMap<std::string, LevelStatuses>;
    using LevelSaveDatas = std::map<std::string, std::shared_ptr<LevelSaveData>>;

    const LevelStatuses* StatusesOf(const LevelData& level) const;

    JsonArray SaveNumStarsEarned() const;
    JsonArray SaveLastCompleteLevels() const;
    JsonArray SaveLevelStatuses() const;
    JsonArray SaveLevelDatas() const;
    static PackNumbers LoadNumStarsEarned(const Platform::JsonNode& list);
    static PackNumbers LoadLastCompleteLevels(const Platform::JsonNode& list);
    static PackStatuses LoadLevelStatuses(const Platform::JsonNode& list);
    static LevelSaveDatas LoadLevelSaveDatas(const Platform::JsonNode& list);

    /// Pack id -> a number the game keeps unchanged.
    PackNumbers packNumStarsEarned;
    /// Pack id -> the highest completed level index; only grows.
    PackNumbers packLastCompletedLevel;
    /// Pack id -> (level index -> status); a status only goes up.
    PackStatuses packLevelStatuses;
    /// Level id -> the snapshot of the unfinished level.
    LevelSaveDatas levelSaveDatas;

    int starAmount_ = 0;
    std::vector<std::string> adsUnlockedPacks_;
    int hintAmount_ = 0;
    int numLevelsTillAd_ = 0;
};

}  // namespace Hollowpine::Linkwell
