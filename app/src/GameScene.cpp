#include "GameScene.h"

#include <utility>
#include <vector>

#include "AdsSetup.h"
#include "AnalyticsWiring.h"
#include "BundleScreenView.h"
#include "ConsentPopupView.h"
#include "FrameworkServices.h"
#include "GameScreen.h"
#include "HomeScreenView.h"
#include "LevelCompletePopupView.h"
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
#include "board/GameGrid.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/AspectRatioFitter.h"
#include "framework/AdjustRectTransformForSafeArea.h"
#include "framework/GameUIAreaController.h"
#include "framework/PopupManager.h"
#include "framework/ScreenManager.h"
#include "framework/SettingsPopup.h"
#include "progression/Catalogue.h"
#include "progression/GameManager.h"
#include "progression/GameSettings.h"
#include "services/ads/ADSController.h"

namespace Linkwell {

using Engine::GameObject;
using Hollowpine::Linkwell::BundleInfo;
using Hollowpine::Linkwell::GameManager;
using Hollowpine::Linkwell::PackInfo;
using namespace UiKit;

namespace {

/// The game area's shape: a phone's 9:16, a tablet's 3:4; never narrower than the smallest display
/// the screens are laid out for.
constexpr float kPhoneAspect = 9.0f / 16.0f;
constexpr float kTabletAspect = 3.0f / 4.0f;
constexpr float kUnitsPerDp = Theme::ReferenceDpi / 160.0f;

/// Starts the chosen level once the screen manager has put its home screen up (on its first
/// frame), so the game screen is shown over it as a forward move.
class LevelLauncher : public Engine::Component {
public:
    explicit LevelLauncher(LevelChoice level) : level_(std::move(level)) {}

    void Start() override { StartRoutine(Launch()); }

private:
    Engine::Routine Launch() {
        while (!Hollowpine::ScreenManager::Exists() ||
               Hollowpine::ScreenManager::Instance()->CurrentScreenId().empty())
            co_await Engine::NextFrame{};
        if (!GameManager::Exists()) co_return;
        GameManager& game = *GameManager::Instance();
        const PackInfo* pack = game.FindPackInfo(level_.packId);
        if (!pack) co_return;
        const auto& level = pack->LevelDatas().at(static_cast<size_t>(level_.number - 1));
        if (game.IsPackLocked(*pack) || game.IsLevelLocked(*level))
            Engine::Log::Info("[Linkwell] Level " + std::to_string(level_.number) + " of " +
                              level_.packId + " is not open yet; --level starts it anyway");
        game.StartLevel(*pack, level);
    }

    LevelChoice level_;
};

std::string PackIds(const std::vector<BundleInfo>& bundles) {
    std::string ids;
    for (const BundleInfo& bundle : bundles)
        for (const PackInfo& pack : bundle.packInfos)
            ids += (ids.empty() ? "" : ", ") + pack.packId;
    return ids.empty() ? "none" : ids;
}

bool CheckLevel(const std::vector<BundleInfo>& bundles, const LevelChoice& level,
                std::string& error) {
    const PackInfo* pack = Hollowpine::Linkwell::Catalogue::FindPack(bundles, level.packId);
    if (!pack) {
        error = "option --level: the catalogue has no pack '" + level.packId +
                "' (its packs: " + PackIds(bundles) + ")";
        return false;
    }
    if (level.number > pack->NumLevels()) {
        error = "option --level: pack '" + level.packId + "' has " +
                std::to_string(pack->NumLevels()) + " levels, not " + std::to_string(level.number);
        return false;
    }
    return true;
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

GameManager& BuildGameManager(std::vector<BundleInfo> bundles, const GameScreenParts& game) {
    for (BundleInfo& bundle : bundles)
        bundle.packListItemTemplate = BuildPackRow;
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
    return GameObject::Create("GameManager").AddComponent<GameManager>(std::move(scene));
}

}  // namespace

bool BuildGameScene(const std::string& language, bool analyticsDebug,
                    const std::optional<LevelChoice>& level, std::string& error) {
    std::vector<BundleInfo> bundles = Hollowpine::Linkwell::Catalogue::Load();
    if (level && !CheckLevel(bundles, *level, error)) return false;

    BuildAdsController(BuildManagers(language));
    InstallFrameworkServices();
    GameObject& managers = GameObject::Create("ScreenManagers");
    auto& screens = managers.AddComponent<Hollowpine::ScreenManager>();
    auto& popups = managers.AddComponent<Hollowpine::PopupManager>();

    GameObject& canvas = GameObject::Create("Game");
    // No background of its own: the frame is cleared to the theme's background, and every screen
    // brings its own for its transitions.
    AddScreenCanvas(canvas);
    GameScreenParts gameScreen = BuildGameScreen(canvas);

    GameObject& area = BuildGameArea(canvas);
    auto& home = BuildHomeScreen(area);
    auto& bundleScreen = BuildBundleScreen(area);
    auto& levels = BuildLevelListScreen(area);
    auto& more = MakeScreen(area, "CrossPromoScreen", Hollowpine::ScreenManager::CrossPromoScreenId,
                            Hollowpine::TransitionInfo::Type::Fade, kFadeSeconds);
    ScreenBackground(more.gameObject());
    BuildCrossPromoPanel(more, screens, kTopBarHeight);
    for (Hollowpine::Screen* s : std::initializer_list<Hollowpine::Screen*>{
             &home, &bundleScreen, &levels, gameScreen.screen, &more})
        screens.screens.emplace_back(s);
    GameObject& barFrame = Stretch("TopBarFrame", area);
    barFrame.AddComponent<Hollowpine::AdjustRectTransformForSafeArea>();
    BuildTopBar(barFrame);

    GameManager& game = BuildGameManager(std::move(bundles), gameScreen);
    if (level) game.gameObject().AddComponent<LevelLauncher>(*level);

    GameObject& layer = Stretch("Popups", canvas);
    popups.AddPopup("settings", BuildSettingsPopup(layer));
    popups.AddPopup(Hollowpine::Linkwell::ADSController::ConsentPopupId, BuildConsentPopup(layer));
    popups.AddPopup(GameManager::LevelCompletePopupId, BuildLevelCompletePopup(layer));
    popups.AddPopup(GameManager::NotEnoughHintsPopupId, BuildStorePopup(layer, game));
    popups.AddPopup("pack_locked",
                    BuildMessagePopup(layer, "PackLockedPopup", "PopUp.PackLockedTitle",
                                      "PopUp.PackLockedMessage"));
    popups.AddPopup("reward_ad_granted",
                    BuildMessagePopup(layer, "RewardGrantedPopup", "PopUp.RewardGrantedTitle",
                                      "PopUp.RewardGrantedMessage"));

    BuildServices(analyticsDebug);
    return true;
}

}  // namespace Linkwell
