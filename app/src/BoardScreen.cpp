/*
 * Builds a canvas with a background and the board panel, and leaves loading the level to a
 * controller component on that canvas. The title first shows the file's name without its
 * extension; when the controller starts, it sets the level up on the grid and puts the level's own
 * id there if it has one. From then on the grid's completion callback leads to the chime and the
 * bus event. The grid and the title are held by weak references, so each later use checks that
 * they still exist.
 */
#include "BoardScreen.h"

#include <memory>
#include <string>

#include "BoardPanel.h"
#include "QuitOnBack.h"
#include "ScreenRoom.h"
#include "Sounds.h"
#include "Theme.h"
#include "UiKit.h"
#include "board/GameGrid.h"
#include "board/LevelData.h"
#include "board/LevelSaveData.h"
#include "engine/GameObject.h"
#include "framework/SoundManager.h"
#include "progression/GameEventManager.h"

namespace Linkwell {
namespace {

using Engine::GameObject;
using Hollowpine::Linkwell::GameGrid;

/// Sets the level file up on the first frame and announces its solve: the chime and
/// "ActiveLevelCompleted" on the game's event bus.
class BoardScreenController : public Engine::Component {
public:
    BoardScreenController(std::filesystem::path file, GameGrid& grid, Engine::Text& title)
        : file_(std::move(file)), grid_(grid), title_(title) {}

    void Start() override {
        GameGrid* grid = grid_.Get();
        if (!grid) return;
        grid->Initialize();
        // Added before the level is set up, so a completion cannot come ahead of its listener. The
        // lambda captures nothing, so it does not depend on this component's lifetime.
        grid->onLevelCompleted.AddListener([](int moves) { OnSolved(moves); });
        level_ = std::make_shared<Hollowpine::Linkwell::LevelData>(
            Hollowpine::Linkwell::LevelFile::FromPath(file_), "board", 0);
        grid->SetupLevel(level_, std::make_shared<Hollowpine::Linkwell::LevelSaveData>());
        // The level's own id names it better than its file name ("classic_5x5_3", not "3").
        if (Engine::Text* title = title_.Get())
            title->text = level_->Id().value_or(file_.stem().string());
    }

private:
    static void OnSolved(int moves) {
        // Either manager may be absent; its part of the announcement is then skipped and the other
        // still happens.
        if (Hollowpine::SoundManager::Exists())
            Hollowpine::SoundManager::Instance()->Play(Sounds::LevelCompleted);
        using Bus = Hollowpine::Linkwell::GameEventManager;
        if (Bus::Exists()) Bus::Instance()->SendEvent(Bus::EventId_ActiveLevelCompleted, {moves});
    }

    std::filesystem::path file_;
    Engine::WeakRef<GameGrid> grid_;
    Engine::WeakRef<Engine::Text> title_;
    std::shared_ptr<Hollowpine::Linkwell::LevelData> level_;
};

}  // namespace

GameObject& BuildBoardScreen(const std::filesystem::path& levelFile) {
    GameObject& canvas = GameObject::Create("BoardScreen");
    AddScreenCanvas(canvas);
    UiKit::AddImage(UiKit::Stretch("Background", canvas), "", Theme::Background);
    BoardPanelParts parts = BuildBoardPanel(canvas);
    parts.title->text = levelFile.stem().string();
    Engine::WeakRef<GameGrid> grid(*parts.grid);
    parts.hint->onClick.AddListener([grid] {
        if (GameGrid* g = grid.Get()) g->ShowHint();
    });
    canvas.AddComponent<QuitOnBack>();
    canvas.AddComponent<BoardScreenController>(levelFile, *parts.grid, *parts.title);
    return canvas;
}

}  // namespace Linkwell
