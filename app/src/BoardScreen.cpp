#include "BoardScreen.h"

#include <memory>
#include <string>

#include "Sounds.h"
#include "Theme.h"
#include "UiKit.h"
#include "board/GameGrid.h"
#include "board/LevelData.h"
#include "board/LevelSaveData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "framework/ButtonSound.h"
#include "framework/SoundManager.h"
#include "localization/LocalizedText.h"
#include "progression/GameEventManager.h"

namespace Linkwell {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vector2;
using Hollowpine::Linkwell::GameGrid;
using namespace UiKit;

// Canvas units on the 1080 x 1920 reference: the board is the hero of the screen.
constexpr float kBoardSide = 1000.0f;
constexpr float kContainerSide = 960.0f;

/// Sets the level up on the first frame, then reports its completion.
class BoardScreenController : public Engine::Component {
public:
    BoardScreenController(std::filesystem::path file, GameGrid& grid, Engine::Text& title,
                          GameObject& solvedBanner)
        : file_(std::move(file)), grid_(grid), title_(title), banner_(solvedBanner) {}

    void Start() override {
        GameGrid* grid = grid_.Get();
        if (!grid) return;
        grid->Initialize();
        grid->onLevelCompleted.AddListener([this](int moves) { OnSolved(moves); });
        level_ = std::make_shared<Hollowpine::Linkwell::LevelData>(
            Hollowpine::Linkwell::LevelFile::FromPath(file_), "board", 0);
        grid->SetupLevel(level_, std::make_shared<Hollowpine::Linkwell::LevelSaveData>());
        // The level's own id names it better than its file name ("classic_5x5_3", not "3").
        if (Engine::Text* title = title_.Get(); title && level_->Id()) title->text = *level_->Id();
    }

private:
    void OnSolved(int moves) {
        GameGrid* grid = grid_.Get();
        int lines = grid ? static_cast<int>(grid->Model().PlacedLines().size()) : 0;
        Engine::Log::Info("Board solved moves=" + std::to_string(moves) +
                          " lines=" + std::to_string(lines));
        if (GameObject* banner = banner_.Get()) banner->SetActive(true);
        if (Hollowpine::SoundManager::Exists())
            Hollowpine::SoundManager::Instance()->Play(Sounds::LevelCompleted);
        using Bus = Hollowpine::Linkwell::GameEventManager;
        if (Bus::Exists()) Bus::Instance()->SendEvent(Bus::EventId_ActiveLevelCompleted, {moves});
    }

    std::filesystem::path file_;
    Engine::WeakRef<GameGrid> grid_;
    Engine::WeakRef<Engine::Text> title_;
    Engine::WeakRef<GameObject> banner_;
    std::shared_ptr<Hollowpine::Linkwell::LevelData> level_;
};

Engine::Text& Counter(GameObject& parent, const char* name, float x) {
    GameObject& o = Place(name, parent, {0.5f, 0.5f}, {x, -40}, {320, 80});
    return AddText(o, "", 44, Theme::TextPrimary, TextAnchor::MiddleCenter, true);
}

Engine::Button& ToolButton(GameObject& parent, const char* name, float x, const char* icon,
                           const char* captionKey) {
    Engine::Button& b = IconButton(parent, name, {0.5f, 0.5f}, {x, 30}, icon, Theme::PanelRaised);
    b.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    GameObject& caption = Place("Caption", parent, {0.5f, 0.5f}, {x, -70}, {240, 56});
    AddText(caption, "", 32, Theme::TextSecondary, TextAnchor::MiddleCenter)
        .gameObject()
        .AddComponent<Hollowpine::LocalizedText>()
        .LocalizationKey = captionKey;
    return b;
}

}  // namespace

GameObject& BuildBoardScreen(const std::filesystem::path& levelFile) {
    GameObject& canvas = GameObject::Create("BoardScreen");
    canvas.AddComponent<Engine::Canvas>();
    AddImage(Stretch("Background", canvas), "", Theme::Background);

    // Header: the level's name and the three counters.
    GameObject& header = Place("Header", canvas, {0.5f, 1.0f}, {0, 0}, {1080, 300});
    AddImage(Stretch("Panel", header), "", Theme::Panel);
    GameObject& title = Place("Title", header, {0.5f, 0.5f}, {0, 70}, {1000, 90});
    Engine::Text& titleText = AddText(title, levelFile.stem().string(), 56, Theme::TextPrimary,
                                      TextAnchor::MiddleCenter, true);
    Engine::Text& moves = Counter(header, "Moves", -340);
    Engine::Text& lines = Counter(header, "Lines", 0);
    Engine::Text& fill = Counter(header, "Fill", 340);

    // The board: its own graphic takes the pointer over the whole touch area.
    GameObject& board = Place("Board", canvas, {0.5f, 0.5f}, {0, 40}, {kBoardSide, kBoardSide});
    AddImage(board, "ui/panel", Theme::Board, true);
    GameGrid& grid = board.AddComponent<GameGrid>();
    GameObject& container =
        Place("Container", board, {0.5f, 0.5f}, {0, 0}, {kContainerSide, kContainerSide});
    container.rectTransform().pivot = {0.5f, 0.5f};
    grid.gridContainer = &container;
    grid.lineColors.assign(LineColors.begin(), LineColors.end());
    GameObject& cursor = Place("Cursor", container, {0.5f, 0.5f}, {0, 0}, {150, 150});
    cursor.rectTransform().pivot = {0.5f, 0.5f};
    Engine::Image& cursorImage = AddImage(cursor, "ui/circle", Color(1, 1, 1, 0.35f));
    cursor.SetActive(false);
    grid.cursorImage = &cursorImage;
    grid.moveAmountText = &moves;
    grid.lineAmountText = &lines;
    grid.fillAmountText = &fill;

    // Tools under the board.
    GameObject& tools = Place("Tools", canvas, {0.5f, 0.0f}, {0, 120}, {1080, 260});
    grid.undoButton = &ToolButton(tools, "Undo", -300, "icon/undo", "Button.Undo");
    Engine::Button& hint = ToolButton(tools, "Hint", 0, "icon/hint", "Button.Hint");
    Engine::Button& reset = ToolButton(tools, "Reset", 300, "icon/reset", "Button.Reset");
    Engine::WeakRef<GameGrid> gridRef(grid);
    hint.onClick.AddListener([gridRef] {
        if (GameGrid* g = gridRef.Get()) g->ShowHint();
    });
    reset.onClick.AddListener([gridRef] {
        if (GameGrid* g = gridRef.Get()) g->ResetBoard();
    });

    // The banner that says the level is solved, between the header and the board so the solved
    // board stays in view.
    GameObject& solved = Place("Solved", canvas, {0.5f, 1.0f}, {0, -310}, {600, 110});
    AddImage(solved, "ui/panel", Color(Theme::Accent.r, Theme::Accent.g, Theme::Accent.b, 0.92f));
    AddText(Stretch("Label", solved), "Solved!", 56, Color::White(), TextAnchor::MiddleCenter, true)
        .gameObject()
        .AddComponent<Hollowpine::LocalizedText>()
        .LocalizationKey = "PopUp.Solved";
    solved.SetActive(false);

    canvas.AddComponent<BoardScreenController>(levelFile, grid, titleText, solved);
    return canvas;
}

}  // namespace Linkwell
