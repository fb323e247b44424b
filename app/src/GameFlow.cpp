/*
 * Adds the game screen, the game manager and the game's popups to a navigation canvas, and can
 * start a chosen level. BuildGameOn relies on a ScreenManager and a PopupManager that already
 * exist; BuildStandaloneGame creates them and a home screen, then loads the catalogue and calls
 * it. CheckLevelChoice tests a choice against the catalogue without needing a game manager, while
 * StartChosenLevel runs later, through StartWhenScreensUp.
 */
#include "GameFlow.h"

#include <utility>
#include <vector>

#include "GameScreen.h"
#include "LevelCompletePopupView.h"
#include "PackRowView.h"
#include "ScreenRoom.h"
#include "ScreenViews.h"
#include "SolutionPopupView.h"
#include "StartWhenScreensUp.h"
#include "StorePopupView.h"
#include "Theme.h"
#include "UiKit.h"
#include "board/GameGrid.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/PopupManager.h"
#include "framework/ScreenManager.h"
#include "progression/Catalogue.h"
#include "progression/GameManager.h"
#include "progression/GameSettings.h"

namespace Linkwell {
namespace {

using Engine::GameObject;
using Hollowpine::Linkwell::BundleInfo;
using Hollowpine::Linkwell::GameManager;
using Hollowpine::Linkwell::PackInfo;

/// Starts the chosen level through the game manager (even one not open yet, as --level says).
void StartChosenLevel(const LevelChoice& choice) {
    if (!GameManager::Exists()) return;
    GameManager& game = *GameManager::Instance();
    const PackInfo* pack = game.FindPackInfo(choice.packId);
    if (!pack) return;
    // Levels are numbered from 1, so number 1 is index 0. at() throws for a number outside the
    // pack.
    const auto& level = pack->LevelDatas().at(static_cast<size_t>(choice.number - 1));
    if (game.IsPackLocked(*pack) || game.IsLevelLocked(*level))
        Engine::Log::Info("[Linkwell] Level " + std::to_string(choice.number) + " of " +
                          choice.packId + " is not open yet; --level starts it anyway");
    game.StartLevel(*pack, level);
}

// Lists the packs of all bundles for the error message: packs "a" and "b" give "a, b", and an
// empty catalogue gives "none".
std::string PackIds(const std::vector<BundleInfo>& bundles) {
    std::string ids;
    for (const BundleInfo& bundle : bundles)
        for (const PackInfo& pack : bundle.packInfos)
            ids += (ids.empty() ? "" : ", ") + pack.packId;
    return ids.empty() ? "none" : ids;
}

}  // namespace

// Writes to the error text only when it returns false.
bool CheckLevelChoice(const std::vector<BundleInfo>& bundles, const LevelChoice& level,
                      std::string& error) {
    const PackInfo* pack = Hollowpine::Linkwell::Catalogue::FindPack(bundles, level.packId);
    if (!pack) {
        error = "option --level: the catalogue has no pack '" + level.packId +
                "' (its packs: " + PackIds(bundles) + ")";
        return false;
    }
    // Numbers count from 1, so the count itself is still valid: a pack of 30 accepts 30 and
    // refuses 31.
    if (level.number > pack->NumLevels()) {
        error = "option --level: pack '" + level.packId + "' has " +
                std::to_string(pack->NumLevels()) + " levels, not " + std::to_string(level.number);
        return false;
    }
    return true;
}

// Both manager instances are used without a null check, so they must exist before this call. The
// layer must be a child of the same canvas, as its sibling index is used to place the screen.
GameManager& BuildGameOn(GameObject& canvas, GameObject& layer, std::vector<BundleInfo> bundles,
                         const std::optional<LevelChoice>& level, bool underTopBar) {
    // The new screen starts as the last child. With the home screen at index 0 and the popups at
    // 1, moving it to 1 pushes the popups to 2, above it.
    GameScreenParts game = BuildGameScreen(canvas, underTopBar);
    // Under the popups, which are drawn over every screen.
    game.screen->gameObject().SetSiblingIndex(layer.GetSiblingIndex());
    Hollowpine::ScreenManager::Instance()->screens.emplace_back(game.screen);
    // Has to happen before the bundles are moved into the scene data below.
    for (BundleInfo& bundle : bundles)
        bundle.packListItemTemplate = BuildPackRow;

    // Collects everything the manager needs, so that it is complete when its constructor receives
    // it.
    Hollowpine::Linkwell::GameManagerScene scene;
    scene.settings = Hollowpine::Linkwell::GameSettings::Load();
    scene.bundleInfos = std::move(bundles);
    scene.gameGrid = game.board.grid;
    scene.hintAmountText = game.board.hintCount;
    scene.lastLevelButton = game.board.previous;
    scene.nextLevelButton = game.board.next;
    scene.lastLevelButtonImg = game.board.previous->gameObject().GetComponent<Engine::Image>();
    scene.nextLevelButtonImg = game.board.next->gameObject().GetComponent<Engine::Image>();
    scene.enableColor = Theme::PanelRaised;
    scene.disableColor = Theme::Panel;
    GameObject& managers = GameObject::Create("GameManager");
    GameManager& manager = managers.AddComponent<GameManager>(std::move(scene));
    // The choice is copied into the closure, because the level parameter is a reference that may
    // be gone when the closure runs.
    if (level)
        managers.AddComponent<StartWhenScreensUp>([choice = *level] { StartChosenLevel(choice); });

    Hollowpine::PopupManager& popups = *Hollowpine::PopupManager::Instance();
    // Registered after the manager is created, since the store popup takes a reference to it.
    popups.AddPopup(GameManager::LevelCompletePopupId, BuildLevelCompletePopup(layer));
    popups.AddPopup(GameManager::NotEnoughHintsPopupId, BuildStorePopup(layer, manager));
    popups.AddPopup(GameManager::SolutionPopupId, BuildSolutionPopup(layer, *game.board.grid));
    return manager;
}

void BuildStandaloneGame(const std::optional<LevelChoice>& level) {
    GameObject& canvas = GameObject::Create("Navigation");
    AddScreenCanvas(canvas);
    GameObject& managers = GameObject::Create("NavigationManagers");
    // Both managers must be in place before BuildGameOn fetches them through Instance().
    auto& screens = managers.AddComponent<Hollowpine::ScreenManager>();
    managers.AddComponent<Hollowpine::PopupManager>();
    screens.screens.emplace_back(
        &MakeScreen(canvas, "HomeScreen", "main", Hollowpine::TransitionInfo::Type::Fade, 0.3f));
    GameObject& layer = UiKit::Stretch("Popups", canvas);
    BuildGameOn(canvas, layer, Hollowpine::Linkwell::Catalogue::Load(), level);
}

}  // namespace Linkwell
