// Turning gestures into edits of the lines: starting, extending and shortening the active line,
// and cutting the lines it crosses.
#include "board/BoardModel.h"

#include <algorithm>
#include <cstdlib>

namespace Hollowpine::Linkwell {

namespace {
const std::string kTilePlaced = "tile-placed";
}

// An empty cell stays empty and a cell off the board becomes empty, so callers have one case for a
// pointer that is over no cell.
std::optional<CellPos> BoardModel::Inside(std::optional<CellPos> cell) const {
    if (cell && !IsInside(*cell)) return std::nullopt;
    return cell;
}

std::optional<CellPos> BoardModel::GetCellPos(Engine::Vector2 localPoint) const {
    return Inside(layout.GetCellPos(localPoint));
}

void BoardModel::OnPointerDownAt(int pointerId, Engine::Vector2 localPoint) {
    OnPointerDown(pointerId, GetCellPos(localPoint));
}

void BoardModel::OnDragAt(int pointerId, Engine::Vector2 localPoint) {
    OnDrag(pointerId, GetCellPos(localPoint));
}

// HasChanged clears the flag as it reads it, so one event that adds or removes several cells plays
// the sound once.
void BoardModel::PlayTilePlacedIfChanged() {
    PlacedLine* line = ActivePlacedLine();
    if (line != nullptr && line->HasChanged()) hooks->PlaySound(kTilePlaced);
}

void BoardModel::OnPointerDown(int pointerId, std::optional<CellPos> cell) {
    if (isPointerActive) return;
    isPointerActive = true;
    activePointerId = pointerId;
    HandleNewMousePosition(Inside(cell));
    if (const PlacedLine* line = ActivePlacedLine()) {
        const Engine::Color color = GetLineColor(line->lineIndex);
        cursorColor = Engine::Color(color.r, color.g, color.b, 0.5f);
        cursorVisible = true;
        hooks->ShowCursor(cursorColor);
    }
    PlayTilePlacedIfChanged();
}

void BoardModel::OnDrag(int pointerId, std::optional<CellPos> cell) {
    if (!isPointerActive || pointerId != activePointerId) return;
    HandleNewMousePosition(Inside(cell));
    UpdateFillText();
    PlayTilePlacedIfChanged();
}

void BoardModel::EndGesture() {
    drawState = DrawState::None;
    isPointerActive = false;
    activeLineIndex = -1;
    // Without this, a new press on the cell where the last gesture ended would be skipped as a
    // repeat by HandleNewMousePosition.
    lastCellPos.reset();
}

void BoardModel::OnPointerUp(int pointerId) {
    // Another finger lifted during a drag: the tracked one still owns the gesture.
    if (isPointerActive && pointerId != activePointerId) return;
    cursorVisible = false;
    hooks->HideCursor();
    if (!isPointerActive || ActivePlacedLine() == nullptr || !currentLevelSaveData) {
        EndGesture();
        return;
    }
    // Cut cells are only marked during the drag and are removed here. EndGesture must come after
    // these steps, since it resets the active line that ClearLineCuts spares.
    ClearLineCuts();
    CommitActiveLine();
    CheckForLineConnections();
    EndGesture();
    DrawLines();
    if (CheckLevelComplete()) hooks->SendLevelCompleted(NumMoves());
    UpdateLinesText();
    UpdateFillText();
}

void BoardModel::HandleNewMousePosition(std::optional<CellPos> cell) {
    cell = Inside(cell);
    if (cell) {
        if (cell == lastCellPos) return;
        lastCellPos = cell;
        switch (drawState) {
            case DrawState::Active:
                HandleActiveDrawState(*cell);
                // Cuts are worked out afresh after each change of the active line, so backing away
                // from a crossed line gives it its cells back.
                UpdateActiveLineCuts();
                break;
            case DrawState::None:
                HandleNoneDrawState(*cell);
                break;
            case DrawState::Disabled:
                break;
        }
    }
    DrawLines();
}

void BoardModel::HandleNoneDrawState(CellPos cellPos) {
    if (!IsInside(cellPos)) return;
    const LineCellPtr lineCell = CellAt(cellPos).lineCell;
    if (!lineCell) {
        // A press on a cell without a line turns drawing off for the whole gesture. A press off
        // the board does not get this far: the state stays None, and dragging onto a line can
        // still start it.
        drawState = DrawState::Disabled;
        return;
    }
    drawState = DrawState::Active;
    activeLineIndex = lineCell->lineIndex;
    PlacedLine* line = ActivePlacedLine();
    if (line == nullptr) return;
    if (!lineCell->isEnd) {
        ClearUnconnectedOrShortestPath(lineCell, false);
        return;
    }
    // A press on an end point starts the line over from that end: the path goes, and the pressed
    // end moves to the front, because MoveToNextCellPos adds cells just before the last one.
    if (line->Count() > 2) line->RemoveLineSegmentRange(1, line->Count() - 2);
    if (line->lineSegments.front() != lineCell) line->SwapEndCells();
    line->EndCell1().isEndConnected = true;
    line->EndCell2().isEndConnected = false;
}

void BoardModel::HandleActiveDrawState(CellPos cellPos) {
    PlacedLine* line = ActivePlacedLine();
    if (line == nullptr || !IsInside(cellPos)) return;
    const LineCellPtr lineCell = CellAt(cellPos).lineCell;
    // Touching the line's own start or path shortens it back to that cell. The last cell is the
    // exception, as reaching it is what connects the line.
    if (lineCell && lineCell->lineIndex == activeLineIndex &&
        lineCell != line->lineSegments.back()) {
        line->EndCell2().isEndConnected = false;
        ClearUnconnectedOrShortestPath(lineCell, false);
        return;
    }
    MoveToNextCellPos(line->Tip().cellPos, cellPos, activeLineIndex);
    // CanMove refuses end points, so the walk stops short of the far end. The line counts as
    // connected when the pointer is on that end and the tip is next to it.
    line->EndCell2().isEndConnected =
        cellPos == line->EndCell2().cellPos && AreCellsAdjacent(line->Tip().cellPos, cellPos);
}

void BoardModel::MoveToNextCellPos(CellPos fromPos, CellPos toPos, int lineIndex) {
    if (lineIndex < 0 || lineIndex >= static_cast<int>(placedLines.size())) return;
    if (!IsInside(fromPos) || !IsInside(toPos)) return;
    PlacedLine& line = placedLines[std::size_t(lineIndex)];
    CellPos current = fromPos;
    while (current != toPos) {
        const int dr = toPos.row - current.row;
        const int dc = toPos.col - current.col;
        const int rowStep = dr > 0 ? 1 : -1;
        const int colStep = dc > 0 ? 1 : -1;
        const bool canRow = dr != 0 && CanMove(current, rowStep, 0);
        const bool canCol = dc != 0 && CanMove(current, 0, colStep);
        CellPos next;
        // The longer distance is walked first, columns on a tie, and the other axis is tried when
        // that step is blocked. From (0, 0) to (1, 3) on open cells this visits (0, 1), (0, 2),
        // (0, 3) and (1, 3).
        if (!canRow || (std::abs(dr) <= std::abs(dc) && canCol)) {
            if (!canCol) break;
            next = CellPos(current.row, current.col + colStep);
        } else {
            next = CellPos(current.row + rowStep, current.col);
        }
        const LineCellPtr shown = CellAt(next).lineCell;
        if (shown && shown->lineIndex == lineIndex) {
            // Stepping back onto the line being drawn shortens it after that cell, as touching
            // the cell directly does. A far end reached earlier in the drag must not count: a
            // connected line would turn around mid-walk and grow its new cells beside the
            // wrong end point.
            line.EndCell2().isEndConnected = false;
            ClearUnconnectedOrShortestPath(shown, false);
            current = shown->cellPos;
        } else {
            line.InsertLineSegment(line.Count() - 1, std::make_shared<LineCell>(next, lineIndex));
            current = next;
        }
    }
}

// A path cell of another line does not block: the drawn line may cross it, and
// UpdateActiveLineCuts marks what the other one loses. End points block, whichever line they
// belong to.
bool BoardModel::CanMove(CellPos fromPos, int rowInc, int colInc) const {
    const CellPos target(fromPos.row + rowInc, fromPos.col + colInc);
    if (!IsInside(target) || CellCode(target) != kCellOpen) return false;
    const LineCellPtr& shown = CellAt(target).lineCell;
    return !(shown && shown->isEnd);
}

void BoardModel::ClearUnconnectedOrShortestPath(LineCellPtr lineCell, bool clearLineCellAlso) {
    if (!lineCell || lineCell->lineIndex < 0 ||
        lineCell->lineIndex >= static_cast<int>(placedLines.size()))
        return;
    PlacedLine& line = placedLines[std::size_t(lineCell->lineIndex)];
    const int count = line.Count();
    int i = std::max(line.IndexOf(lineCell.get()), 0);
    // A connected line keeps its longer part. With 7 cells and the touched one at index 2, 2 < 3
    // holds, so the line is turned round and the cell is now at 4; if the cell itself stays, only
    // index 5 is removed.
    if (line.EndCell2().isEndConnected && i < count / 2) {
        line.Reverse();
        i = count - 1 - i;
    }
    line.EndCell2().isEndConnected = false;
    if (!clearLineCellAlso) ++i;
    // EndCell1 always stays, even for a cell that is no longer on the line.
    i = std::max(i, 1);
    // The index stays put because each removal shifts the next cell into it. The bound keeps the
    // far end point.
    while (i < line.Count() - 1) {
        const CellPos pos = line.lineSegments[std::size_t(i)]->cellPos;
        if (IsInside(pos)) ClearLineSegment(CellAt(pos));
        line.RemoveLineSegmentAt(i);
    }
}

void BoardModel::UpdateActiveLineCuts() {
    const PlacedLine* active = ActivePlacedLine();
    if (active == nullptr) return;
    for (PlacedLine& line : placedLines) {
        if (&line == active) continue;
        const int n = line.Count();
        int first = -1;
        int last = -1;
        for (int k = 1; k <= n - 2; ++k) {
            if (active->Covers(line.lineSegments[std::size_t(k)]->cellPos)) {
                if (first < 0) first = k;
                last = k;
            }
        }
        int from = n;  // empty range: nothing cut
        int to = -1;
        if (first >= 0) {
            // A connected line keeps the longer side of the crossing: with 7 cells crossed at
            // index 2, 2 < 7 - 1 - 2 holds, so 1 to 2 are cut and 3 to 5 stay. Crossed at 4, it
            // loses 4 to 5. An unconnected line hangs on its first end alone, so it loses
            // everything from the first crossing on.
            if (line.EndCell2().isEndConnected && first < n - 1 - last) {
                from = 1;
                to = last;
            } else {
                from = first;
                to = n - 2;
            }
        }
        for (int k = 1; k <= n - 2; ++k)
            line.lineSegments[std::size_t(k)]->isCut = k >= from && k <= to;
    }
}

void BoardModel::ClearLineCuts() {
    const PlacedLine* active = ActivePlacedLine();
    for (PlacedLine& line : placedLines) {
        if (&line == active) continue;
        bool removed = false;
        bool removedAtOne = false;
        int k = 1;
        while (k < line.Count() - 1) {
            if (line.lineSegments[std::size_t(k)]->isCut) {
                if (k == 1) removedAtOne = true;
                line.RemoveLineSegmentAt(k);
                removed = true;
            } else {
                ++k;
            }
        }
        if (!removed) continue;
        if (line.Count() < 3) {
            line.EndCell1().isEndConnected = false;
            line.EndCell2().isEndConnected = false;
        } else if (removedAtOne) {
            // The cut took the first end's side, so the remaining path hangs on the other end.
            // Reverse puts that end first, where a partly drawn line has its start.
            line.EndCell1().isEndConnected = false;
            line.Reverse();
        } else {
            line.EndCell2().isEndConnected = false;
        }
    }
}

}  // namespace Hollowpine::Linkwell
