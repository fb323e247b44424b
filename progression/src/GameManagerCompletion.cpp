// The game manager's handling of a completed level and of the level-complete popup's choice.

#include <any>
#include <functional>
#include <string>

#include "board/GameGrid.h"
#include "engine/Log.h"
#include "framework/PopupManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "progression/GameEventManager.h"
#include "progression/GameManager.h"
#include "progression/LevelCompleteResult.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/notifications/PushNotifications.h"

namespace Hollowpine::Linkwell {

namespace {

using ::Linkwell::Analytics::AnalyticsEvents;

constexpr const char* kLevelCompletedSound = "level-completed";

}  // namespace

// The total is raised before the event is sent, so a handler that reads it gets the new value.
void GameManager::IncreaseStarAmount(int amount) {
    SetStarAmount(StarAmount() + amount);
    if (GameEventManager::Exists())
        GameEventManager::Instance()->SendEvent(GameEventManager::EventId_StarsIncreased);
}

// Falls back to the pack id when no pack is active. The second report carries the count of starts,
// the same number that BeginLevel gave LevelXStarted for this level, so start and completion can
// be matched.
void GameManager::SetLevelComplete(LevelData& level, int status) {
    const std::string packName = activePackInfo_ ? activePackInfo_->packName : level.PackId();
    AnalyticsEvents::LevelAchieved(packName, level.LevelIndex() + 1);
    AnalyticsEvents::LevelXCompleted(StartedLevels());
    RecordLevelComplete(level, status);
}

void GameManager::OnActiveLevelComplete(const std::string&, const EventData& data) {
    if (!activePackInfo_ || !activeLevelData_) {
        Engine::Log::Warning("[GameManager] A level was completed before any level started");
        return;
    }
    // The bus has checked the event: one int, the moves.
    const int moves = std::any_cast<int>(data.at(0));
    // A side level ends here: no star, gift, saved progress or popup, and shownResult_ stays
    // empty.
    if (sideLevelSolved_) {
        // Copied: the handler may start another level, which ends this one.
        const std::function<void(int)> solved = sideLevelSolved_;
        solved(moves);
        return;
    }
    LevelData& level = *activeLevelData_;
    const int index = level.LevelIndex();
    // For example, index 4 with 6 lines solved in 6 moves, last completed index 3 and a gift
    // period of 5: the star is earned, the level is the new furthest, 5 % 5 == 0 gives the gift,
    // completedBefore is 4 and levelNumber is 5.
    LevelCompleteResult result;
    result.moves = moves;
    result.lines = static_cast<int>(level.LinePositions().size());
    result.earnedStarNow = moves <= result.lines;
    // Read before SetLevelComplete records this solve, so that a replay does not earn the same
    // star twice.
    result.hadStar = HasEarnedStar(level);
    if (!result.hadStar && result.earnedStarNow) IncreaseStarAmount(1);
    // Also read before the solve is recorded; afterwards this level could itself count as the last
    // completed one, and newFurthest would come out false.
    const int last = LastCompletedLevel(level.PackId());
    result.newFurthest = index > last;
    // A gift for every numLevelsForGift-th level of a pack, the first time it is reached.
    result.giftAwarded = result.newFurthest && (index + 1) % numLevelsForGift == 0;
    if (result.giftAwarded) {
        SetHintAmount(HintAmount() + 1);
        // The hint button shows the gift at once, while the popup tells of it.
        UpdateHintAmountText();
    }
    SetLevelComplete(level, result.earnedStarNow ? StatusStarEarned : StatusCompleted);

    result.isLastLevel = index == activePackInfo_->NumLevels() - 1;
    // `last` is an index from 0, so adding 1 turns it into the number of levels completed before
    // this solve.
    result.completedBefore = last + 1;
    result.levelNumber = index + 1;
    result.giftPeriod = numLevelsForGift;

    if (SoundManager::Exists()) SoundManager::Instance()->Play(kLevelCompletedSound);
    // Kept for ShowSolution, which needs the same result to reopen this popup.
    shownResult_ = result;
    ShowLevelCompletePopup(result);
    SetNumLevelsTillAd(NumLevelsTillAd() - 1);
    SetCompletedLevels(CompletedLevels() + 1);
    PushNotifications::InitLocalNotifications();
}

// Expects the chosen action as a string in the first value. A popup closed without data, or with
// an unknown action, changes nothing.
void GameManager::OnLevelCompletePopupClosed(bool, const std::optional<Popup::Data>& data) {
    if (!data || data->empty()) return;
    // The pointer form of any_cast gives null for a value of another type, where the reference
    // form would throw.
    const std::string* action = std::any_cast<std::string>(&data->front());
    if (action == nullptr) return;
    if (*action == ActionNextLevel) {
        NextLevel();
    } else if (*action == ActionReplay) {
        if (activePackInfo_ && activeLevelData_) StartLevel(*activePackInfo_, activeLevelData_);
    } else if (*action == ActionBackToLevelList) {
        if (ScreenManager::Exists()) ScreenManager::Instance()->Back();
    } else if (*action == ActionBackToBundleList) {
        if (ScreenManager::Exists()) ScreenManager::Instance()->BackTo(BundlesScreenId);
    } else if (*action == ActionShowSolution) {
        ShowSolution();
    }
}

void GameManager::ShowLevelCompletePopup(const LevelCompleteResult& result) {
    if (!PopupManager::Exists()) return;
    Popup* popup = PopupManager::Instance()->GetPopupById(LevelCompletePopupId);
    // A popup that is still open or fading is not shown over itself; the routine waits for it and
    // then calls this method again.
    if (popup && popup->state() != Popup::State::Hidden) {
        StartRoutine(ShowLevelCompletePopupWhenHidden(result));
        return;
    }
    // The popup may close after the manager is gone, so the callback holds a weak reference and
    // does nothing in that case.
    Engine::WeakRef<GameManager> self(this);
    PopupManager::Instance()->Show(LevelCompletePopupId, result.ToData(),
                                   [self](bool cancelled, const std::optional<Popup::Data>& out) {
                                       if (GameManager* manager = self.Get())
                                           manager->OnLevelCompletePopupClosed(cancelled, out);
                                   });
}

// The result is taken by value because the routine goes on after its caller has returned; a
// reference parameter could dangle by then.
Engine::Routine GameManager::ShowLevelCompletePopupWhenHidden(LevelCompleteResult result) {
    // A replay ended within the popup's own fade-out.
    while (PopupManager::Exists()) {
        // Looked up again in each frame, so no popup pointer is held across a wait.
        Popup* popup = PopupManager::Instance()->GetPopupById(LevelCompletePopupId);
        if (!popup || popup->state() == Popup::State::Hidden) break;
        co_await Engine::NextFrame{};
    }
    ShowLevelCompletePopup(result);
}

void GameManager::ShowSolution() {
    if (!shownResult_) return;
    // Marks a copy, so the stored result stays as it was first shown.
    LevelCompleteResult again = *shownResult_;
    again.shownAgain = true;
    GameGrid* grid = gameGrid.Get();
    // The board must still hold the active level in its solved state, since the solution popup is
    // opened only over a solved board.
    const bool solved = grid && activeLevelData_ &&
                        grid->Model().CurrentLevelData() == activeLevelData_ &&
                        grid->Model().CheckLevelComplete();
    Popup* popup =
        PopupManager::Exists() ? PopupManager::Instance()->GetPopupById(SolutionPopupId) : nullptr;
    if (!solved || !popup || !activePackInfo_) {
        Engine::Log::Warning("[GameManager] The solution can be shown only for a solved level");
        // Without a solution to show, the player gets the level-complete popup back and can choose
        // again.
        ShowLevelCompletePopup(again);
        return;
    }
    AnalyticsEvents::SolutionShown(activePackInfo_->packName, activeLevelData_->LevelIndex() + 1);
    Engine::WeakRef<GameManager> self(this);
    // However the solution popup is closed, the level-complete popup returns; `again` is captured
    // by value because this method has ended by then.
    PopupManager::Instance()->Show(SolutionPopupId, std::nullopt,
                                   [self, again](bool, const std::optional<Popup::Data>&) {
                                       if (GameManager* manager = self.Get())
                                           manager->ShowLevelCompletePopup(again);
                                   });
}

}  // namespace Hollowpine::Linkwell
