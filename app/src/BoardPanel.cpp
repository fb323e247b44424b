#include "BoardPanel.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "BoardScreenLayout.h"
#include "PopupViews.h"
#include "SolvedBanner.h"
#include "Sounds.h"
#include "Theme.h"
#include "UiKit.h"
#include "board/GameGrid.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ButtonSound.h"
#include "localization/LocalizedText.h"

namespace Linkwell {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Hollowpine::Linkwell::GameGrid;
using namespace UiKit;

/// Container units per cell: the container holds the level at this size and is scaled to the
/// cell size the layout gives, so a new layout never sets the level up again.
constexpr float kCellUnits = 100.0f;
/// The touch area reaches this far (canvas units) past the cells, so a gesture may start just
/// off the board.
constexpr float kTouchMargin = 24.0f;

/// The objects the layout places.
struct Placed {
    Engine::WeakRef<GameObject> headerPanel, title, board, container, cursor, banner, previous,
        next;
    std::array<Engine::WeakRef<GameObject>, 3> counters, buttons, captions;
};

/// Places the object at `r`, a rectangle in the space of its parent's centre.
void Put(const Engine::WeakRef<GameObject>& object, const Engine::Rect& r) {
    if (GameObject* o = object.Get()) {
        Engine::RectTransform& rt = o->rectTransform();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
        rt.anchoredPosition = r.center();
        rt.sizeDelta = {r.width, r.height};
    }
}

Engine::Rect Moved(Engine::Rect r, Engine::Vector2 by) {
    r.x += by.x;
    r.y += by.y;
    return r;
}

/// Lays the panel out for the level's shape and the display (again whenever either changes),
/// reports a solve, and keeps the banner up exactly while the board is solved.
class BoardPanelController : public Engine::Component {
public:
    BoardPanelController(GameGrid& grid, Placed placed, BoardPanelOptions options)
        : grid_(grid), placed_(std::move(placed)), options_(std::move(options)) {}

    void Awake() override {
        GameGrid* grid = grid_.Get();
        settingUp_ = grid->onLevelSettingUp.AddListener(
            [this](int rows, int cols) { TakeShape(rows, cols); });
        completed_ = grid->onLevelCompleted.AddListener([this](int moves) { OnSolved(moves); });
        auto& relayout = gameObject().AddComponent<Relayout>();
        relayout.apply = [this](const ScreenRoom& room) { LayOut(room); };
    }

    void OnDestroy() override {
        if (GameGrid* grid = grid_.Get()) {
            grid->onLevelSettingUp.RemoveListener(settingUp_);
            grid->onLevelCompleted.RemoveListener(completed_);
        }
    }

    void Update() override {
        // The banner says what the board is: undo, reset or a new gesture may take the solution
        // apart, and a reset back to hinted lines may leave it whole (with no completion to
        // announce, so no chime).
        GameGrid* grid = grid_.Get();
        SolvedBanner* banner = Banner();
        if (!grid || !banner) return;
        // While the solution is replayed over it, the board does not show the player's solve.
        const bool solved = grid->Model().CheckLevelComplete() && !grid->IsShowingSolution();
        if (banner->shown() && !solved) banner->Hide();
        if (!banner->shown() && solved && !grid->Model().IsPointerActive()) banner->Show();
    }

private:
    SolvedBanner* Banner() const {
        GameObject* banner = placed_.banner.Get();
        return banner ? banner->GetComponent<SolvedBanner>() : nullptr;
    }

    void TakeShape(int rows, int cols) {
        rows_ = std::max(rows, 1);
        cols_ = std::max(cols, 1);
        if (GameObject* container = placed_.container.Get())
            container->rectTransform().sizeDelta = {kCellUnits * static_cast<float>(cols_),
                                                    kCellUnits * static_cast<float>(rows_)};
        // Taken down with the level it belonged to.
        if (SolvedBanner* banner = Banner()) banner->Hide();
        if (auto* relayout = GetComponent<Relayout>()) relayout->Apply();
    }

    void LayOut(const ScreenRoom& room) {
        // The layout's rectangles are in the canvas's space; the root's own centre is the origin
        // of the objects placed in it.
        const Engine::Rect root =
            options_.rootRect
                ? options_.rootRect(room)
                : Engine::Rect{-room.size.x * 0.5f, -room.size.y * 0.5f, room.size.x, room.size.y};
        Engine::Rect safe = room.safe;
        const float bottom = std::max(safe.yMin(), root.yMin()),
                    top = std::min(safe.yMax() - options_.freeAtTop, root.yMax());
        safe.y = bottom;
        safe.height = std::max(0.0f, top - bottom);
        const Engine::Vector2 origin{-root.center().x, -root.center().y};
        const BoardScreenLayout l =
            LayOutBoardScreen(room.size, safe, rows_, cols_, options_.levelArrows);
        Put(placed_.headerPanel, Moved(l.headerPanel, origin));
        Put(placed_.title, Moved(l.title, origin));
        // In a right-to-left language the previous level is to the right.
        const bool rtl = IsRightToLeft();
        Put(placed_.previous, Moved(rtl ? l.next : l.previous, origin));
        Put(placed_.next, Moved(rtl ? l.previous : l.next, origin));
        for (size_t i = 0; i < 3; ++i) {
            Put(placed_.counters[i], Moved(l.counters[i], origin));
            Put(placed_.buttons[i], Moved(l.buttons[i], origin));
            // The captions hang under their buttons, in the buttons' own space.
            Put(placed_.captions[i],
                Moved(l.captions[i], {-l.buttons[i].center().x, -l.buttons[i].center().y}));
        }
        Put(placed_.banner, Moved(l.banner, origin));
        Engine::Rect touch = l.cells;
        touch.x -= kTouchMargin;
        touch.y -= kTouchMargin;
        touch.width += 2 * kTouchMargin;
        touch.height += 2 * kTouchMargin;
        Put(placed_.board, Moved(touch, origin));
        if (GameObject* container = placed_.container.Get()) {
            const float scale = l.cellSize / kCellUnits;
            container->rectTransform().localScale = {scale, scale, 1.0f};
            // A finger covers more than a small cell: the cursor stays visible around it.
            if (GameObject* cursor = placed_.cursor.Get(); cursor && scale > 0) {
                const float side = std::max(1.3f * l.cellSize, 140.0f) / scale;
                cursor->rectTransform().sizeDelta = {side, side};
            }
        }
    }

    void OnSolved(int moves) {
        GameGrid* grid = grid_.Get();
        const int lines = grid ? static_cast<int>(grid->Model().PlacedLines().size()) : 0;
        Engine::Log::Info("Board solved moves=" + std::to_string(moves) +
                          " lines=" + std::to_string(lines));
        if (SolvedBanner* banner = Banner()) banner->Show();
    }

    Engine::WeakRef<GameGrid> grid_;
    Placed placed_;
    BoardPanelOptions options_;
    int settingUp_ = 0;
    int completed_ = 0;
    int rows_ = 1;
    int cols_ = 1;
};

Engine::Text& FittingText(GameObject& o, const std::string& text, int size, Color color,
                          bool bold) {
    Engine::Text& t = AddText(o, text, size, color, TextAnchor::MiddleCenter, bold);
    t.bestFit = true;
    t.minFontSize = Theme::SmallestText;
    return t;
}

Engine::Button& ToolButton(GameObject& parent, const char* name, const char* icon,
                           const char* captionKey, Placed& placed, size_t index) {
    Engine::Button& b = IconButton(parent, name, {0.5f, 0.5f}, {0, 0}, icon, Theme::PanelRaised);
    b.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    // Under the button, so it dims with it when the button cannot be pressed.
    GameObject& caption = GameObject::Create("Caption", &b.gameObject());
    FittingText(caption, "", 36, Theme::TextSecondary, false)
        .gameObject()
        .AddComponent<Hollowpine::LocalizedText>()
        .LocalizationKey = captionKey;
    placed.buttons[index] = &b.gameObject();
    placed.captions[index] = &caption;
    return b;
}

Engine::Button& ArrowButton(GameObject& parent, const char* name, const char* icon) {
    Engine::Button& b = IconButton(parent, name, {0.5f, 0.5f}, {0, 0}, icon, Theme::PanelRaised);
    b.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    if (IsRightToLeft()) b.gameObject().Find("Icon")->rectTransform().localScale.x = -1.0f;
    return b;
}

/// The number of hints left, on the hint button's upper corner.
Engine::Text& HintCount(Engine::Button& hint) {
    const bool rtl = IsRightToLeft();
    GameObject& badge =
        Place("HintCount", hint.gameObject(), {rtl ? 0.0f : 1.0f, 1.0f}, {0, 0}, {88, 56});
    badge.rectTransform().pivot = {rtl ? 0.25f : 0.75f, 0.75f};
    AddImage(badge, "ui/button", Theme::Accent);
    GameObject& label = Stretch("Label", badge);
    label.rectTransform().SetOffsetMin({10, 0});
    label.rectTransform().SetOffsetMax({-10, 0});
    return FittingText(label, "", 34, Color::White(), true);
}

}  // namespace

BoardPanelParts BuildBoardPanel(GameObject& root, const BoardPanelOptions& options) {
    BoardPanelParts parts;
    Placed placed;

    GameObject& headerPanel = GameObject::Create("Header", &root);
    AddImage(headerPanel, "", Theme::Panel);
    placed.headerPanel = &headerPanel;
    GameObject& title = GameObject::Create("Title", &root);
    parts.title = &FittingText(title, "", 56, Theme::TextPrimary, true);
    placed.title = &title;
    std::array<Engine::Text*, 3> counters{};
    const char* counterNames[] = {"Moves", "Lines", "Fill"};
    for (size_t i = 0; i < 3; ++i) {
        GameObject& counter = GameObject::Create(counterNames[i], &root);
        counters[i] = &FittingText(counter, "", 44, Theme::TextPrimary, true);
        placed.counters[i] = &counter;
    }
    if (options.levelArrows) {
        parts.previous = &ArrowButton(root, "Previous", "icon/previous");
        parts.next = &ArrowButton(root, "Next", "icon/next");
        placed.previous = &parts.previous->gameObject();
        placed.next = &parts.next->gameObject();
    }

    // The board: its own graphic takes the pointer over the whole touch area and shows nothing,
    // so holes in a shaped level show the screen's background and the level reads as its shape.
    GameObject& board = GameObject::Create("Board", &root);
    AddImage(board, "", Color::Clear(), true);
    placed.board = &board;
    GameGrid& grid = board.AddComponent<GameGrid>();
    parts.grid = &grid;
    GameObject& container =
        Place("Container", board, {0.5f, 0.5f}, {0, 0}, {kCellUnits, kCellUnits});
    container.rectTransform().pivot = {0.5f, 0.5f};
    placed.container = &container;
    grid.gridContainer = &container;
    grid.gridCellTemplate = [](GameObject* parent) -> GameObject& {
        return Hollowpine::Linkwell::GridCell::CreateTemplate(parent, Theme::CellStyle());
    };
    grid.lineColors.assign(LineColors.begin(), LineColors.end());
    GameObject& cursor = Place("Cursor", container, {0.5f, 0.5f}, {0, 0}, {150, 150});
    cursor.rectTransform().pivot = {0.5f, 0.5f};
    Engine::Image& cursorImage = AddImage(cursor, "ui/circle", Color(1, 1, 1, 0.35f));
    cursor.SetActive(false);
    placed.cursor = &cursor;
    grid.cursorImage = &cursorImage;
    grid.moveAmountText = counters[0];
    grid.lineAmountText = counters[1];
    grid.fillAmountText = counters[2];

    // The tools.
    parts.undo = &ToolButton(root, "Undo", "icon/undo", "Button.Undo", placed, 0);
    grid.undoButton = parts.undo;
    parts.hint = &ToolButton(root, "Hint", "icon/hint", "Button.Hint", placed, 1);
    parts.reset = &ToolButton(root, "Reset", "icon/reset", "Button.Reset", placed, 2);
    if (options.levelArrows) parts.hintCount = &HintCount(*parts.hint);
    Engine::WeakRef<GameGrid> gridRef(grid);
    parts.reset->onClick.AddListener([gridRef] {
        if (GameGrid* g = gridRef.Get()) g->ResetBoard();
    });

    // The banner that says the level is solved, in its own place beside the board so the solved
    // board stays in view; it lets the pointer through to the board.
    GameObject& solved = GameObject::Create("Solved", &root);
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
    placed.banner = &solved;

    root.AddComponent<BoardPanelController>(grid, std::move(placed), options);
    return parts;
}

}  // namespace Linkwell
