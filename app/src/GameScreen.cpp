#include "GameScreen.h"

#include <exception>
#include <string>

#include "ScreenViews.h"
#include "engine/Log.h"
#include "framework/AdjustRectTransformForSafeArea.h"
#include "localization/LocalizedText.h"
#include "localization/TextArguments.h"
#include "progression/GameEventManager.h"
#include "progression/GameManager.h"

namespace Linkwell {
namespace {

using Engine::GameObject;
using Hollowpine::Linkwell::GameEventManager;
using Hollowpine::Linkwell::GameManager;

/// "Level N" over the board for each level the game manager starts.
class GameScreenTitle : public Engine::Component {
public:
    explicit GameScreenTitle(Engine::Text& title) : title_(title) {}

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
        if (!title || !GameManager::Exists() || !GameManager::Instance()->ActiveLevelData()) return;
        const int number = GameManager::Instance()->ActiveLevelData()->LevelIndex() + 1;
        std::string text = "Level {0}";
        try {
            text = Hollowpine::LocalizedText::Localize("LEVEL {0}", true);
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("[GameScreen] No text for the level's name: ") +
                                 e.what());
        }
        title->text = Hollowpine::WithArguments(text, {std::to_string(number)});
    }

    Engine::WeakRef<Engine::Text> title_;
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

GameScreenParts BuildGameScreen(GameObject& canvas) {
    GameScreenParts parts;
    // A fade keeps the board in its place while the screen comes in, so the layout the board logs
    // as it sets the level up (before the screen shows) is where the cells will be.
    parts.screen = &MakeScreen(canvas, "GameScreen", GameManager::GameScreenId,
                               Hollowpine::TransitionInfo::Type::Fade, 0.3f);
    GameObject& screen = parts.screen->gameObject();
    ScreenBackground(screen);

    BoardPanelOptions options;
    options.levelArrows = true;
    // The screen fits itself to the safe area above the banner's strip (its safe-area base).
    options.rootRect = [](const ScreenRoom& room) {
        const float bottom =
            room.safe.yMin() + Hollowpine::AdjustRectTransformForSafeArea::kBannerRoom;
        return Engine::Rect{-room.size.x * 0.5f, bottom, room.size.x, room.safe.yMax() - bottom};
    };
    parts.board = BuildBoardPanel(screen, options);
    OnClick(parts.board.hint, [](GameManager& game) { game.ShowHint(); });
    OnClick(parts.board.previous, [](GameManager& game) { game.LastLevel(); });
    OnClick(parts.board.next, [](GameManager& game) { game.NextLevel(); });
    screen.AddComponent<GameScreenTitle>(*parts.board.title);
    return parts;
}

}  // namespace Linkwell
