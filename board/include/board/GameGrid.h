#pragma once
// The board of the game screen: the component that plays one level at a time. The rules live in
// its BoardModel; this component gives the model its views and reports what it decides: pooled
// GridCell views laid out in gridContainer, the cursor that follows the finger, the three
// counters (translated), the undo control, the tile sound and the completion event.
//
// Scene set-up it relies on:
// - gridContainer's pivot is its centre, and the cell views are anchored at its centre;
// - the GameGrid's object carries a graphic that takes pointer input over the board's touch
//   area (the cells themselves do not take input);
// - cursorImage sits in gridContainer, anchored at its centre (the board keeps it above the
//   cells);
// - the game manager forwards onLevelCompleted to the event bus as "ActiveLevelCompleted" with
//   the move count (the board does not know the bus, which belongs to the game's flow).
//
// Each SetupLevel writes one information line that lets input scripts aim at cells:
//   "Board layout rows=R cols=C cell=S x0=X y0=Y"
// in display pixels, y downwards, with X, Y the centre of cell (0, 0).
//
// Once the board is solved, ShowSolution replays the level's solution over the cells
// (SolutionReplay) and then shows the player's own board again; the model is not touched by it.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "board/GridCell.h"
#include "board/SolutionReplay.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/DisplaySettings.h"
#include "framework/ObjectPool.h"
#include "framework/Prefab.h"

namespace Hollowpine::Linkwell {

class GameGrid : public Engine::Component,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IDragHandler,
                 private BoardHooks {
public:
    // Set up with the scene.
    Engine::WeakRef<Engine::GameObject> gridContainer;
    /// The cell view the pool copies; GridCell::CreateTemplate unless set.
    Prefab gridCellTemplate;
    /// Line i takes entry (i modulo the count); one mid grey unless set.
    std::vector<Engine::Color> lineColors{Engine::Color(0.5f, 0.5f, 0.5f, 1.0f)};
    Engine::WeakRef<Engine::Image> cursorImage;
    Engine::WeakRef<Engine::Text> moveAmountText, lineAmountText, fillAmountText;
    Engine::WeakRef<Engine::Button> undoButton;

    /// The level is solved: the move count. Raised after every committed release or hint that
    /// leaves the board solved.
    Engine::Event<int> onLevelCompleted;
    /// A level of (rows, columns) is about to be set up: raised before the board measures
    /// gridContainer, so the screen around it can give the container the level's shape and lay
    /// itself out first (the layout line then says where the cells really are).
    Engine::Event<int, int> onLevelSettingUp;

    GameGrid();
    ~GameGrid() override;

    /// Once, before the first level: makes the pool of cell views (9 to start with) and connects
    /// the undo control and the display settings' line symbols switch.
    void Initialize();
    /// Line symbols on or off: the board is drawn again at once.
    void ShowLineSymbols(bool isOn);
    void SetupLevel(std::shared_ptr<LevelData> levelData,
                    std::shared_ptr<LevelSaveData> levelSaveData);
    void UndoLastMove();
    void ShowHint();
    void ResetBoard();

    /// Replays the level's solution over the cells, then shows the player's board again exactly
    /// as it was; gestures are ignored meanwhile. Only on a solved board with no gesture on:
    /// false, and nothing happens, otherwise. `onEnded` runs once, when the replay has run its
    /// course or EndSolution has cut it short (a new level set up does too).
    bool ShowSolution(std::function<void()> onEnded = {});
    /// Ends the replay at once: the player's board is shown again.
    void EndSolution();
    bool IsShowingSolution() const { return replay_ != nullptr; }
    /// Seconds the replay has run; 0 when none runs.
    float SolutionSeconds() const { return replaySeconds_; }
    const SolutionReplay* Replay() const { return replay_.get(); }

    /// The cell under a screen position, if any.
    std::optional<CellPos> GetCellPos(Engine::Vector2 screenPosition) const;
    /// Moves the cursor to a screen position.
    void PositionCursor(Engine::Vector2 screenPosition);
    /// The centre of a cell in screen pixels (origin bottom-left).
    Engine::Vector2 CellScreenPosition(CellPos pos) const;
    /// The view of a cell, or null.
    GridCell* CellView(CellPos pos) const;

    BoardModel& Model() { return model_; }
    const BoardModel& Model() const { return model_; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    void Update() override;

private:
    // BoardHooks
    std::string Localize(const std::string& key) override;
    void OnGridBuilt(const BoardModel& model) override;
    void OnLinesDrawn(const BoardModel& model) override;
    /// Switches every cell view to the picture of that model's cell.
    void ShowPictures(const BoardModel& model);
    void ShowMovesText(const std::string& text) override;
    void ShowLinesText(const std::string& text) override;
    void ShowFillText(const std::string& text) override;
    void SetUndoInteractable(bool interactable) override;
    void ShowCursor(Engine::Color color) override;
    void HideCursor() override;
    void PlaySound(const std::string& id) override;
    void SendLevelCompleted(int numMoves) override;

    std::optional<Engine::Vector2> ToContainer(Engine::Vector2 screenPosition) const;
    void LogLayout() const;
    /// How much a line symbol is enlarged in its cell so that it stays readable.
    float SymbolScale() const;

    BoardModel model_;
    std::unique_ptr<ObjectPool> gridCellPool_;
    std::vector<Engine::WeakRef<GridCell>> views_;
    int cols_ = 0;
    int undoListener_ = 0;
    Engine::WeakRef<Engine::Button> connectedUndoButton_;
    int symbolsListener_ = 0;
    Engine::WeakRef<DisplaySettings> connectedSettings_;
    std::set<std::string> missingKeys_;
    std::unique_ptr<SolutionReplay> replay_;
    std::function<void()> replayEnded_;
    float replaySeconds_ = 0.0f;
};

}  // namespace Hollowpine::Linkwell
