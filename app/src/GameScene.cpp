#include "GameScene.h"

#include "AnalyticsWiring.h"
#include "BundleScreenView.h"
#include "FrameworkServices.h"
#include "HomeScreenView.h"
#include "LevelListView.h"
#include "Managers.h"
#include "PackRowView.h"
#include "PopupViews.h"
#include "ScreenRoom.h"
#include "ScreenViews.h"
#include "SettingsPopupView.h"
#include "StorePopupView.h"
#include "Theme.h"
#include "TopBarView.h"
#include "UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "framework/AdjustRectTransformForSafeArea.h"
#include "framework/GameUIAreaController.h"
#include "framework/PopupManager.h"
#include "framework/ScreenManager.h"
#include "framework/SettingsPopup.h"
#include "progression/Catalogue.h"
#include "progression/GameManager.h"
#include "progression/GameSettings.h"

namespace Linkwell {

using Engine::GameObject;
using Hollowpine::Linkwell::GameManager;
using namespace UiKit;

namespace {

/// The game area's shape: a phone's 9:16, a tablet's 3:4; never narrower than the smallest display
/// the screens are laid out for.
constexpr float kPhoneAspect = 9.0f / 16.0f;
constexpr float kTabletAspect = 3.0f / 4.0f;
constexpr float kUnitsPerDp = Theme::ReferenceDpi / 160.0f;

GameManager& BuildGameManager(GameObject& parent) {
    std::vector<Hollowpine::Linkwell::BundleInfo> bundles = Hollowpine::Linkwell::Catalogue::Load();
    for (auto& bundle : bundles)
        bundle.packListItemTemplate = BuildPackRow;
    const Hollowpine::Linkwell::GameSettings settings = Hollowpine::Linkwell::GameSettings::Load();
    auto& game = GameObject::Create("GameManager", &parent).AddComponent<GameManager>();
    game.bundleInfos = std::move(bundles);
    game.unlockAllPacks = settings.unlockAllPacks;
    game.unlockAllLevels = settings.unlockAllLevels;
    return game;
}

/// The column every menu screen and the top bar live in.
GameObject& BuildGameArea(GameObject& canvas) {
    GameObject& area = Stretch("GameArea", canvas);
    auto& fitter = area.AddComponent<Engine::AspectRatioFitter>();
    fitter.aspectMode = Engine::AspectRatioFitter::AspectMode::ColumnInParent;
    fitter.aspectRatio = kPhoneAspect;
    fitter.minimumWidth = Theme::SmallestDisplayWidthDp * kUnitsPerDp;
    auto& controller = area.AddComponent<Hollowpine::GameUIAreaController>();
    controller.gameUIAreaContainer = &area;
    controller.aspectRatioForPhone = kPhoneAspect;
    controller.aspectRatioForTablet = kTabletAspect;
    return area;
}

}  // namespace

GameObject& BuildGameScene(const std::string& language, bool analyticsDebug) {
    BuildManagers(language);
    BuildServices(analyticsDebug);
    InstallFrameworkServices();

    GameObject& managers = GameObject::Create("GameManagers");
    GameManager& game = BuildGameManager(managers);
    auto& screens = managers.AddComponent<Hollowpine::ScreenManager>();
    auto& popups = managers.AddComponent<Hollowpine::PopupManager>();

    GameObject& canvas = GameObject::Create("Game");
    AddScreenCanvas(canvas);
    AddImage(Stretch("Background", canvas), "", Theme::Background);

    auto& gameScreen = MakeScreen<Hollowpine::Screen>(
        canvas, "GameScreen", "game", Hollowpine::TransitionInfo::Type::Swipe, kSwipeSeconds);
    ScreenBackground(gameScreen.gameObject());

    GameObject& area = BuildGameArea(canvas);
    auto& home = BuildHomeScreen(area);
    auto& bundles = BuildBundleScreen(area);
    auto& levels = BuildLevelListScreen(area);
    auto& more = MakeScreen<Hollowpine::Screen>(
        area, "CrossPromoScreen", Hollowpine::ScreenManager::CrossPromoScreenId,
        Hollowpine::TransitionInfo::Type::Fade, kFadeSeconds);
    ScreenBackground(more.gameObject());
    BuildCrossPromoPanel(more, screens, kTopBarHeight);
    for (Hollowpine::Screen* s :
         std::initializer_list<Hollowpine::Screen*>{&home, &bundles, &levels, &gameScreen, &more})
        screens.screens.emplace_back(s);

    GameObject& barFrame = Stretch("TopBarFrame", area);
    barFrame.AddComponent<Hollowpine::AdjustRectTransformForSafeArea>();
    BuildTopBar(barFrame);

    GameObject& layer = Stretch("Popups", canvas);
    popups.AddPopup("settings", BuildSettingsPopup(layer));
    popups.AddPopup("not_enough_hints", BuildStorePopup(layer, game));
    popups.AddPopup("pack_locked",
                    BuildMessagePopup(layer, "PackLockedPopup", "PopUp.PackLockedTitle",
                                      "PopUp.PackLockedMessage"));
    popups.AddPopup("reward_ad_granted",
                    BuildMessagePopup(layer, "RewardGrantedPopup", "PopUp.RewardGrantedTitle",
                                      "PopUp.RewardGrantedMessage"));
    return canvas;
}

}  // namespace Linkwell
