/*
 * Answers what the player has completed, starred and unlocked, and updates that state when a level
 * is solved, a pack is opened or the hint count changes. The furthest completed index of a pack
 * decides locks and progress, while the statuses of single levels decide completion and stars;
 * RecordLevelComplete writes both. Level snapshots lie in a map of their own, and each access to
 * it here takes its key from LevelSaveDataKey.
 */
#include "progression/GameProgress.h"

#include <algorithm>

namespace Hollowpine::Linkwell {

const GameProgress::LevelStatuses* GameProgress::StatusesOf(const LevelData& level) const {
    return packLevelStatuses.Find(level.PackId());
}

bool GameProgress::IsLevelCompleted(const LevelData& level) const {
    const LevelStatuses* statuses = StatusesOf(level);
    return statuses != nullptr && statuses->Contains(level.LevelIndex());
}

bool GameProgress::HasEarnedStar(const LevelData& level) const {
    const LevelStatuses* statuses = StatusesOf(level);
    const int* status = statuses != nullptr ? statuses->Find(level.LevelIndex()) : nullptr;
    return status != nullptr && *status == StatusStarEarned;
}

bool GameProgress::IsLevelLocked(const LevelData& level) const {
    if (unlockAllLevels) return false;
    if (level.LevelIndex() == 0) return false;
    const int* last = packLastCompletedLevel.Find(level.PackId());
    if (last == nullptr) return true;
    // With 4 as the last completed index, index 5 is open and index 6 is locked. A pack without an
    // entry has only index 0 open.
    return level.LevelIndex() > *last + 1;
}

bool GameProgress::IsPackLocked(const PackInfo& pack) const {
    if (unlockAllPacks) return false;
    if (std::find(adsUnlockedPacks_.begin(), adsUnlockedPacks_.end(), pack.packId) !=
        adsUnlockedPacks_.end())
        return false;
    // Holding exactly the required amount opens the pack: with 20 required, 20 is open and 19 is
    // locked.
    if (pack.unlockType == PackUnlockType::Stars) return starAmount_ < pack.unlockStarsAmount;
    return false;
}

// The furthest index is turned into a count, gaps included: index 4 gives 5, or 3 in a pack of
// three levels. A pack without an entry gives -1 + 1 = 0.
int GameProgress::GetNumCompletedLevels(const PackInfo& pack) const {
    // Indices past the pack's end come from a longer version of the pack: not shown.
    return std::min(LastCompletedLevel(pack.packId) + 1, pack.NumLevels());
}

float GameProgress::GetPackProgress(const PackInfo& pack) const {
    if (pack.NumLevels() == 0) return 0.0f;
    return static_cast<float>(GetNumCompletedLevels(pack)) / static_cast<float>(pack.NumLevels());
}

void GameProgress::UnlockPack(const PackInfo& pack) {
    if (std::find(adsUnlockedPacks_.begin(), adsUnlockedPacks_.end(), pack.packId) ==
        adsUnlockedPacks_.end())
        adsUnlockedPacks_.push_back(pack.packId);
}

int GameProgress::LastCompletedLevel(const std::string& packId) const {
    const int* last = packLastCompletedLevel.Find(packId);
    return last != nullptr ? *last : -1;
}

void GameProgress::RecordLevelComplete(LevelData& level, int status) {
    // Solving an earlier level again must not pull the furthest index back: with 7 stored, index 3
    // leaves 7.
    if (int* last = packLastCompletedLevel.Find(level.PackId()))
        *last = std::max(*last, level.LevelIndex());
    else
        packLastCompletedLevel.Add(level.PackId(), level.LevelIndex());
    LevelStatuses& statuses = packLevelStatuses.GetOrAdd(level.PackId());
    if (int* stored = statuses.Find(level.LevelIndex()))
        *stored = std::max(*stored, status);
    else
        statuses.Add(level.LevelIndex(), status);
    levelSaveDatas.erase(LevelSaveDataKey(level));
}

void GameProgress::SetHintAmount(int amount) {
    hintAmount_ = amount;
    // The field is set first, so a listener that reads it back sees the new amount.
    if (OnValueChangedHintAmount) OnValueChangedHintAmount(amount);
}

std::shared_ptr<LevelSaveData> GameProgress::GetOrCreateLevelSaveData(LevelData& level) {
    // operator[] inserts a null pointer for a new key; the reference lets the next line fill that
    // same slot, so later calls share one object.
    std::shared_ptr<LevelSaveData>& data = levelSaveDatas[LevelSaveDataKey(level)];
    if (!data) data = std::make_shared<LevelSaveData>();
    return data;
}

std::shared_ptr<LevelSaveData> GameProgress::FindLevelSaveData(LevelData& level) const {
    auto found = levelSaveDatas.find(LevelSaveDataKey(level));
    return found != levelSaveDatas.end() ? found->second : nullptr;
}

// SaveLevelDatas writes this key out as "id", so changing the rule cuts existing saves off from
// their levels.
std::string GameProgress::LevelSaveDataKey(LevelData& level) {
    return level.Id().value_or(level.FileName());
}

}  // namespace Hollowpine::Linkwell
