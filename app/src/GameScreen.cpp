#include "GameScreen.h"

#include <string>

#include "ScreenViews.h"
#include "TopBarView.h"
#include "framework/AdjustRectTransformForSafeArea.h"
#include "localization/LocalizedText.h"
#include "localization/TextArguments.h"
#include "progression/GameEventManager.h"
#include "progression/GameManager.h"
#include "progression/screens/PackTexts.h"

namespace Linkwell {
namespace {

using Engine::GameObject;
using Hollowpine::Linkwell::GameEventManager;
using Hollowpine::Linkwell::GameManager;

/// The title over the board for each level the game manager starts: "Level N", or the pack's name
/// under a top bar that says which level it is.
class GameScreenTitle : public Engine::Component {
public:
    GameScreenTitle(Engine::Text& title, bool packName) : title_(title), packName_(packName) {}

    void Awake() override {
        handler_ = [this](const std::string&, const Hollowpine::Linkwell::EventData&) { Show(); };
        if (GameEventManager::Exists())
            GameEventManager::Instance()->RegisterEventHandler(
                GameEventManager::EventId_LevelStarted, handler_);
    }

    void OnDestroy() override {
        if (GameEventManager::Exists())
            GameEventManager::Instance()->UnRegisterEventHandler(
                GameEventManager::EventId_LevelStarted, handler_);
    }

private:
    void Show() {
        Engine::Text* title = title_.Get();
        GameManager* game = GameManager::Exists() ? GameManager::Instance() : nullptr;
        if (!title || !game || !game->ActivePackInfo() || !game->ActiveLevelData()) return;
        title->text =
            packName_ ? Hollowpine::Linkwell::PackNameText(*game->ActivePackInfo())
                      : Hollowpine::WithArguments(
                            Hollowpine::LocalizedText::LocalizeOr("LEVEL {0}", true, "Level {0}"),
                            {std::to_string(game->ActiveLevelData()->LevelIndex() + 1)});
    }

    Engine::WeakRef<Engine::Text> title_;
    bool packName_;
    Hollowpine::Linkwell::EventHandler handler_;
};

/// Calls the game manager when it exists.
template <class F>
void OnClick(Engine::Button* button, F call) {
    if (!button) return;
    button->onClick.AddListener([call] {
        if (GameManager::Exists()) call(*GameManager::Instance());
    });
}

}  // namespace

GameScreenParts BuildGameScreen(GameObject& canvas, bool underTopBar) {
    GameScreenParts parts;
    // A fade keeps the board in its place while the screen comes in, so the layout the board logs
    // as it sets the level up (before the screen shows) is where the cells will be.
    parts.screen = &MakeScreen(canvas, "GameScreen", GameManager::GameScreenId,
                               Hollowpine::TransitionInfo::Type::Fade, 0.3f);
    GameObject& screen = parts.screen->gameObject();
    ScreenBackground(screen);

    BoardPanelOptions options;
    options.levelArrows = true;
    // The screen fits itself to the safe area above the banner's strip (its safe-area base); the
    // board keeps clear of the top bar over it.
    options.rootRect = [](const ScreenRoom& room) {
        const float bottom =
            room.safe.yMin() + Hollowpine::AdjustRectTransformForSafeArea::kBannerRoom;
        return Engine::Rect{-room.size.x * 0.5f, bottom, room.size.x, room.safe.yMax() - bottom};
    };
    if (underTopBar) options.freeAtTop = kTopBarHeight;
    parts.board = BuildBoardPanel(screen, options);
    OnClick(parts.board.hint, [](GameManager& game) { game.ShowHint(); });
    OnClick(parts.board.previous, [](GameManager& game) { game.LastLevel(); });
    OnClick(parts.board.next, [](GameManager& game) { game.NextLevel(); });
    screen.AddComponent<GameScreenTitle>(*parts.board.title, underTopBar);
    return parts;
}

}  // namespace Linkwell
