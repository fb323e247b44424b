// The game manager's start-up, level starts, hints and notifications. Completion and the popup's
// choice are in GameManagerCompletion.cpp.

#include "progression/GameManager.h"

#include <algorithm>
#include <utility>

#include "board/GameGrid.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "framework/PopupManager.h"
#include "framework/SaveManager.h"
#include "framework/ScreenManager.h"
#include "progression/Catalogue.h"
#include "progression/GameEventManager.h"
#include "services/ads/ADSController.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsSettings.h"
#include "services/analytics/providers/GameProviders.h"
#include "services/network/RemoteConfig.h"

namespace Hollowpine::Linkwell {

namespace {

using ::Linkwell::Analytics::AnalyticsEvents;

constexpr int kTargetFrameRate = 60;

}  // namespace

// numLevelsForGift is raised to at least 1 because OnActiveLevelComplete takes a remainder by it,
// and a remainder by 0 is undefined; a setting of 0 thus acts as 1, a gift for every newly reached
// level.
GameManager::GameManager(GameManagerScene scene)
    : bundleInfos(std::move(scene.bundleInfos)),
      startingHints(scene.settings.startingHints),
      numLevelsForGift(std::max(scene.settings.numLevelsForGift, 1)),
      numLevelsBetweenAds(scene.settings.numLevelsBetweenAds),
      gameGrid(scene.gameGrid),
      hintAmountText(scene.hintAmountText),
      lastLevelButton(scene.lastLevelButton),
      nextLevelButton(scene.nextLevelButton),
      lastLevelButtonImg(scene.lastLevelButtonImg),
      nextLevelButtonImg(scene.nextLevelButtonImg),
      enableColor(scene.enableColor),
      disableColor(scene.disableColor),
      freeHints(scene.settings.freeHints),
      startingStars(scene.settings.startingStars) {
    unlockAllPacks = scene.settings.unlockAllPacks;
    unlockAllLevels = scene.settings.unlockAllLevels;
}

// ---- Notifications and counters ------------------------------------------------------------

Engine::Event<bool>& GameManager::ApplicationPauseStatusChanged() {
    // One event for the whole program, built on first use; it is not tied to the life of a
    // manager.
    static Engine::Event<bool> event;
    return event;
}

Engine::Event<bool>& GameManager::ApplicationFocusChanged() {
    static Engine::Event<bool> event;
    return event;
}

void GameManager::OnApplicationPause(bool paused) {
    ApplicationPauseStatusChanged().Invoke(paused);
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    ApplicationFocusChanged().Invoke(hasFocus);
}

// Counts starts, not distinct levels: BeginLevel raises it for replays and side levels too. It is
// kept in the preferences and reads as 0 before the first start.
int GameManager::StartedLevels() {
    return Engine::Preferences::GetInt(StartedLevelsKey, 0);
}

void GameManager::SetStartedLevels(int value) {
    Engine::Preferences::SetInt(StartedLevelsKey, value);
}

int GameManager::CompletedLevels() {
    return Engine::Preferences::GetInt(CompletedLevelsKey, 0);
}

void GameManager::SetCompletedLevels(int value) {
    Engine::Preferences::SetInt(CompletedLevelsKey, value);
}

// ---- Start-up -------------------------------------------------------------------------------

void GameManager::Awake() {
    StartRoutine(StartUp());
}

// Everything before the co_await runs without a pause, so the completion handler, the save data
// and the board are in place before the remote configuration is asked for.
Engine::Routine GameManager::StartUp() {
    Engine::Application::SetTargetFrameRate(kTargetFrameRate);
    // Registered once per run: a second set would send every event twice.
    if (Tarnwick::Analytics::Providers().empty())
        Kestrel::Analytics::RegisterGameProviders(
            ::Linkwell::Analytics::AnalyticsSettings::Load().attributionKey);
    SingletonComponent<GameManager>::Awake();

    // Kept in a member because OnDestroy has to hand the same handler back to the bus; it captures
    // `this`, so it must not stay registered after the manager is gone.
    levelCompletedHandler_ = [this](const std::string& eventId, const EventData& data) {
        OnActiveLevelComplete(eventId, data);
    };
    if (GameEventManager::Exists())
        GameEventManager::Instance()->RegisterEventHandler(
            GameEventManager::EventId_ActiveLevelCompleted, levelCompletedHandler_);
    else
        Engine::Log::Error("[GameManager] There is no event bus: levels cannot be completed");

    if (SaveManager::Exists()) {
        SaveManager::Instance()->Register(*this);
        // Remembered so that OnDestroy unregisters only what was really registered here.
        registeredForSave_ = true;
    }
    // The starting amounts apply only when no save was loaded; a player who comes back does not
    // get the starting hints again.
    if (!LoadSave()) {
        SetHintAmount(startingHints);
        SetNumLevelsTillAd(numLevelsBetweenAds);
    }

    if (GameGrid* grid = gameGrid.Get()) {
        grid->Initialize();
        // The board reports its solve; the bus carries it to whoever listens, this manager first.
        gridCompletedListener_ = grid->onLevelCompleted.AddListener([](int moves) {
            if (GameEventManager::Exists())
                GameEventManager::Instance()->SendEvent(
                    GameEventManager::EventId_ActiveLevelCompleted, {moves});
        });
    }
    // Comes after the save has been read, so a setting of 1 or more replaces the star total at
    // every start-up; 0 leaves the total alone.
    if (startingStars >= 1) SetStarAmount(startingStars);

    // A routine of its own, so that waiting for the splash screen and fetching the configuration
    // do not hold each other up.
    StartRoutine(WaitForSplashScreen());
    co_await RemoteConfig::FetchDataAsync();
}

Engine::Routine GameManager::WaitForSplashScreen() {
    // Tested before the first wait, so a splash screen that is already over is reported without
    // losing a frame.
    while (!Engine::Application::isSplashScreenFinished())
        co_await Engine::NextFrame{};
    AnalyticsEvents::LaunchScreenDisappear();
}

void GameManager::OnDestroy() {
    // The handler is still empty if StartUp did not get as far as setting it; then there is
    // nothing to take back.
    if (GameEventManager::Exists() && levelCompletedHandler_)
        GameEventManager::Instance()->UnRegisterEventHandler(
            GameEventManager::EventId_ActiveLevelCompleted, levelCompletedHandler_);
    if (GameGrid* grid = gameGrid.Get())
        grid->onLevelCompleted.RemoveListener(gridCompletedListener_);
    // The section's last state stays in the file.
    if (registeredForSave_ && SaveManager::Exists()) SaveManager::Instance()->Unregister(*this);
    registeredForSave_ = false;
}

// ---- Levels ---------------------------------------------------------------------------------

const PackInfo* GameManager::FindPackInfo(const std::string& packId) const {
    // The pointer leads into bundleInfos; null when no bundle has the pack.
    return Catalogue::FindPack(bundleInfos, packId);
}

void GameManager::StartLevel(const PackInfo& pack, const std::shared_ptr<LevelData>& level) {
    if (!level) {
        Engine::Log::Error("[GameManager] StartLevel without a level");
        return;
    }
    // Without this, solving the ordinary level would call the handler left by an earlier side
    // level, and OnActiveLevelComplete would return before giving a star or recording progress.
    sideLevelSolved_ = nullptr;
    BeginLevel(pack, level, GetOrCreateLevelSaveData(*level));
}

// Plays a level on a snapshot supplied by the caller instead of the stored level data. On a solve,
// `onSolved` gets the number of moves and takes the place of the stars, gifts, popup and counters;
// with an empty `onSolved` the solve is handled like that of an ordinary level.
void GameManager::StartSideLevel(const PackInfo& pack, const std::shared_ptr<LevelData>& level,
                                 std::shared_ptr<LevelSaveData> snapshot,
                                 std::function<void(int)> onSolved) {
    if (!level || !snapshot) {
        Engine::Log::Error("[GameManager] StartSideLevel without a level");
        return;
    }
    sideLevelSolved_ = std::move(onSolved);
    BeginLevel(pack, level, snapshot);
}

// Shared by ordinary and side levels. The active pack, the active level and the board are set
// before the event goes out, so handlers of EventId_LevelStarted already find the new level in
// place.
void GameManager::BeginLevel(const PackInfo& pack, const std::shared_ptr<LevelData>& level,
                             const std::shared_ptr<LevelSaveData>& snapshot) {
    // Copied first: `pack` may be the active pack itself.
    activePackInfo_ = PackInfo(pack);
    activeLevelData_ = level;
    // Dropped so that ShowSolution cannot bring back the result of the level played before.
    shownResult_.reset();
    if (GameGrid* grid = gameGrid.Get()) grid->SetupLevel(level, snapshot);
    UpdateHintAmountText();
    UpdateLevelButtons();
    if (GameEventManager::Exists())
        GameEventManager::Instance()->SendEvent(GameEventManager::EventId_LevelStarted);
    if (ScreenManager::Exists()) ScreenManager::Instance()->Show(GameScreenId);
    // Asked at every start; the advertising controller holds it to the remote interval.
    if (ADSController::Exists()) ADSController::Instance()->ShowInter();
    Engine::Log::Info("Inter showed");
    const int started = StartedLevels() + 1;
    SetStartedLevels(started);
    // Level indexes count from 0 and the reports from 1: index 4 is reported as level 5. `started`
    // is the player's running number of starts over all packs.
    AnalyticsEvents::LevelStarted(activePackInfo_->packName, started, level->LevelIndex() + 1);
    AnalyticsEvents::LevelXStarted(started);
}

void GameManager::NextLevel() {
    if (!activePackInfo_ || !activeLevelData_) return;
    const int i = activeLevelData_->LevelIndex() + 1;
    const auto& levels = activePackInfo_->LevelDatas();
    // Does nothing on the last level: in a pack of 10, index 9 gives i = 10, which is out of
    // range.
    if (i < static_cast<int>(levels.size()))
        StartLevel(*activePackInfo_, levels[static_cast<size_t>(i)]);
}

void GameManager::LastLevel() {
    if (!activePackInfo_ || !activeLevelData_) return;
    const int i = activeLevelData_->LevelIndex() - 1;
    const auto& levels = activePackInfo_->LevelDatas();
    // On the first level i is -1; it must be ruled out before the cast to size_t, which would turn
    // it into a huge index.
    if (i >= 0 && i < static_cast<int>(levels.size()))
        StartLevel(*activePackInfo_, levels[static_cast<size_t>(i)]);
}

void GameManager::UpdateLevelButtons() {
    // Both buttons stay off while no level is active.
    bool hasNext = false, hasPrevious = false;
    if (activePackInfo_ && activeLevelData_) {
        const auto& levels = activePackInfo_->LevelDatas();
        const size_t next = static_cast<size_t>(activeLevelData_->LevelIndex()) + 1;
        // The size test comes first and guards the index: at the last of 10 levels `next` is 10
        // and levels[10] is not touched. A next level that exists but is locked also turns the
        // button off.
        hasNext = next < levels.size() && !IsLevelLocked(*levels[next]);
        hasPrevious = activeLevelData_->LevelIndex() > 0;
    }
    SetInteractableBtn(nextLevelButton.Get(), nextLevelButtonImg.Get(), hasNext);
    SetInteractableBtn(lastLevelButton.Get(), lastLevelButtonImg.Get(), hasPrevious);
}

// Either pointer may be null, so a button without an image, or one already destroyed, is accepted.
void GameManager::SetInteractableBtn(Engine::Button* button, Engine::Image* image, bool on) {
    if (button) button->interactable = on;
    if (image) image->color = on ? enableColor : disableColor;
}

// ---- Hints ----------------------------------------------------------------------------------

void GameManager::UpdateHintAmountText() {
    // The label switches to NoHintsLabel below 1 instead of showing "0".
    if (Engine::Text* label = hintAmountText.Get())
        label->text = HintAmount() < 1 ? NoHintsLabel : std::to_string(HintAmount());
}

void GameManager::ShowHint() {
    if (!activePackInfo_ || !activeLevelData_) return;
    // With freeHints set, a player without hints passes this test; otherwise the popup opens and
    // no hint is used.
    if (HintAmount() < 1 && !freeHints) {
        if (PopupManager::Exists()) PopupManager::Instance()->Show(NotEnoughHintsPopupId);
        return;
    }
    AnalyticsEvents::HintUsed(activePackInfo_->packName, activeLevelData_->LevelIndex() + 1);
    // Free hints still draw on the count while there is one: 3 becomes 2. At 0 the subtraction
    // gives -1, which is held at 0.
    SetHintAmount(std::max(HintAmount() - 1, 0));
    UpdateHintAmountText();
    if (GameGrid* grid = gameGrid.Get()) grid->ShowHint();
}

// Refreshes the label itself, so callers need not do so after giving hints.
void GameManager::GiveHints(int amount) {
    SetHintAmount(HintAmount() + amount);
    UpdateHintAmountText();
}

}  // namespace Hollowpine::Linkwell
