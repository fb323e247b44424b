/*
 * Turns the parsed command line into a scene and puts the game's scene together in one pass.
 * BuildSceneOf takes a single branch, for a board, the gallery or the game, and may show a native
 * dialog on top. BuildGameScene settles whether the chosen level exists before it creates
 * anything, then makes the managers, the column with its screens and top bar, the popups, the game
 * and the services, since later parts register with earlier ones. The menu screens and the bar
 * live in the column from BuildGameArea, while the popups' layer and the game screen are its
 * neighbours on the canvas.
 */
#include "GameScene.h"

#include <utility>
#include <vector>

#include "AdsSetup.h"
#include "AnalyticsWiring.h"
#include "BoardScreen.h"
#include "BundleScreenView.h"
#include "ConsentPopupView.h"
#include "DailyWiring.h"
#include "DialogDemo.h"
#include "FrameworkServices.h"
#include "Gallery.h"
#include "GameFlow.h"
#include "HomeScreenView.h"
#include "LevelListView.h"
#include "Managers.h"
#include "PopupViews.h"
#include "ScreenRoom.h"
#include "ScreenViews.h"
#include "SettingsPopupView.h"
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
#include "services/ads/ADSController.h"

namespace Linkwell {

using Engine::GameObject;
using Hollowpine::Linkwell::BundleInfo;
using Hollowpine::Linkwell::GameManager;
using namespace UiKit;

namespace {

/// The game area's shape: a phone's 9:16, a tablet's 3:4; never narrower than the smallest display
/// the screens are laid out for.
constexpr float kPhoneAspect = 9.0f / 16.0f;
constexpr float kTabletAspect = 3.0f / 4.0f;
// Canvas units in one dp, which is 1/160 of an inch: at a reference of 320 dpi, for example, one
// dp would be 2 units.
constexpr float kUnitsPerDp = Theme::ReferenceDpi / 160.0f;

/// The column every menu screen and the top bar live in.
GameObject& BuildGameArea(GameObject& canvas) {
    GameObject& area = Stretch("GameArea", canvas);
    auto& fitter = area.AddComponent<Engine::AspectRatioFitter>();
    fitter.aspectMode = Engine::AspectRatioFitter::AspectMode::ColumnInParent;
    fitter.aspectRatio = kPhoneAspect;
    fitter.minimumWidth = Theme::SmallestDisplayWidthDp * kUnitsPerDp;
    // The controller gets the object it sits on as its container, along with both ratios; the
    // fitter above starts from the phone's.
    auto& controller = area.AddComponent<Hollowpine::GameUIAreaController>();
    controller.gameUIAreaContainer = &area;
    controller.aspectRatioForPhone = kPhoneAspect;
    controller.aspectRatioForTablet = kTabletAspect;
    return area;
}

}  // namespace

// The order of the tests is the precedence: a board wins over the gallery, and with either one the
// level and daily options go unread. Only the game branch can return false, and then no dialog is
// shown.
bool BuildSceneOf(const CommandLine& cl, std::string& error) {
    if (cl.board) {
        BuildManagers(cl.lang.value_or(""));
        BuildServices(cl.analyticsDebug);
        WireBoardAnalytics(BuildBoardScreen(*cl.board));
    } else if (cl.gallery) {
        BuildScene(cl.lang.value_or(""));
        BuildServices(cl.analyticsDebug);
    } else if (!BuildGameScene(cl.lang.value_or(""), cl.analyticsDebug, cl.level, error)) {
        return false;
    } else if (cl.daily) {
        // Runs after BuildGameScene has succeeded, so BuildDaily has already set up what this
        // opens. A date that does not parse opens nothing and is no error here.
        if (auto date = Hollowpine::Linkwell::DailyDate::Parse(*cl.daily)) OpenDailyAtStart(*date);
    }
    if (cl.dialog) ShowDialogDemo(*cl.dialog);
    return true;
}

bool BuildGameScene(const std::string& language, bool analyticsDebug,
                    const std::optional<LevelChoice>& level, std::string& error) {
    // Loaded ahead of the managers because the level check needs the packs. The list is moved into
    // BuildGameOn further down and must not be read after that.
    std::vector<BundleInfo> bundles = Hollowpine::Linkwell::Catalogue::Load();
    if (level && !CheckLevelChoice(bundles, *level, error)) return false;

    BuildAdsController(BuildManagers(language));
    InstallFrameworkServices();
    GameObject& managers = GameObject::Create("ScreenManagers");
    auto& screens = managers.AddComponent<Hollowpine::ScreenManager>();
    auto& popups = managers.AddComponent<Hollowpine::PopupManager>();

    // No background of its own: the frame is cleared to the theme's background, and every screen
    // brings its own for its transitions.
    GameObject& canvas = GameObject::Create("Game");
    AddScreenCanvas(canvas);
    GameObject& area = BuildGameArea(canvas);
    auto& home = BuildHomeScreen(area);
    auto& bundleScreen = BuildBundleScreen(area);
    auto& levels = BuildLevelListScreen(area);
    auto& more = MakeScreen(area, "CrossPromoScreen", Hollowpine::ScreenManager::CrossPromoScreenId,
                            Hollowpine::TransitionInfo::Type::Fade, kFadeSeconds);
    ScreenBackground(more.gameObject());
    BuildCrossPromoPanel(more, screens, kTopBarHeight);
    // The game screen is absent from this list because it does not exist until BuildGameOn has
    // run; it is looked up by its id at the end.
    for (Hollowpine::Screen* s :
         std::initializer_list<Hollowpine::Screen*>{&home, &bundleScreen, &levels, &more})
        screens.screens.emplace_back(s);
    // Created after the four screens, so the bar is a later child of the column and is drawn over
    // them.
    GameObject& barFrame = Stretch("TopBarFrame", area);
    barFrame.AddComponent<Hollowpine::AdjustRectTransformForSafeArea>();
    BuildTopBar(barFrame);

    GameObject& layer = Stretch("Popups", canvas);
    popups.AddPopup("settings", BuildSettingsPopup(layer));
    popups.AddPopup(Hollowpine::Linkwell::ADSController::ConsentPopupId, BuildConsentPopup(layer));
    popups.AddPopup("pack_locked",
                    BuildMessagePopup(layer, "PackLockedPopup", "PopUp.PackLockedTitle",
                                      "PopUp.PackLockedMessage"));
    popups.AddPopup("reward_ad_granted",
                    BuildMessagePopup(layer, "RewardGrantedPopup", "PopUp.RewardGrantedTitle",
                                      "PopUp.RewardGrantedMessage"));

    // The game screen joins the canvas behind the column and the popups' layer: counting just
    // these three, the children are 0 column, 1 layer, 2 game. Giving the game the column's index
    // below makes them 0 game, 1 column, 2 layer, so the popups still cover everything.
    BuildGameOn(canvas, layer, std::move(bundles), level, true);
    BuildDaily(layer);
    // The game screen goes under the column, whose top bar stays over it.
    if (Hollowpine::Screen* game = screens.GetScreenById(GameManager::GameScreenId))
        game->gameObject().SetSiblingIndex(area.GetSiblingIndex());

    BuildServices(analyticsDebug);
    return true;
}

}  // namespace Linkwell
