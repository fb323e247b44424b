// Set-up, restore, the model operations, commits, connections, completion, undo and counters.
#include "board/BoardModel.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <utility>

#include "engine/Log.h"
#include "engine/Random.h"

namespace Hollowpine::Linkwell {

// Null hooks select the model's own defaultHooks, so the calls through hooks in this file need no
// null check.
BoardModel::BoardModel(BoardHooks* hooks_)
    : hooks(hooks_ != nullptr ? hooks_ : &defaultHooks),
      randomBelow([](int n) { return Engine::Random::Below(n); }) {}

// Only stores the size. The layout is not recomputed here; SetupGrid derives it from these values.
void BoardModel::SetContainerSize(float width, float height) {
    containerWidth = width;
    containerHeight = height;
}

// An empty function is ignored, so randomBelow keeps its earlier source and stays callable.
void BoardModel::SetRandom(RandomBelow randomBelow_) {
    if (randomBelow_) randomBelow = std::move(randomBelow_);
}

void BoardModel::SetHooks(BoardHooks* hooks_) {
    hooks = hooks_ != nullptr ? hooks_ : &defaultHooks;
}

// -------------------------------------------------------------------------------------------
// Set-up
// -------------------------------------------------------------------------------------------

void BoardModel::SetupLevel(std::shared_ptr<LevelData> levelData,
                            std::shared_ptr<LevelSaveData> levelSaveData) {
    // Both indices refer to lines of the level set up before and would point at unrelated lines of
    // the new one. With -1 here, the first committed change counts as a new move whichever line it
    // is on.
    lastChangedLineIndex = -1;
    activeLineIndex = -1;
    currentLevelData = std::move(levelData);
    // Without saved data a fresh object takes its place, with no placed lines and 0 moves, because
    // RestoreSnapshot dereferences it.
    currentLevelSaveData =
        levelSaveData ? std::move(levelSaveData) : std::make_shared<LevelSaveData>();
    // A level without a file reads as an empty board, so the steps below run on 0 rows and no
    // lines instead of on a null pointer.
    if (!currentLevelData)
        currentLevelData = std::make_shared<LevelData>(std::nullopt, std::string(), 0);

    // The order matters: RestoreSnapshot checks the saved positions against the end cells that
    // SetupLines creates and builds the paths between them, and DrawLines needs the finished
    // lines.
    SetupGrid();
    SetupLines();
    RestoreSnapshot();
    DrawLines();

    // The undo snapshot lives in the level, so it survives leaving and re-entering the level.
    if (currentLevelData->undoPlacedLineSegments) {
        // UndoLastMove hands these positions to CreateLineCells unchecked, so they are checked
        // here against the level as it reads now.
        if (auto problem = CheckPositionsFitLevel(*currentLevelData->undoPlacedLineSegments)) {
            Engine::Log::Warning("[GameGrid] Undo snapshot of level \"" +
                                 currentLevelData->FileName() + "\" dropped: " + *problem);
            currentLevelData->undoPlacedLineSegments.reset();
        }
    }
    SetUndoInteractable(currentLevelData->undoPlacedLineSegments.has_value());

    // Comes after RestoreSnapshot, which sets the count to 0 when it discards a saved state.
    SetNumMoves(currentLevelSaveData->numMoves);
    UpdateFillText();
    UpdateLinesText();
}

void BoardModel::SetupGrid() {
    LevelData& level = *currentLevelData;
    const std::int32_t rows = level.GridRows();
    const std::int32_t cols = level.GridCols();
    const auto& cells = level.GridCells();
    layout = GridLayout::Compute(containerWidth, containerHeight, rows, cols);

    // Does no range check: callers must rule out the board's edge first, as the short-circuiting
    // tests such as r == 0 below do.
    auto code = [&cells](std::int32_t r, std::int32_t c) {
        return cells[std::size_t(r)][std::size_t(c)];
    };
    // Empties every row before the resize, so all cells start as default ones and nothing of an
    // earlier level remains.
    grid.assign(std::size_t(rows), {});
    for (std::int32_t r = 0; r < rows; ++r) {
        std::vector<Cell>& row = grid[std::size_t(r)];
        row.resize(std::size_t(cols));
        for (std::int32_t c = 0; c < cols; ++c) {
            const std::int32_t v = code(r, c);
            Cell& cell = row[std::size_t(c)];
            // The edge of the board counts as blank for the sides. With cells [[0,0,0],[2,1,0]],
            // cell (0, 0) gets top and left from the edge, bottom from the 2 below it, and right
            // stays false because (0, 1) is open.
            cell.gridCell.Setup(v == kCellBlank, v == kCellBlock,
                                r == 0 || code(r - 1, c) == kCellBlank,
                                r == rows - 1 || code(r + 1, c) == kCellBlank,
                                c == 0 || code(r, c - 1) == kCellBlank,
                                c == cols - 1 || code(r, c + 1) == kCellBlank);
            // Unlike the side flags, a position off the board is not blank here: inner corners
            // turn round holes, not round the board's edge. In the same example, cell (0, 1) gets
            // only the bottom-left flag, from (1, 0).
            auto blank = [&](std::int32_t rr, std::int32_t cc) {
                return rr >= 0 && rr < rows && cc >= 0 && cc < cols && code(rr, cc) == kCellBlank;
            };
            cell.gridCell.SetupInnerCorners(blank(r - 1, c - 1), blank(r - 1, c + 1),
                                            blank(r + 1, c - 1), blank(r + 1, c + 1));
            ClearLineSegment(cell);
        }
    }
    // During SetupLevel this runs before SetupLines, so placedLines still holds the lines of the
    // previous set-up; the grid and the layout are already new.
    hooks->OnGridBuilt(*this);
}

void BoardModel::SetupLines() {
    placedLines.clear();
    // Counts the path cells of the solutions, the 100% of the fill text, not the cells coded
    // kCellBlank.
    totalBlankCells = 0;
    const PositionLists& solutions = currentLevelData->LinePositions();
    placedLines.reserve(solutions.size());
    for (std::size_t i = 0; i < solutions.size(); ++i) {
        const PositionList& solution = solutions[i];
        const auto index = static_cast<std::int32_t>(i);
        PlacedLine line(index);
        // front() and back() need a non-empty solution; LevelData rejects a body that has a line
        // of fewer than two cells.
        auto end1 = std::make_shared<LineCell>(solution.front(), index);
        auto end2 = std::make_shared<LineCell>(solution.back(), index);
        end1->isEnd = true;
        end2->isEnd = true;
        // Pushed directly rather than through InsertLineSegment, because the position mapping must
        // never hold the end cells.
        line.lineSegments.push_back(std::move(end1));
        line.lineSegments.push_back(std::move(end2));
        placedLines.push_back(std::move(line));
        // The two ends are not path cells: a solution of (0,0), (0,1), (0,2), (1,2) adds 2.
        totalBlankCells += static_cast<int>(solution.size()) - 2;
    }
}

void BoardModel::RestoreSnapshot() {
    LevelSaveData& snapshot = *currentLevelSaveData;
    if (snapshot.placedLineSegments) {
        if (auto problem = CheckPositionsFitLevel(*snapshot.placedLineSegments)) {
            Engine::Log::Warning("[GameGrid] Saved state of level \"" +
                                 currentLevelData->FileName() +
                                 "\" does not match the level and is discarded: " + *problem);
            // The move count belonged to the discarded lines and goes with them. Hints are only
            // line indices, so those that name an existing line are kept, in their order.
            snapshot.placedLineSegments.reset();
            snapshot.numMoves = 0;
            std::vector<std::int32_t> hints;
            for (std::int32_t hint : snapshot.hintLineIndices)
                if (hint >= 0 && hint < static_cast<std::int32_t>(placedLines.size()))
                    hints.push_back(hint);
            snapshot.hintLineIndices = std::move(hints);
        }
    }
    // Either way the snapshot holds positions afterwards. A new level stores just the two ends of
    // each line, which gives the first CommitActiveLine something to compare with and to undo to.
    if (snapshot.placedLineSegments)
        CreateLineCells(*snapshot.placedLineSegments);
    else
        snapshot.placedLineSegments = GetPlacedLineSegmentCellPositions();
}

std::optional<std::string> BoardModel::CheckPositionsFitLevel(
    const PositionLists& positions) const {
    // Returns the first problem found, or none. The lines must already be set up, since their end
    // cells are the reference.
    if (positions.size() != placedLines.size())
        return "it holds " + std::to_string(positions.size()) + " lines, the level has " +
               std::to_string(placedLines.size());
    // Ends of all lines, so a path is refused on another line's end point as well as on its own.
    std::unordered_set<CellPos, CellPosHash> ends;
    for (const PlacedLine& line : placedLines) {
        ends.insert(line.EndCell1().cellPos);
        ends.insert(line.EndCell2().cellPos);
    }
    // Shared by all lines, so two lines crossing in one cell are caught too.
    std::unordered_set<CellPos, CellPosHash> used;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const PositionList& list = positions[i];
        const PlacedLine& line = placedLines[i];
        const std::string name = "line " + std::to_string(i);
        if (list.size() < 2) return name + " has fewer than two cells";
        const CellPos a = line.EndCell1().cellPos;
        const CellPos b = line.EndCell2().cellPos;
        // Both directions are valid, because a line starts at whichever end the player drew from.
        if (!((list.front() == a && list.back() == b) || (list.front() == b && list.back() == a)))
            return name + " does not run between its end points";
        for (std::size_t k = 1; k + 1 < list.size(); ++k) {
            const CellPos pos = list[k];
            // Tested before CellCode, which reports kCellBlank outside the grid and would lead to
            // the wrong message.
            if (!IsInside(pos)) return name + ": cell " + pos.ToString() + " is off the board";
            if (CellCode(pos) != kCellOpen)
                return name + ": cell " + pos.ToString() + " is a block or blank";
            if (ends.count(pos) != 0) return name + ": cell " + pos.ToString() + " is an end point";
            if (!used.insert(pos).second)
                return name + ": cell " + pos.ToString() + " is used twice";
            // Compares each path cell with the one before it. The step from the last path cell to
            // the closing end is deliberately left out of the loop, so an unfinished line passes.
            if (!AreCellsAdjacent(list[k - 1], pos))
                return name + ": cells " + list[k - 1].ToString() + " and " + pos.ToString() +
                       " are not side by side";
        }
    }
    return std::nullopt;
}

// -------------------------------------------------------------------------------------------
// Model operations
// -------------------------------------------------------------------------------------------

PlacedLine* BoardModel::ActivePlacedLine() {
    // Covers -1, meaning no active line, as well as an index past the end. The pointer returned
    // leads into placedLines and is invalid once SetupLines has rebuilt that list.
    if (activeLineIndex < 0 || activeLineIndex >= static_cast<int>(placedLines.size()))
        return nullptr;
    return &placedLines[std::size_t(activeLineIndex)];
}

const PlacedLine* BoardModel::ActivePlacedLine() const {
    return const_cast<BoardModel*>(this)->ActivePlacedLine();
}

// Lists every cell from EndCell1 to EndCell2, including those marked isCut. CreateLineCells reads
// the same form back, which is how snapshots and undo restore the lines.
PositionLists BoardModel::GetPlacedLineSegmentCellPositions() const {
    PositionLists positions;
    positions.reserve(placedLines.size());
    for (const PlacedLine& line : placedLines) {
        PositionList list;
        list.reserve(line.lineSegments.size());
        for (const LineCellPtr& cell : line.lineSegments)
            list.push_back(cell->cellPos);
        positions.push_back(std::move(list));
    }
    return positions;
}

void BoardModel::CreateLineCells(const PositionLists& positions) {
    for (std::size_t i = 0; i < positions.size() && i < placedLines.size(); ++i) {
        PlacedLine& line = placedLines[i];
        const PositionList& list = positions[i];
        // Leaves only the two end cells, which are reused rather than created again.
        line.Clear();
        if (list.empty()) continue;
        // The list may start at the other end; swapping first makes EndCell1 match its front, so
        // the path goes in from the right side.
        if (line.EndCell1().cellPos != list.front()) line.SwapEndCells();
        // Before step k the line has k + 1 elements with EndCell2 at index k, so inserting there
        // puts the cell just before it: E1 E2, then E1 p1 E2, then E1 p1 p2 E2.
        for (std::size_t k = 1; k + 1 < list.size(); ++k)
            line.InsertLineSegment(static_cast<int>(k),
                                   std::make_shared<LineCell>(list[k], line.lineIndex));
        line.EndCell1().isEndConnected = line.Count() > 2;
        // Connection is derived, not stored. Any path connects the first end, but the second only
        // when the last path cell lies beside it, so a half-drawn line comes back unconnected.
        line.EndCell2().isEndConnected =
            line.Count() >= 3 && AreCellsAdjacent(line.Tip().cellPos, line.EndCell2().cellPos);
    }
}

// Empties the lines but leaves the grid as drawn; ResetGridCells does the reverse.
void BoardModel::ClearAllLineSegments() {
    for (PlacedLine& line : placedLines)
        line.Clear();
}

void BoardModel::ResetGridCells() {
    for (auto& row : grid)
        for (Cell& cell : row)
            ClearLineSegment(cell);
}

void BoardModel::ClearLineSegment(Cell& cell) {
    // CheckLevelComplete takes a null lineCell as uncovered, so the model's reference and the
    // picture must be cleared together.
    cell.lineCell.reset();
    cell.gridCell.ClearLineSegment();
}

int BoardModel::GetLineSymbol(int lineIndex) const {
    // At least 1, so the remainder below never divides by zero; without colours every line gets
    // symbol 0.
    const int count = std::max(1, static_cast<int>(lineColors.size()));
    // Wraps as GetLineColor does, so symbol and colour repeat together. Adding count handles
    // negatives: with 5 colours, 7 gives 2 and -1 gives 4.
    return ((lineIndex % count) + count) % count;
}

Engine::Color BoardModel::GetLineColor(int lineIndex) const {
    if (lineColors.empty()) return Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    const int count = static_cast<int>(lineColors.size());
    const int index = ((lineIndex % count) + count) % count;
    return lineColors[std::size_t(index)];
}

// True for exactly one step along a row or column; diagonal neighbours and a cell with itself are
// not adjacent.
bool BoardModel::AreCellsAdjacent(CellPos a, CellPos b) {
    return (a.row == b.row && std::abs(a.col - b.col) == 1) ||
           (a.col == b.col && std::abs(a.row - b.row) == 1);
}

std::int32_t BoardModel::CellCode(CellPos pos) const {
    return currentLevelData ? currentLevelData->CellCodeAt(pos) : kCellBlank;
}

// -------------------------------------------------------------------------------------------
// Commits, connections and completion
// -------------------------------------------------------------------------------------------

bool BoardModel::CheckLineChanged(const PositionList& linePositions1,
                                  const PositionList& linePositions2) {
    if (linePositions1.size() != linePositions2.size()) return true;
    if (linePositions1 == linePositions2) return false;
    const std::size_t n = linePositions1.size();
    // A line stored from the other end is the same line, so only a list that also differs from the
    // reverse counts as changed.
    for (std::size_t i = 0; i < n; ++i)
        if (linePositions1[i] != linePositions2[n - 1 - i]) return true;
    return false;
}

// Needs a valid activeLineIndex, which indexes the current positions unchecked. Only the active
// line decides whether there is a commit, but the snapshot and the undo state then take in all
// lines.
void BoardModel::CommitActiveLine() {
    const int a = activeLineIndex;
    LevelSaveData& snapshot = *currentLevelSaveData;
    PositionLists current = GetPlacedLineSegmentCellPositions();
    if (!snapshot.placedLineSegments) snapshot.placedLineSegments = PositionLists();
    PositionLists& old = *snapshot.placedLineSegments;
    const PositionList none;
    const PositionList& oldLine = std::size_t(a) < old.size() ? old[std::size_t(a)] : none;
    if (!CheckLineChanged(oldLine, current[std::size_t(a)])) return;

    // Undo holds the state before this commit: the old positions are moved out before the new ones
    // replace them, and the move count and last line are copied before they change below. An
    // earlier undo step is overwritten.
    currentLevelData->undoPlacedLineSegments = std::move(old);
    currentLevelData->undoNumMoves = snapshot.numMoves;
    currentLevelData->undoLastChangedLineIndex = lastChangedLineIndex;
    snapshot.placedLineSegments = std::move(current);
    SetUndoInteractable(true);
    if (lastChangedLineIndex != a) SetNumMoves(snapshot.numMoves + 1);
    lastChangedLineIndex = a;
}

// Only ever sets the flag; a line that has lost its connection must have it cleared elsewhere, as
// Clear() does.
void BoardModel::CheckForLineConnections() {
    for (PlacedLine& line : placedLines)
        if (line.Count() > 2 && AreCellsAdjacent(line.Tip().cellPos, line.EndCell2().cellPos))
            line.EndCell2().isEndConnected = true;
}

// Needs all lines connected and every open cell covered. Coverage is read from the grid's
// lineCell, so the grid must match the lines when this is called. A board without lines and cells
// passes.
bool BoardModel::CheckLevelComplete() const {
    for (const PlacedLine& line : placedLines)
        if (!line.EndCell1().isEndConnected || !line.EndCell2().isEndConnected) return false;
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c) {
            const CellPos pos(r, c);
            if (CellCode(pos) == kCellOpen && !CellAt(pos).lineCell) return false;
        }
    return true;
}

// -------------------------------------------------------------------------------------------
// Undo and counters
// -------------------------------------------------------------------------------------------

void BoardModel::UndoLastMove() {
    // Ignored while the pointer is active, so the lines are not rebuilt in the middle of a drag.
    if (isPointerActive || !currentLevelData || !currentLevelData->undoPlacedLineSegments) return;
    PositionLists positions = std::move(*currentLevelData->undoPlacedLineSegments);
    // A moved-from optional still has a value, so it must be reset explicitly; otherwise a second
    // undo would find an emptied list.
    currentLevelData->undoPlacedLineSegments.reset();
    CreateLineCells(positions);
    currentLevelSaveData->placedLineSegments = std::move(positions);
    SetUndoInteractable(false);
    SetNumMoves(currentLevelData->undoNumMoves);
    // Restored along with the count, so a further change to the line changed before the undone
    // commit still belongs to that earlier move.
    lastChangedLineIndex = currentLevelData->undoLastChangedLineIndex;
    DrawLines();
    UpdateLinesText();
    UpdateFillText();
}

void BoardModel::SetUndoInteractable(bool interactable) {
    undoInteractable = interactable;
    hooks->SetUndoInteractable(interactable);
}

int BoardModel::NumMoves() const {
    return currentLevelSaveData ? currentLevelSaveData->numMoves : 0;
}

// Writes the count into the save data as well as the text, so the two cannot drift apart.
void BoardModel::SetNumMoves(int amount) {
    if (currentLevelSaveData) currentLevelSaveData->numMoves = amount;
    movesText = hooks->Localize("GameInfo.Moves") + " " + std::to_string(amount);
    hooks->ShowMovesText(movesText);
}

int BoardModel::NumConnectedLines() const {
    int connected = 0;
    for (const PlacedLine& line : placedLines)
        if (line.IsConnected()) ++connected;
    return connected;
}

void BoardModel::UpdateLinesText() {
    linesText = hooks->Localize("GameInfo.Lines") + " " + std::to_string(NumConnectedLines()) +
                "/" + std::to_string(placedLines.size());
    hooks->ShowLinesText(linesText);
}

int BoardModel::NumPathCells() const {
    int cells = 0;
    // Every line holds its two end cells, so this is never negative.
    for (const PlacedLine& line : placedLines)
        cells += line.Count() - 2;
    return cells;
}

int BoardModel::ComputeFillValue(int pathCells, int totalBlankCells_) {
    // With no path cells to fill, the board counts as full, which also avoids dividing by zero.
    if (totalBlankCells_ <= 0) return 100;
    // Widened before multiplying, so the product cannot overflow an int.
    const long long scaled = static_cast<long long>(pathCells) * 100;
    const long long total = totalBlankCells_;
    // p = scaled / total; floor(p) when p > 99, ceiling(p) otherwise.
    if (scaled > 99 * total) return static_cast<int>(scaled / total);
    // Integer division truncates towards zero, which already is the ceiling for zero and negative
    // values.
    if (scaled <= 0) return static_cast<int>(scaled / total);
    // Adding total - 1 rounds up, so the first cell already shows: 1 of 200 gives (100 + 199) /
    // 200 = 1.
    return static_cast<int>((scaled + total - 1) / total);
}

void BoardModel::UpdateFillText() {
    fillText = hooks->Localize("GameInfo.Fill") + " " +
               std::to_string(ComputeFillValue(NumPathCells(), totalBlankCells)) + "%";
    hooks->ShowFillText(fillText);
}

}  // namespace Hollowpine::Linkwell
