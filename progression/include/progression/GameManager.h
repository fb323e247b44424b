#pragma once
// The game's progression manager: it owns the catalogue and the player's progress (GameProgress,
// whose rules and save section it inherits), plays one level at a time on the board, keeps the
// hint counter and the game screen's hint, next and previous buttons, and turns the board's
// "ActiveLevelCompleted" into the star, the gift, the level's status and the level-complete
// popup, whose choice it then carries out.
//
// Start-up, when the component is created (the event bus and the save manager must exist): 60
// frames a second; the four analytics providers (unless something registered providers before);
// the singleton; the completion handler on the bus; the save section (a player without one gets
// `startingHints` hints and `numLevelsBetweenAds` on the ad counter); the board's one-time set-up;
// a positive `startingStars` as the star total; then, without blocking, the report of the splash
// screen's end and the remote-configuration fetch. The manager opens no screen.
//
// A level start (the level list, the popup's "replay", next and previous) sets the level up on
// the board from its in-progress snapshot, refreshes the hint label and the two buttons, sends
// "LevelStarted", shows the screen "game", asks for an interstitial ("Inter showed" in the log),
// counts "StartedLevels" and reports the start.
//
// A completion: the star when moves <= lines and the level had none; a gift (one hint) when the
// level is the pack's new furthest and its number a multiple of `numLevelsForGift`; the level's
// status (never lowered) and the end of its snapshot; the chime; the popup "level_complete" with
// the ten values of LevelCompleteResult; the ad counter down by one; "CompletedLevels" up by one;
// the evening reminder's set-up. The popup closes with "next_level", "replay",
// "back_to_level_list", "back_to_bundle_list" or "show_solution".
//
// "show_solution" (a solved level only) reports "solution_shown", opens the popup "solution",
// over which the board replays the level's solution, and, once it has closed, the level-complete
// popup again with the same result, settled (nothing awarded, counted or saved again).
//
// The two preference counters live outside the save file, in the engine's preferences.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/Graphic.h"
#include "framework/Popup.h"
#include "framework/SingletonComponent.h"
#include "progression/BundleInfo.h"
#include "progression/EventManager.h"
#include "progression/GameProgress.h"
#include "progression/GameSettings.h"
#include "progression/LevelCompleteResult.h"
#include "progression/PackInfo.h"

namespace Hollowpine::Linkwell {

class GameGrid;

/// What the scene gives the game manager when it creates it.
struct GameManagerScene {
    GameSettings settings;
    std::vector<BundleInfo> bundleInfos;
    Engine::WeakRef<GameGrid> gameGrid;
    Engine::WeakRef<Engine::Text> hintAmountText;
    Engine::WeakRef<Engine::Button> lastLevelButton, nextLevelButton;
    Engine::WeakRef<Engine::Image> lastLevelButtonImg, nextLevelButtonImg;
    Engine::Color enableColor = Engine::Color::White();
    Engine::Color disableColor = Engine::Color(1.0f, 1.0f, 1.0f, 0.35f);
};

class GameManager : public SingletonComponent<GameManager>, public GameProgress {
public:
    static constexpr const char* TypeName = "GameManager";

    static constexpr const char* GameScreenId = "game";
    static constexpr const char* BundlesScreenId = "bundles";
    static constexpr const char* LevelCompletePopupId = "level_complete";
    static constexpr const char* NotEnoughHintsPopupId = "not_enough_hints";
    static constexpr const char* ActionNextLevel = "next_level";
    static constexpr const char* ActionReplay = "replay";
    static constexpr const char* ActionBackToLevelList = "back_to_level_list";
    static constexpr const char* ActionBackToBundleList = "back_to_bundle_list";
    static constexpr const char* ActionShowSolution = "show_solution";
    static constexpr const char* SolutionPopupId = "solution";
    /// The hint label with no hint left: the button then offers a rewarded video.
    static constexpr const char* NoHintsLabel = "Ads";
    static constexpr const char* StartedLevelsKey = "StartedLevels";
    static constexpr const char* CompletedLevelsKey = "CompletedLevels";

    // ---- Set up with the scene -----------------------------------------------------------

    std::vector<BundleInfo> bundleInfos;
    int startingHints = 5;
    /// At least 1.
    int numLevelsForGift = 25;
    int numLevelsBetweenAds = 0;
    Engine::WeakRef<GameGrid> gameGrid;
    Engine::WeakRef<Engine::Text> hintAmountText;
    Engine::WeakRef<Engine::Button> lastLevelButton, nextLevelButton;
    Engine::WeakRef<Engine::Image> lastLevelButtonImg, nextLevelButtonImg;
    Engine::Color enableColor = Engine::Color::White();
    Engine::Color disableColor = Engine::Color(1.0f, 1.0f, 1.0f, 0.35f);
    // unlockAllPacks and unlockAllLevels: GameProgress's.
    bool freeHints = false;
    int startingStars = 0;

    explicit GameManager(GameManagerScene scene = {});

    // ---- Notifications of the whole class ------------------------------------------------

    /// The application went to the background (true) or came back (false).
    static Engine::Event<bool>& ApplicationPauseStatusChanged();
    /// The application gained (true) or lost (false) the focus.
    static Engine::Event<bool>& ApplicationFocusChanged();

    // ---- Preference counters ------------------------------------------------------------

    /// Levels started (every start, replay, next and previous).
    static int StartedLevels();
    static void SetStartedLevels(int value);
    /// Levels completed (replays included).
    static int CompletedLevels();
    static void SetCompletedLevels(int value);

    // ---- Play ---------------------------------------------------------------------------

    const std::vector<BundleInfo>& BundleInfos() const { return bundleInfos; }
    /// The catalogue's pack of that id, or null.
    const PackInfo* FindPackInfo(const std::string& packId) const;
    /// The pack and level of the current or last play; empty until the first StartLevel.
    const std::optional<PackInfo>& ActivePackInfo() const { return activePackInfo_; }
    const std::shared_ptr<LevelData>& ActiveLevelData() const { return activeLevelData_; }

    void StartLevel(const PackInfo& pack, const std::shared_ptr<LevelData>& level);
    /// Plays a level that is not the catalogue's (the daily board) as StartLevel does, from the
    /// snapshot given; its solve earns no star or gift, records no progress and opens no
    /// level-complete popup: the moves go to `onSolved` instead. The next StartLevel ends it.
    void StartSideLevel(const PackInfo& pack, const std::shared_ptr<LevelData>& level,
                        std::shared_ptr<LevelSaveData> snapshot, std::function<void(int)> onSolved);
    /// The level on the board came through StartSideLevel.
    bool IsPlayingSideLevel() const { return static_cast<bool>(sideLevelSolved_); }
    /// The level after (before) the active one in its pack; nothing at the pack's end (start).
    void NextLevel();
    void LastLevel();
    /// One hint on the board, or the popup "not_enough_hints" when none is left (and hints are
    /// not free).
    void ShowHint();
    /// Adds hints (a rewarded video) and refreshes the hint label.
    void GiveHints(int amount);

    void OnActiveLevelComplete(const std::string& eventId, const EventData& data);
    void OnLevelCompletePopupClosed(bool cancelled, const std::optional<Popup::Data>& data);
    /// The solution of the solved level on the board, then its level-complete popup again.
    void ShowSolution();

    void UpdateHintAmountText();
    void UpdateLevelButtons();
    void SetInteractableBtn(Engine::Button* button, Engine::Image* image, bool on);
    /// Reports the completion and records it with the status (0, or 1 for the star).
    void SetLevelComplete(LevelData& level, int status);
    /// Adds to the star total and sends "StarsIncreased".
    void IncreaseStarAmount(int amount);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    Engine::Routine StartUp();
    Engine::Routine WaitForSplashScreen();
    /// Opens the level-complete popup with a result once it is hidden (it may still be fading).
    void ShowLevelCompletePopup(const LevelCompleteResult& result);
    Engine::Routine ShowLevelCompletePopupWhenHidden(LevelCompleteResult result);
    void BeginLevel(const PackInfo& pack, const std::shared_ptr<LevelData>& level,
                    const std::shared_ptr<LevelSaveData>& snapshot);

    std::optional<PackInfo> activePackInfo_;
    std::shared_ptr<LevelData> activeLevelData_;
    /// The result the level-complete popup shows for the solve on the board.
    std::optional<LevelCompleteResult> shownResult_;
    /// Set while a side level is on the board.
    std::function<void(int)> sideLevelSolved_;
    EventHandler levelCompletedHandler_;
    /// The board's completion, forwarded to the bus.
    int gridCompletedListener_ = 0;
    bool registeredForSave_ = false;
};

}  // namespace Hollowpine::Linkwell
