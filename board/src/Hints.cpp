// Hints lay one line along its solution, pushing other lines aside; reset keeps the hinted lines.
#include <utility>

#include "board/BoardModel.h"

namespace Hollowpine::Linkwell {

// Picks a random line that is not yet connected, or any line once all are connected, and lays its
// solution as one undoable move. Nothing happens during a drag, without lines or without save
// data.
void BoardModel::ShowHint() {
    if (isPointerActive || placedLines.empty() || !currentLevelSaveData) return;
    std::vector<int> candidates;
    // The collected values later index placedLines, so each lineIndex has to equal the line's
    // position in that list.
    for (const PlacedLine& line : placedLines)
        if (!line.IsConnected()) candidates.push_back(line.lineIndex);
    if (candidates.empty())
        for (const PlacedLine& line : placedLines)
            candidates.push_back(line.lineIndex);

    int pick = randomBelow(static_cast<int>(candidates.size()));
    // A result outside the list falls back to the first candidate.
    if (pick < 0 || pick >= static_cast<int>(candidates.size())) pick = 0;
    const int lineIndex = candidates[std::size_t(pick)];

    ShowLineForHint(placedLines[std::size_t(lineIndex)]);
    CheckForLineConnections();

    LevelSaveData& snapshot = *currentLevelSaveData;
    // The board already shows the hint, so the earlier positions come from the snapshot. They must
    // be moved out before the snapshot is refilled below.
    currentLevelData->undoPlacedLineSegments =
        snapshot.placedLineSegments ? std::move(*snapshot.placedLineSegments) : PositionLists();
    currentLevelData->undoNumMoves = snapshot.numMoves;
    // Taken before lastChangedLineIndex is overwritten with the hinted line.
    currentLevelData->undoLastChangedLineIndex = lastChangedLineIndex;
    snapshot.placedLineSegments = GetPlacedLineSegmentCellPositions();
    SetUndoInteractable(true);
    lastChangedLineIndex = lineIndex;
    snapshot.hintLineIndices.push_back(lineIndex);
    DrawLines();
    SetNumMoves(snapshot.numMoves + 1);
    if (CheckLevelComplete()) hooks->SendLevelCompleted(NumMoves());
    UpdateLinesText();
    UpdateFillText();
}

void BoardModel::ShowLineForHint(PlacedLine& lineToShow) {
    const PositionLists& solutions = currentLevelData->LinePositions();
    if (lineToShow.lineIndex < 0 || std::size_t(lineToShow.lineIndex) >= solutions.size()) return;
    const PositionList& solution = solutions[std::size_t(lineToShow.lineIndex)];
    lineToShow.Clear();
    // Segments are inserted in solution order from the first end, so a line stored the other way
    // round is swapped first.
    if (lineToShow.EndCell1().cellPos != solution.front()) lineToShow.SwapEndCells();
    // Both end cells already exist and are skipped: a five-cell solution inserts cells 1 to 3, a
    // two-cell one inserts none.
    for (std::size_t k = 1; k + 1 < solution.size(); ++k) {
        const LineCellPtr shown = CellAt(solution[k]).lineCell;
        // Another line in the way is cut back before its cell is taken.
        if (shown && shown->lineIndex != lineToShow.lineIndex)
            ClearUnconnectedOrShortestPath(shown, true);
        lineToShow.InsertLineSegment(static_cast<int>(k),
                                     std::make_shared<LineCell>(solution[k], lineToShow.lineIndex));
    }
    lineToShow.EndCell1().isEndConnected = true;
    lineToShow.EndCell2().isEndConnected = true;
}

// Empties the board, then lays the recorded hints again, so hinted lines survive a reset.
void BoardModel::ResetBoard() {
    if (isPointerActive || !currentLevelSaveData) return;
    ClearAllLineSegments();
    ResetGridCells();
    LevelSaveData& snapshot = *currentLevelSaveData;
    for (std::int32_t hint : snapshot.hintLineIndices)
        if (hint >= 0 && hint < static_cast<std::int32_t>(placedLines.size()))
            ShowLineForHint(placedLines[std::size_t(hint)]);
    snapshot.placedLineSegments = GetPlacedLineSegmentCellPositions();
    // Undo does not reach back past a reset.
    currentLevelData->undoPlacedLineSegments.reset();
    lastChangedLineIndex = -1;
    SetUndoInteractable(false);
    DrawLines();
    UpdateLinesText();
    UpdateFillText();
    // Each recorded hint still counts as a move, so two hints leave the counter at 2.
    SetNumMoves(static_cast<int>(snapshot.hintLineIndices.size()));
}

}  // namespace Hollowpine::Linkwell
