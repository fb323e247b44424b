// The drawing pass: which line piece every cell shows, in which colour, and where the tint lies.
#include "board/BoardModel.h"

namespace Hollowpine::Linkwell {

// Gives the side of the first cell on which the second lies; rows count downwards, so a smaller
// row is Top. Only direct neighbours have a side: the same cell, a diagonal one or one two steps
// away gives None.
ConnectedDirection BoardModel::GetConnectionDirection(CellPos cellPos1, CellPos cellPos2) {
    if (cellPos1.col == cellPos2.col) {
        if (cellPos2.row == cellPos1.row - 1) return ConnectedDirection::Top;
        if (cellPos2.row == cellPos1.row + 1) return ConnectedDirection::Bottom;
    } else if (cellPos1.row == cellPos2.row) {
        if (cellPos2.col == cellPos1.col + 1) return ConnectedDirection::Right;
        if (cellPos2.col == cellPos1.col - 1) return ConnectedDirection::Left;
    }
    return ConnectedDirection::None;
}

// Finds the side of a path cell that faces the line's cell at adjacentIndex. With five cells,
// index 0 means the first end, 1 to 3 are path cells and 4 is the second end. A cut neighbour
// gives None, so the line shows a gap there.
ConnectedDirection BoardModel::GetConnectionDirection(const PlacedLine& placedLine,
                                                      const LineCell& lineCell, int adjacentIndex) {
    const int count = placedLine.Count();
    if (adjacentIndex < 1)
        return GetConnectionDirection(lineCell.cellPos, placedLine.EndCell1().cellPos);
    if (adjacentIndex <= count - 2) {
        const LineCell& other = *placedLine.lineSegments[std::size_t(adjacentIndex)];
        return other.isCut ? ConnectedDirection::None
                           : GetConnectionDirection(lineCell.cellPos, other.cellPos);
    }
    // Until the line is connected to its second end, the last path cell must not reach out to it,
    // even when the two are neighbours.
    if (!placedLine.EndCell2().isEndConnected) return ConnectedDirection::None;
    return GetConnectionDirection(lineCell.cellPos, placedLine.EndCell2().cellPos);
}

void BoardModel::DrawLines() {
    // The drawing below touches only cells that lines cover, so pictures from the last pass would
    // stay on all others without this reset.
    ResetGridCells();
    PlacedLine* active = ActivePlacedLine();
    if (active != nullptr) DrawLine(*active);
    // The active line is already drawn. Where lines share a cell, the later one replaces the
    // earlier one's picture.
    for (PlacedLine& line : placedLines)
        if (&line != active) DrawLine(line);
    // Comes last, so that the listener sees the finished grid.
    hooks->OnLinesDrawn(*this);
}

// Draws both ends, then the path between them. Only a line that is not active and has at least one
// path cell gets the tint; its second end gets it only once connected. With two cells there are
// just the ends, without neighbours to reach for.
void BoardModel::DrawLine(PlacedLine& placedLine) {
    const int count = placedLine.Count();
    if (count < 2) return;
    const bool placed = &placedLine != ActivePlacedLine() && count > 2;
    const bool hasPath = count >= 3;
    DrawLineEndPoint(placedLine, placedLine.lineSegments.front(),
                     hasPath ? placedLine.lineSegments[1].get() : nullptr, placed);
    DrawLineEndPoint(placedLine, placedLine.lineSegments.back(),
                     hasPath ? placedLine.lineSegments[std::size_t(count - 2)].get() : nullptr,
                     placed && placedLine.EndCell2().isEndConnected);
    for (int i = 1; i <= count - 2; ++i)
        DrawLineSegment(placedLine, i, placed);
}

void BoardModel::DrawLineEndPoint(PlacedLine& placedLine, const LineCellPtr& endCell,
                                  const LineCell* lineSegmentCell, bool drawPlacedImages) {
    if (!IsInside(endCell->cellPos)) return;
    // An end stays a plain dot unless it is connected and its path neighbour is uncut; then one
    // arm points at that neighbour.
    ConnectedDirection arm = ConnectedDirection::None;
    if (lineSegmentCell != nullptr && endCell->isEndConnected && !lineSegmentCell->isCut)
        arm = GetConnectionDirection(endCell->cellPos, lineSegmentCell->cellPos);
    Cell& cell = CellAt(endCell->cellPos);
    const Engine::Color color = GetLineColor(placedLine.lineIndex);
    cell.lineCell = endCell;
    cell.gridCell.SetLineSegment(true, arm == ConnectedDirection::Top,
                                 arm == ConnectedDirection::Bottom, arm == ConnectedDirection::Left,
                                 arm == ConnectedDirection::Right);
    cell.gridCell.SetColor(color);
    if (showLineSymbols) cell.gridCell.symbol = GetLineSymbol(placedLine.lineIndex);
    if (drawPlacedImages) cell.gridCell.SetPlaced(color);
}

void BoardModel::DrawLineSegment(PlacedLine& placedLine, int segmentIndex, bool drawPlacedImages) {
    const LineCellPtr& lineCell = placedLine.lineSegments[std::size_t(segmentIndex)];
    if (!IsInside(lineCell->cellPos)) return;
    Cell& cell = CellAt(lineCell->cellPos);
    const Engine::Color color = GetLineColor(placedLine.lineIndex);
    // A cut cell keeps its lineCell, piece and colour as they are, so it does not wipe out another
    // line's picture there. The tint below is still applied when the line is placed.
    if (!lineCell->isCut) {
        const ConnectedDirection e =
            GetConnectionDirection(placedLine, *lineCell, segmentIndex - 1);
        const ConnectedDirection f =
            GetConnectionDirection(placedLine, *lineCell, segmentIndex + 1);
        // The piece is the union of both directions, whichever comes first: a neighbour to the
        // left and one below give a corner with Left and Bottom. None matches no side, so a
        // missing neighbour just leaves its arm out.
        auto either = [e, f](ConnectedDirection side) { return e == side || f == side; };
        cell.lineCell = lineCell;
        cell.gridCell.SetLineSegment(
            false, either(ConnectedDirection::Top), either(ConnectedDirection::Bottom),
            either(ConnectedDirection::Left), either(ConnectedDirection::Right));
        cell.gridCell.SetColor(color);
        // Every third cell from the start keeps the symbols along a long line without
        // crowding a short one.
        if (showLineSymbols && segmentIndex % 3 == 0)
            cell.gridCell.symbol = GetLineSymbol(placedLine.lineIndex);
    }
    if (drawPlacedImages) cell.gridCell.SetPlaced(color);
}

}  // namespace Hollowpine::Linkwell
