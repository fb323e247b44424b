#pragma once
// The puzzle board's rules, without any view: the grid of cells and the lines of the level being
// played, line drawing driven by cell positions, commits with their move counting, connections,
// completion, the one-step undo, hints, reset, the counters, and the drawing pass that decides
// what every cell shows. The game screen's component converts pointer positions into the board
// container's space, forwards the gestures here and mirrors the cell pictures onto its views
// through BoardHooks.
//
// Gestures: one pointer is tracked at a time. Pointer-down, drag and pointer-up events of any
// other pointer are ignored while one is tracked, so a second finger lifted during a drag neither
// ends nor commits the drag; the tracked pointer's own release commits it.
//
// Level input is checked where it enters. A level file that cannot be played is rejected by
// LevelData and arrives here as an empty board. A saved snapshot that does not fit its level
// (another number of lines, end points that are not the line's, positions off the board or on a
// block, blank or end point, a path that is not contiguous, a cell used by two lines) is discarded
// with one warning: the level starts clean with its move count at 0, keeping the hint entries that
// name lines of the level. An undo snapshot that does not fit is dropped the same way.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardHooks.h"
#include "board/CellPos.h"
#include "board/GridCellPicture.h"
#include "board/GridLayout.h"
#include "board/LevelData.h"
#include "board/LevelSaveData.h"
#include "board/PlacedLine.h"
#include "engine/Math.h"

namespace Hollowpine::Linkwell {

/// State of the current gesture.
enum class DrawState { None = 0, Active = 1, Disabled = 2 };

/// The side of a cell through which a line leaves it.
enum class ConnectedDirection { None = 0, Top = 1, Right = 2, Bottom = 3, Left = 4 };

/// One board cell: what its view shows and the line cell shown there by the last drawing pass.
struct Cell {
    GridCellPicture gridCell;
    /// Null when the cell is empty.
    LineCellPtr lineCell;
};

class BoardModel {
public:
    /// Uniform integer in [0, n); the engine's generator unless set.
    using RandomBelow = std::function<int(int)>;

    /// The hooks, when given, must outlive the model.
    explicit BoardModel(BoardHooks* hooks = nullptr);

    // ---------------------------------------------------------------------------------------
    // Scene settings
    // ---------------------------------------------------------------------------------------

    /// The line palette: line i takes entry (i modulo the count). One mid grey unless set.
    std::vector<Engine::Color> lineColors{Engine::Color(0.5f, 0.5f, 0.5f, 1.0f)};
    /// Draws each line's symbol on its end points and every third cell of its path: the
    /// symbol of line i is i modulo the palette's size, so a symbol always goes with one colour.
    /// Takes effect with the next drawing pass.
    bool showLineSymbols = false;
    /// The size of the container the cells are laid out in (read by SetupLevel).
    void SetContainerSize(float width, float height);
    void SetRandom(RandomBelow randomBelow);
    void SetHooks(BoardHooks* hooks);

    // ---------------------------------------------------------------------------------------
    // Set-up and the model
    // ---------------------------------------------------------------------------------------

    /// Builds the board for a level and restores its snapshot, which is updated in place from
    /// then on. Both must stay alive while the level is on the board.
    void SetupLevel(std::shared_ptr<LevelData> levelData,
                    std::shared_ptr<LevelSaveData> levelSaveData);

    const std::shared_ptr<LevelData>& CurrentLevelData() const { return currentLevelData; }
    const std::shared_ptr<LevelSaveData>& CurrentLevelSaveData() const {
        return currentLevelSaveData;
    }
    const GridLayout& Layout() const { return layout; }
    float CurrentCellSize() const { return layout.cellSize; }
    int Rows() const { return static_cast<int>(grid.size()); }
    int Cols() const { return grid.empty() ? 0 : static_cast<int>(grid.front().size()); }
    bool IsInside(CellPos pos) const {
        return pos.row >= 0 && pos.row < Rows() && pos.col >= 0 && pos.col < Cols();
    }
    /// The cell at a position inside the grid.
    const Cell& GetCell(CellPos pos) const { return CellAt(pos); }
    const std::vector<std::vector<Cell>>& Grid() const { return grid; }
    const std::vector<PlacedLine>& PlacedLines() const { return placedLines; }
    int TotalBlankCells() const { return totalBlankCells; }

    /// The line at activeLineIndex, or null.
    PlacedLine* ActivePlacedLine();
    const PlacedLine* ActivePlacedLine() const;
    int ActiveLineIndex() const { return activeLineIndex; }
    int LastChangedLineIndex() const { return lastChangedLineIndex; }
    DrawState GetDrawState() const { return drawState; }
    bool IsPointerActive() const { return isPointerActive; }
    int ActivePointerId() const { return activePointerId; }
    const std::optional<CellPos>& LastCellPos() const { return lastCellPos; }

    /// Per line, in line-index order, the positions of all its cells from EndCell1 to EndCell2.
    PositionLists GetPlacedLineSegmentCellPositions() const;
    /// Rebuilds every line's path from such a list (restore and undo).
    void CreateLineCells(const PositionLists& positions);
    void ClearAllLineSegments();
    void ResetGridCells();
    void ClearLineSegment(Cell& cell);
    Engine::Color GetLineColor(int lineIndex) const;
    /// The symbol a line shows with line symbols on: its index in the palette.
    int GetLineSymbol(int lineIndex) const;
    static bool AreCellsAdjacent(CellPos a, CellPos b);
    /// Why positions do not fit the level on the board, or none when they do.
    std::optional<std::string> CheckPositionsFitLevel(const PositionLists& positions) const;

    // ---------------------------------------------------------------------------------------
    // Line drawing
    // ---------------------------------------------------------------------------------------

    /// The gesture callbacks, with the cell under the pointer (none: off the cells).
    void OnPointerDown(int pointerId, std::optional<CellPos> cell);
    void OnDrag(int pointerId, std::optional<CellPos> cell);
    void OnPointerUp(int pointerId);
    /// The same with a point in the container's local space.
    void OnPointerDownAt(int pointerId, Engine::Vector2 localPoint);
    void OnDragAt(int pointerId, Engine::Vector2 localPoint);
    /// The cell under a point in the container's local space.
    std::optional<CellPos> GetCellPos(Engine::Vector2 localPoint) const;

    void HandleNewMousePosition(std::optional<CellPos> cell);
    void HandleNoneDrawState(CellPos cellPos);
    void HandleActiveDrawState(CellPos cellPos);
    void MoveToNextCellPos(CellPos fromPos, CellPos toPos, int lineIndex);
    bool CanMove(CellPos fromPos, int rowInc, int colInc) const;
    void ClearUnconnectedOrShortestPath(LineCellPtr lineCell, bool clearLineCellAlso);
    void UpdateActiveLineCuts();
    void ClearLineCuts();

    // ---------------------------------------------------------------------------------------
    // Commits, connections, completion, undo and counters
    // ---------------------------------------------------------------------------------------

    /// True when the lists differ; a list and its reverse are the same line.
    static bool CheckLineChanged(const PositionList& linePositions1,
                                 const PositionList& linePositions2);
    void CheckForLineConnections();
    bool CheckLevelComplete() const;
    void UndoLastMove();
    bool UndoInteractable() const { return undoInteractable; }
    void SetNumMoves(int amount);
    void UpdateLinesText();
    void UpdateFillText();
    int NumMoves() const;
    int NumConnectedLines() const;
    /// Path cells of all lines, counting cut cells during a drag.
    int NumPathCells() const;
    /// The fill value shown: 100 x pathCells / totalBlankCells exactly, rounded down above 99
    /// and up otherwise; 100 for a level without path cells.
    static int ComputeFillValue(int pathCells, int totalBlankCells);
    const std::string& MovesText() const { return movesText; }
    const std::string& LinesText() const { return linesText; }
    const std::string& FillText() const { return fillText; }

    // ---------------------------------------------------------------------------------------
    // Hints and reset
    // ---------------------------------------------------------------------------------------

    void ShowHint();
    void ShowLineForHint(PlacedLine& lineToShow);
    void ResetBoard();

    // ---------------------------------------------------------------------------------------
    // Drawing pass
    // ---------------------------------------------------------------------------------------

    void DrawLines();
    void DrawLine(PlacedLine& placedLine);
    void DrawLineEndPoint(PlacedLine& placedLine, const LineCellPtr& endCell,
                          const LineCell* lineSegmentCell, bool drawPlacedImages);
    void DrawLineSegment(PlacedLine& placedLine, int segmentIndex, bool drawPlacedImages);
    static ConnectedDirection GetConnectionDirection(CellPos cellPos1, CellPos cellPos2);
    static ConnectedDirection GetConnectionDirection(const PlacedLine& placedLine,
                                                     const LineCell& lineCell, int adjacentIndex);

    bool CursorVisible() const { return cursorVisible; }
    Engine::Color CursorColor() const { return cursorColor; }

private:
    void SetupGrid();
    void SetupLines();
    void RestoreSnapshot();
    void CommitActiveLine();
    void EndGesture();
    void SetUndoInteractable(bool interactable);
    void PlayTilePlacedIfChanged();
    std::int32_t CellCode(CellPos pos) const;
    Cell& CellAt(CellPos pos) { return grid[std::size_t(pos.row)][std::size_t(pos.col)]; }
    const Cell& CellAt(CellPos pos) const {
        return grid[std::size_t(pos.row)][std::size_t(pos.col)];
    }
    std::optional<CellPos> Inside(std::optional<CellPos> cell) const;

    BoardHooks defaultHooks;
    BoardHooks* hooks;
    RandomBelow randomBelow;
    float containerWidth = 1080.0f;
    float containerHeight = 1080.0f;

    std::shared_ptr<LevelData> currentLevelData;
    std::shared_ptr<LevelSaveData> currentLevelSaveData;
    GridLayout layout;
    std::vector<std::vector<Cell>> grid;
    std::vector<PlacedLine> placedLines;
    int totalBlankCells = 0;
    bool isPointerActive = false;
    int activePointerId = 0;
    DrawState drawState = DrawState::None;
    int lastChangedLineIndex = -1;
    int activeLineIndex = -1;
    std::optional<CellPos> lastCellPos;

    bool undoInteractable = false;
    bool cursorVisible = false;
    Engine::Color cursorColor = Engine::Color::White();
    std::string movesText;
    std::string linesText;
    std::string fillText;
};

}  // namespace Hollowpine::Linkwell
