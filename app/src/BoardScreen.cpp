#include "BoardScreen.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "BoardScreenLayout.h"
#include "QuitOnBack.h"
#include "ScreenRoom.h"
#include "SolvedBanner.h"
#include "Sounds.h"
#include "Theme.h"
#include "UiKit.h"
#include "board/GameGrid.h"
#include "board/LevelData.h"
#include "board/LevelSaveData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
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

/// Container units per cell: the container holds the level at this size and is scaled to the
/// cell size the layout gives, so a new layout never sets the level up again.
constexpr float kCellUnits = 100.0f;
/// The touch area reaches this far (canvas units) past the cells, so a gesture may start just
/// off the board.
constexpr float kTouchMargin = 24.0f;

/// The objects the layout places.
struct Parts {
    Engine::WeakRef<GameObject> headerPanel, title, board, container, cursor, banner;
    std::array<Engine::WeakRef<GameObject>, 3> counters, buttons, captions;
};

void Put(const Engine::WeakRef<GameObject>& object, const Engine::Rect& r) {
    if (GameObject* o = object.Get()) {
        Engine::RectTransform& rt = o->rectTransform();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
        rt.anchoredPosition = r.center();
        rt.sizeDelta = {r.width, r.height};
    }
}

/// Sets the level up on the first frame, lays the screen out for the display (again whenever the
/// display changes), reports the level's completion, and keeps the banner up exactly while the
/// board is solved.
class BoardScreenController : public Engine::Component {
public:
    BoardScreenController(std::filesystem::path file, GameGrid& grid, Parts parts)
        : file_(std::move(file)), grid_(grid), parts_(std::move(parts)) {}

    void Start() override {
        GameGrid* grid = grid_.Get();
        if (!grid) return;
        grid->Initialize();
        grid->onLevelCompleted.AddListener([this](int moves) { OnSolved(moves); });
        level_ = std::make_shared<Hollowpine::Linkwell::LevelData>(
            Hollowpine::Linkwell::LevelFile::FromPath(file_), "board", 0);
        rows_ = level_->GridRows();
        cols_ = level_->GridCols();
        if (GameObject* container = parts_.container.Get())
            container->rectTransform().sizeDelta = {kCellUnits * static_cast<float>(cols_),
                                                    kCellUnits * static_cast<float>(rows_)};
        // Laid out before the level is set up, so the layout line it logs is where the cells are.
        if (auto* relayout = GetComponent<Relayout>()) {
            relayout->apply = [this](const ScreenRoom& room) { LayOut(room); };
            relayout->Apply();
        }
        grid->SetupLevel(level_, std::make_shared<Hollowpine::Linkwell::LevelSaveData>());
        // The level's own id names it better than its file name ("classic_5x5_3", not "3").
        if (GameObject* title = parts_.title.Get(); title && level_->Id())
            if (auto* text = title->GetComponent<Engine::Text>()) text->text = *level_->Id();
    }

    void Update() override {
        // The banner says what the board is: undo, reset or a new gesture may take the solution
        // apart, and a reset back to hinted lines may leave it whole (with no completion to
        // announce, so no chime).
        GameGrid* grid = grid_.Get();
        SolvedBanner* banner = Banner();
        if (!grid || !banner) return;
        const bool solved = grid->Model().CheckLevelComplete();
        if (banner->shown() && !solved) banner->Hide();
        if (!banner->shown() && solved && !grid->Model().IsPointerActive()) banner->Show();
    }

private:
    SolvedBanner* Banner() const {
        GameObject* banner = parts_.banner.Get();
        return banner ? banner->GetComponent<SolvedBanner>() : nullptr;
    }

    void LayOut(const ScreenRoom& room) {
        const BoardScreenLayout l = LayOutBoardScreen(room.size, room.safe, rows_, cols_);
        Put(parts_.headerPanel, l.headerPanel);
        Put(parts_.title, l.title);
        for (size_t i = 0; i < 3; ++i) {
            Put(parts_.counters[i], l.counters[i]);
            Put(parts_.buttons[i], l.buttons[i]);
            // The captions hang under their buttons, in the buttons' own space.
            Engine::Rect caption = l.captions[i];
            caption.x -= l.buttons[i].center().x;
            caption.y -= l.buttons[i].center().y;
            Put(parts_.captions[i], caption);
        }
        Put(parts_.banner, l.banner);
        Engine::Rect touch = l.cells;
        touch.x -= kTouchMargin;
        touch.y -= kTouchMargin;
        touch.width += 2 * kTouchMargin;
        touch.height += 2 * kTouchMargin;
        Put(parts_.board, touch);
        if (GameObject* container = parts_.container.Get()) {
            const float scale = l.cellSize / kCellUnits;
            container->rectTransform().localScale = {scale, scale, 1.0f};
            // A finger covers more than a small cell: the cursor stays visible around it.
            if (GameObject* cursor = parts_.cursor.Get(); cursor && scale > 0) {
                const float side = std::max(1.3f * l.cellSize, 140.0f) / scale;
                cursor->rectTransform().sizeDelta = {side, side};
            }
        }
    }

    void OnSolved(int moves) {
        GameGrid* grid = grid_.Get();
        int lines = grid ? static_cast<int>(grid->Model().PlacedLines().size()) : 0;
        Engine::Log::Info("Board solved moves=" + std::to_string(moves) +
                          " lines=" + std::to_string(lines));
        if (SolvedBanner* banner = Banner()) banner->Show();
        if (Hollowpine::SoundManager::Exists())
            Hollowpine::SoundManager::Instance()->Play(Sounds::LevelCompleted);
        using Bus = Hollowpine::Linkwell::GameEventManager;
        if (Bus::Exists()) Bus::Instance()->SendEvent(Bus::EventId_ActiveLevelCompleted, {moves});
    }

    std::filesystem::path file_;
    Engine::WeakRef<GameGrid> grid_;
    Parts parts_;
    std::shared_ptr<Hollowpine::Linkwell::LevelData> level_;
    int rows_ = 0;
    int cols_ = 0;
};

Engine::Text& FittingText(GameObject& o, const std::string& text, int size, Color color,
                          bool bold) {
    Engine::Text& t = AddText(o, text, size, color, TextAnchor::MiddleCenter, bold);
    t.bestFit = true;
    t.minFontSize = Theme::SmallestText;
    return t;
}

Engine::Button& ToolButton(GameObject& parent, const char* name, const char* icon,
                           const char* captionKey, Parts& parts, size_t index) {
    Engine::Button& b = IconButton(parent, name, {0.5f, 0.5f}, {0, 0}, icon, Theme::PanelRaised);
    b.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    // Under the button, so it dims with it when the button cannot be pressed.
    GameObject& caption = GameObject::Create("Caption", &b.gameObject());
    FittingText(caption, "", 36, Theme::TextSecondary, false)
        .gameObject()
        .AddComponent<Hollowpine::LocalizedText>()
        .LocalizationKey = captionKey;
    parts.buttons[index] = &b.gameObject();
    parts.captions[index] = &caption;
    return b;
}

}  // namespace

GameObject& BuildBoardScreen(const std::filesystem::path& levelFile) {
    GameObject& canvas = GameObject::Create("BoardScreen");
    AddScreenCanvas(canvas);
    AddImage(Stretch("Background", canvas), "", Theme::Background);
    Parts parts;

    GameObject& headerPanel = GameObject::Create("Header", &canvas);
    AddImage(headerPanel, "", Theme::Panel);
    parts.headerPanel = &headerPanel;
    GameObject& title = GameObject::Create("Title", &canvas);
    FittingText(title, levelFile.stem().string(), 56, Theme::TextPrimary, true);
    parts.title = &title;
    std::array<Engine::Text*, 3> counters{};
    const char* counterNames[] = {"Moves", "Lines", "Fill"};
    for (size_t i = 0; i < 3; ++i) {
        GameObject& counter = GameObject::Create(counterNames[i], &canvas);
        counters[i] = &FittingText(counter, "", 44, Theme::TextPrimary, true);
        parts.counters[i] = &counter;
    }

    // The board: its own graphic takes the pointer over the whole touch area and shows nothing,
    // so holes in a shaped level show the screen's background and the level reads as its shape.
    GameObject& board = GameObject::Create("Board", &canvas);
    AddImage(board, "", Color::Clear(), true);
    parts.board = &board;
    GameGrid& grid = board.AddComponent<GameGrid>();
    GameObject& container =
        Place("Container", board, {0.5f, 0.5f}, {0, 0}, {kCellUnits, kCellUnits});
    container.rectTransform().pivot = {0.5f, 0.5f};
    parts.container = &container;
    grid.gridContainer = &container;
    grid.gridCellTemplate = [](GameObject* parent) -> GameObject& {
        return Hollowpine::Linkwell::GridCell::CreateTemplate(parent, Theme::CellStyle());
    };
    grid.lineColors.assign(LineColors.begin(), LineColors.end());
    GameObject& cursor = Place("Cursor", container, {0.5f, 0.5f}, {0, 0}, {150, 150});
    cursor.rectTransform().pivot = {0.5f, 0.5f};
    Engine::Image& cursorImage = AddImage(cursor, "ui/circle", Color(1, 1, 1, 0.35f));
    cursor.SetActive(false);
    parts.cursor = &cursor;
    grid.cursorImage = &cursorImage;
    grid.moveAmountText = counters[0];
    grid.lineAmountText = counters[1];
    grid.fillAmountText = counters[2];

    // The tools.
    grid.undoButton = &ToolButton(canvas, "Undo", "icon/undo", "Button.Undo", parts, 0);
    Engine::Button& hint = ToolButton(canvas, "Hint", "icon/hint", "Button.Hint", parts, 1);
    Engine::Button& reset = ToolButton(canvas, "Reset", "icon/reset", "Button.Reset", parts, 2);
    Engine::WeakRef<GameGrid> gridRef(grid);
    hint.onClick.AddListener([gridRef] {
        if (GameGrid* g = gridRef.Get()) g->ShowHint();
    });
    reset.onClick.AddListener([gridRef] {
        if (GameGrid* g = gridRef.Get()) g->ResetBoard();
    });

    // The banner that says the level is solved, in its own place beside the board so the solved
    // board stays in view; it lets the pointer through to the board.
    GameObject& solved = GameObject::Create("Solved", &canvas);
    solved.AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
    AddImage(solved, "ui/panel", Theme::Accent);
    GameObject& label = Stretch("Label", solved);
    label.rectTransform().SetOffsetMin({32, 8});
    label.rectTransform().SetOffsetMax({-32, -8});
    FittingText(label, "Solved!", 56, Color::White(), true)
        .gameObject()
        .AddComponent<Hollowpine::LocalizedText>()
        .LocalizationKey = "PopUp.Solved";
    solved.AddComponent<SolvedBanner>();
    solved.SetActive(false);
    parts.banner = &solved;

    canvas.AddComponent<Relayout>();
    canvas.AddComponent<QuitOnBack>();
    canvas.AddComponent<BoardScreenController>(levelFile, grid, std::move(parts));
    return canvas;
}

}  // namespace Linkwell
