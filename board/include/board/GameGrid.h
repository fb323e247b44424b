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
// Zoom. A board whose cells would be too small to touch at fit (BoardViewport::MaxZoom; the screen
// says so through SetFitScale) zooms: two fingers pinch and pan, a double tap switches between
// fit and a comfortable zoom around the tapped cell, the mouse wheel over the board zooms around
// the mouse, and a line drawn near the visible edge pans the board along (the board then clips
// its cells to its own rectangle). A first finger is held back a moment (kSecondFingerSeconds)
// so that a second one can make it a pinch that draws nothing; what it did meanwhile is then
// played in order. Once a zoom settles the board logs where the cells are now:
//   "Board zoom zoom=Z cell=S x0=X y0=Y"
// Boards that fit comfortably take every gesture at once, as they always have.
//
// Once the board is solved, ShowSolution replays the level's solution over the cells
// (SolutionReplay) and then shows the player's own board again; the model is not touched by it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "board/BoardViewport.h"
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
                 public Engine::IScrollHandler,
                 private BoardHooks {
public:
    /// How long a first finger waits for a second one before it draws.
    static constexpr float kSecondFingerSeconds = 0.1f;
    /// Two taps within this time make a double tap.
    static constexpr float kDoubleTapSeconds = 0.3f;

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

    /// The screen places the container: `fitScale` is the container's scale at which the whole
    /// level fits. The board zooms from there when its cells need it (a touch target is
    /// BoardViewport::kTouchTargetDp at the display's dpi); without a call it never zooms and
    /// leaves the container's transform alone.
    void SetFitScale(float fitScale);
    const BoardViewport& Viewport() const { return viewport_; }
    /// A screen position moved into the board's visible rectangle (when zoomed in, a finger past
    /// its edge draws on the cells at the edge, never on hidden ones).
    Engine::Vector2 ClampToView(Engine::Vector2 screenPosition) const;

    BoardModel& Model() { return model_; }
    const BoardModel& Model() const { return model_; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    /// On a board that zooms: the wheel zooms around the mouse.
    void OnScroll(Engine::PointerEventData& eventData) override;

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
    /// " cell=S x0=X y0=Y": the cell's side and the centre of cell (0, 0) in display pixels.
    std::string CellsOnScreen() const;

    // Zoom (GameGridZoom.cpp).
    enum class Gesture { None, Waiting, Drawing, Pinch };
    /// Fingers, a held first finger and a held tap are forgotten (a replay or a new layout).
    void ForgetGestures();
    /// Measures the board for zoom and shows it at fit.
    void ConfigureViewport();
    void ApplyViewport();
    /// Shades the edges of the board's place past which more of the zoomed board lies.
    void ShowEdges();
    /// A point of the screen in the board's own rectangle (the viewport's space).
    Engine::Vector2 ToView(Engine::Vector2 screenPosition) const;
    void ZoomDown(Engine::PointerEventData& eventData);
    void ZoomDrag(Engine::PointerEventData& eventData);
    void ZoomUp(Engine::PointerEventData& eventData);
    void ZoomUpdate(float seconds);
    /// The held-back first finger starts drawing with everything it did meanwhile.
    void StartDrawing();
    /// A tap held back for a possible second one is played now.
    void PlayHeldTap();
    /// Pans along with a line drawn at the visible edge; true when the board moved.
    bool AutoScroll(float seconds);
    /// Zooms and pans by how the pinching fingers moved since the last step; true when the
    /// board moved.
    bool PinchStep();

    float fitScale_ = 0.0f;
    /// A touch target's side in the units of the board's own rectangle.
    float touchTarget_ = 0.0f;
    BoardViewport viewport_;
    Gesture gesture_ = Gesture::None;
    int drawPointer_ = 0;
    /// Where each finger on the board is, screen pixels.
    std::map<int, Engine::Vector2> fingers_;
    /// The fingers as the pinch last took them.
    std::map<int, Engine::Vector2> pinchFrom_;
    /// The first finger's positions while it waits, from its press on.
    std::vector<Engine::Vector2> heldPath_;
    float heldSeconds_ = 0.0f;
    /// A tap waiting to see whether a second tap follows.
    std::optional<Engine::Vector2> heldTap_;
    float heldTapSeconds_ = 0.0f;
    bool zoomMoving_ = false;
    /// The shaded edges (left, right, bottom, top), made when first needed.
    Engine::WeakRef<Engine::GameObject> edges_[4];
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
