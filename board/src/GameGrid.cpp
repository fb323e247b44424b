/*
 * Joins a BoardModel to the screen. Pointer events become cell positions for the model, and the
 * model calls back through the hooks to build cell views, redraw them and update labels, cursor
 * and sounds. The views lie row by row in views_, the order that building, redrawing and lookup
 * share. While replay_ is set, the views show the replay's board, and the pointer handlers ignore
 * input until EndSolution brings the player's board back.
 */
#include "board/GameGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "framework/SoundManager.h"
#include "localization/LocalizedText.h"

namespace Hollowpine::Linkwell {

// The model gets this object as its hooks and calls back into it.
GameGrid::GameGrid() : model_(this) {}

// Both listeners capture this, so they must be removed before the grid is gone. The button and the
// settings may have gone first, hence the tests.
GameGrid::~GameGrid() {
    if (Engine::Button* button = connectedUndoButton_.Get())
        button->onClick.RemoveListener(undoListener_);
    if (DisplaySettings* settings = connectedSettings_.Get())
        settings->onLineSymbolsChanged.RemoveListener(symbolsListener_);
}

// May run more than once: the template and the pool are made only if absent, and the settings are
// connected once. The undo button is compared each time, so a newly assigned button takes over the
// listener from the old one.
void GameGrid::Initialize() {
    if (!gridContainer) Engine::Log::Error("[GameGrid] gridContainer is not set");
    if (!gridCellTemplate)
        gridCellTemplate = [](Engine::GameObject* parent) -> Engine::GameObject& {
            return GridCell::CreateTemplate(parent);
        };
    // Needs the template from the step above, so the order of the two matters.
    if (!gridCellPool_)
        gridCellPool_ = std::make_unique<ObjectPool>(gridCellTemplate, 9, gridContainer.Get(),
                                                     PoolBehaviour::Deactivate);
    if (Engine::Button* button = undoButton.Get(); button && connectedUndoButton_ != button) {
        if (Engine::Button* old = connectedUndoButton_.Get())
            old->onClick.RemoveListener(undoListener_);
        undoListener_ = button->onClick.AddListener([this] { UndoLastMove(); });
        connectedUndoButton_ = button;
    }
    if (!connectedSettings_ && DisplaySettings::Exists()) {
        DisplaySettings* settings = DisplaySettings::Instance();
        // The listener reports only later changes, so the current value is read here.
        model_.showLineSymbols = settings->LineSymbols();
        symbolsListener_ =
            settings->onLineSymbolsChanged.AddListener([this](bool on) { ShowLineSymbols(on); });
        connectedSettings_ = settings;
    }
}

void GameGrid::ShowLineSymbols(bool isOn) {
    model_.showLineSymbols = isOn;
    // Before a level is set up there is nothing to draw; the stored flag takes effect at the first
    // drawing.
    if (model_.Rows() > 0) model_.DrawLines();
}

// Lays out a new level, ending a running replay first, so that its listener still runs against the
// old board.
void GameGrid::SetupLevel(std::shared_ptr<LevelData> levelData,
                          std::shared_ptr<LevelSaveData> levelSaveData) {
    if (!gridCellPool_) Initialize();
    EndSolution();
    // Comes before the container is measured, so a listener that resizes the container for these
    // rows and columns is taken into account. It must also precede the move of levelData below.
    if (levelData) onLevelSettingUp.Invoke(levelData->GridRows(), levelData->GridCols());
    if (Engine::GameObject* container = gridContainer.Get()) {
        const Engine::Rect rect = container->rectTransform().rect();
        model_.SetContainerSize(rect.width, rect.height);
    }
    model_.lineColors = lineColors;
    model_.SetupLevel(std::move(levelData), std::move(levelSaveData));
    LogLayout();
}

void GameGrid::UndoLastMove() {
    model_.UndoLastMove();
}

void GameGrid::ShowHint() {
    model_.ShowHint();
}

void GameGrid::ResetBoard() {
    model_.ResetBoard();
}

// Turns a screen point into the container's own coordinates, which the model's layout uses. Gives
// nothing without a container or when the point cannot be mapped; GetCellPos passes that on as no
// cell.
std::optional<Engine::Vector2> GameGrid::ToContainer(Engine::Vector2 screenPosition) const {
    const Engine::GameObject* container = gridContainer.Get();
    Engine::Vector2 local;
    if (container == nullptr || !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                    container->rectTransform(), screenPosition, local))
        return std::nullopt;
    return local;
}

std::optional<CellPos> GameGrid::GetCellPos(Engine::Vector2 screenPosition) const {
    const auto local = ToContainer(screenPosition);
    return local ? model_.GetCellPos(*local) : std::nullopt;
}

void GameGrid::PositionCursor(Engine::Vector2 screenPosition) {
    Engine::Image* cursor = cursorImage.Get();
    const auto local = ToContainer(screenPosition);
    if (cursor != nullptr && local) cursor->gameObject().rectTransform().anchoredPosition = *local;
}

Engine::Vector2 GameGrid::CellScreenPosition(CellPos pos) const {
    const Engine::GameObject* container = gridContainer.Get();
    if (container == nullptr) return {};
    return container->rectTransform().TransformPoint(model_.Layout().CellPosition(pos));
}

// Finds a view by its place row by row: with 5 columns, row 2 and column 3 give index 13. Returns
// null outside the board, and also when the last build failed and left views_ empty.
GridCell* GameGrid::CellView(CellPos pos) const {
    if (!model_.IsInside(pos)) return nullptr;
    const std::size_t index = std::size_t(pos.row) * std::size_t(cols_) + std::size_t(pos.col);
    return index < views_.size() ? views_[index].Get() : nullptr;
}

// Starts a replay of the solved board. It refuses while one is running, without a board, during a
// stroke or on an unsolved board; onEnded is then dropped without being called. Update moves the
// replay on from here.
bool GameGrid::ShowSolution(std::function<void()> onEnded) {
    if (replay_) return false;
    if (model_.Rows() == 0 || model_.IsPointerActive() || !model_.CheckLevelComplete()) {
        Engine::Log::Warning("[GameGrid] The solution is shown only on a solved board");
        return false;
    }
    replay_ = std::make_unique<SolutionReplay>(model_);
    replayEnded_ = std::move(onEnded);
    replaySeconds_ = 0.0f;
    HideCursor();
    // ShowAt tells whether there is a picture to put on the views, so they are not refreshed on
    // every frame.
    if (replay_->ShowAt(0.0f)) ShowPictures(replay_->Board());
    return true;
}

// Ends the replay, whether it ran its full time or a new level cuts it short, and calls the
// listener in both cases. Without a replay it does nothing.
void GameGrid::EndSolution() {
    if (!replay_) return;
    replay_.reset();
    replaySeconds_ = 0.0f;
    ShowPictures(model_);
    // Last: the listener may start another replay or set another level up.
    if (auto ended = std::exchange(replayEnded_, nullptr)) ended();
}

void GameGrid::Update() {
    if (!replay_) return;
    replaySeconds_ += Engine::Time::deltaTime();
    // On the frame that reaches the duration, the player's own board is shown instead of another
    // replay picture.
    if (replaySeconds_ >= replay_->Duration()) {
        EndSolution();
        return;
    }
    if (replay_->ShowAt(replaySeconds_)) ShowPictures(replay_->Board());
}

void GameGrid::OnPointerDown(Engine::PointerEventData& eventData) {
    if (replay_) return;
    // Drawing follows the finger from its first move, without a drag threshold.
    eventData.useDragThreshold = false;
    model_.OnPointerDown(eventData.pointerId, GetCellPos(eventData.position));
    // The model may refuse the pointer, for instance when another finger is already drawing. The
    // cursor moves only for the finger the model follows.
    if (model_.IsPointerActive() && model_.ActivePointerId() == eventData.pointerId)
        PositionCursor(eventData.position);
}

void GameGrid::OnDrag(Engine::PointerEventData& eventData) {
    if (replay_) return;
    // Without this test a second finger would pull the cursor away from the line being drawn.
    if (!model_.IsPointerActive() || model_.ActivePointerId() != eventData.pointerId) return;
    model_.OnDrag(eventData.pointerId, GetCellPos(eventData.position));
    PositionCursor(eventData.position);
}

void GameGrid::OnPointerUp(Engine::PointerEventData& eventData) {
    if (replay_) return;
    // Passes on the release of any pointer, leaving it to the model to compare the id. No stroke
    // can be left open by the replay test above, as ShowSolution refuses to start during one.
    model_.OnPointerUp(eventData.pointerId);
}

// ---------------------------------------------------------------------------------------------
// What the model asks of the screen
// ---------------------------------------------------------------------------------------------

std::string GameGrid::Localize(const std::string& key) {
    try {
        return LocalizedText::Localize(key, false);
    } catch (const std::exception& e) {
        // Counters refresh on every drag: say it once per key, then show the key itself.
        if (missingKeys_.insert(key).second)
            Engine::Log::Warning("[GameGrid] No text for \"" + key + "\": " + e.what());
        return key;
    }
}

// Rebuilds all views for a new grid: returns the old ones to the pool, then takes one per cell,
// row by row. That order must stay the same as in CellView and ShowPictures.
void GameGrid::OnGridBuilt(const BoardModel& model) {
    if (!gridCellPool_) return;
    gridCellPool_->ReturnAllObjectsToPool();
    views_.clear();
    cols_ = model.Cols();
    const GridLayout& layout = model.Layout();
    Engine::GameObject* container = gridContainer.Get();
    const float symbolScale = SymbolScale();
    for (int r = 0; r < model.Rows(); ++r)
        for (int c = 0; c < model.Cols(); ++c) {
            GridCell* view = gridCellPool_->GetObject<GridCell>(container);
            if (view == nullptr) {
                Engine::Log::Error("[GameGrid] The cell template builds no GridCell");
                // Half a board would be misleading, so the list is emptied; ShowPictures and
                // CellView then treat the board as having no views.
                views_.clear();
                return;
            }
            Engine::RectTransform& rect = view->RectT();
            const Engine::Rect own = rect.rect();
            // The scale comes from the view's own size, so a template of any size can fill the
            // cell.
            const float scale = layout.ViewScale(own.width, own.height);
            rect.localScale = Engine::Vector3(scale, scale, 1.0f);
            rect.anchoredPosition = layout.CellPosition(r, c);
            if (Engine::Image* symbol = view->symbol.Get())
                symbol->gameObject().rectTransform().localScale =
                    Engine::Vector3(symbolScale, symbolScale, 1.0f);
            view->Show(model.GetCell(CellPos(r, c)).gridCell);
            views_.emplace_back(view);
        }
    // The cursor follows the finger over the cells and lines, so it is drawn after them; views
    // the pool has just made were added after it.
    if (Engine::Image* cursor = cursorImage.Get();
        cursor && cursor->gameObject().parent() == container)
        cursor->gameObject().SetAsLastSibling();
}

// Returns a factor for the symbols, the same for all cells. At 320 dpi a cell of 48 pixels has a
// symbol of 13.9 dp and stays at 1; one of 24 pixels has 6.96 dp and gets 1.44; one of 12 pixels
// would need 2.87 and stops at 1.6, about 0.93 of the cell.
float GameGrid::SymbolScale() const {
    // A symbol covers about 0.58 of its cell; on a small display with a large board the cells
    // get so small that it would no longer read, so it grows towards its whole cell.
    constexpr float kSymbolShare = 0.58f, kReadableDp = 10.0f, kLargest = 1.6f;
    const Engine::GameObject* container = gridContainer.Get();
    const float dpi = Engine::Screen::dpi();
    // Without a usable dpi the size in dp is unknown, so the symbols keep their size.
    if (container == nullptr || !(dpi > 0.0f)) return 1.0f;
    const Engine::RectTransform& rect = container->rectTransform();
    // Measured between two transformed points, so that any scaling of the container counts too.
    const float cellPixels = Engine::Vector2::Distance(
        rect.TransformPoint({0.0f, 0.0f}), rect.TransformPoint({model_.Layout().cellSize, 0.0f}));
    const float symbolDp = kSymbolShare * cellPixels * 160.0f / dpi;
    if (!(symbolDp > 0.0f)) return 1.0f;
    return std::clamp(kReadableDp / symbolDp, 1.0f, kLargest);
}

void GameGrid::OnLinesDrawn(const BoardModel& model) {
    // A replay shows its own pictures; the player's board is shown again when it ends.
    if (!replay_) ShowPictures(model);
}

// Copies a board's pictures onto the views; the board may be the player's or the replay's. A grid
// with more cells than views stops at the last view.
void GameGrid::ShowPictures(const BoardModel& model) {
    if (views_.empty()) return;
    std::size_t i = 0;
    for (const auto& row : model.Grid())
        for (const Cell& cell : row) {
            if (i >= views_.size()) return;
            if (GridCell* view = views_[i].Get()) view->Show(cell.gridCell);
            // Counts on even when a view is gone, or all later cells would show one place off.
            ++i;
        }
}

// The labels are optional: a text without a label is simply dropped, here and in the two methods
// below.
void GameGrid::ShowMovesText(const std::string& text) {
    if (Engine::Text* label = moveAmountText.Get()) label->text = text;
}

void GameGrid::ShowLinesText(const std::string& text) {
    if (Engine::Text* label = lineAmountText.Get()) label->text = text;
}

void GameGrid::ShowFillText(const std::string& text) {
    if (Engine::Text* label = fillAmountText.Get()) label->text = text;
}

void GameGrid::SetUndoInteractable(bool interactable) {
    if (Engine::Button* button = undoButton.Get()) button->interactable = interactable;
}

void GameGrid::ShowCursor(Engine::Color color) {
    if (Engine::Image* cursor = cursorImage.Get()) {
        cursor->color = color;
        cursor->gameObject().SetActive(true);
    }
}

void GameGrid::HideCursor() {
    if (Engine::Image* cursor = cursorImage.Get()) cursor->gameObject().SetActive(false);
}

// Without a SoundManager the board plays on silently.
void GameGrid::PlaySound(const std::string& id) {
    if (SoundManager::Exists()) SoundManager::Instance()->Play(id);
}

void GameGrid::SendLevelCompleted(int numMoves) {
    onLevelCompleted.Invoke(numMoves);
}

// Writes the board's size and the place of its first cell to the log, in screen units.
void GameGrid::LogLayout() const {
    const Engine::GameObject* container = gridContainer.Get();
    if (container == nullptr) return;
    const Engine::RectTransform& rect = container->rectTransform();
    const GridLayout& layout = model_.Layout();
    const Engine::Vector2 origin = rect.TransformPoint({0.0f, 0.0f});
    const Engine::Vector2 side = rect.TransformPoint({layout.cellSize, 0.0f});
    const Engine::Vector2 first = CellScreenPosition(CellPos(0, 0));
    // Gives one decimal place but drops a zero one: 12.5 stays as it is, 12.0 becomes 12.
    auto number = [](float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
        std::string s = text;
        if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
        return s;
    };
    Engine::Log::Info("Board layout rows=" + std::to_string(model_.Rows()) +
                      " cols=" + std::to_string(model_.Cols()) + " cell=" +
                      number(Engine::Vector2::Distance(origin, side)) + " x0=" + number(first.x) +
                      " y0=" + number(static_cast<float>(Engine::Screen::height()) - first.y));
}

}  // namespace Hollowpine::Linkwell
