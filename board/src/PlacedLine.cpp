/*
 * Edits the ordered cells of one line. The list holds the path with an end point at either side,
 * and a map from position to cell is kept beside it. Insertions and removals update both and set
 * the changed flag, while reordering touches the list alone, since the set of cells stays the
 * same.
 */
#include "board/PlacedLine.h"

#include <algorithm>
#include <utility>

namespace Hollowpine::Linkwell {

void PlacedLine::InsertLineSegment(int index, LineCellPtr lineCell) {
    hasChanged = true;
    index = std::clamp(index, 0, Count());
    lineSegmentMapping[lineCell->cellPos] = lineCell;
    // The pointer is moved from last, because the map entry above still needs it.
    lineSegments.insert(lineSegments.begin() + index, std::move(lineCell));
}

void PlacedLine::RemoveLineSegmentAt(int index) {
    if (index < 0 || index >= Count()) return;
    hasChanged = true;
    lineSegmentMapping.erase(lineSegments[static_cast<std::size_t>(index)]->cellPos);
    lineSegments.erase(lineSegments.begin() + index);
}

void PlacedLine::RemoveLineSegmentRange(int startIndex, int length) {
    // Each removal shifts the next cell to startIndex, so a length past the end simply stops
    // there.
    for (int n = 0; n < length && startIndex >= 0 && startIndex < Count(); ++n)
        RemoveLineSegmentAt(startIndex);
}

void PlacedLine::Clear() {
    if (Count() > 2) RemoveLineSegmentRange(1, Count() - 2);
    if (lineSegments.empty()) return;
    EndCell1().isEndConnected = false;
    EndCell2().isEndConnected = false;
}

bool PlacedLine::HasChanged() {
    const bool changed = hasChanged;
    hasChanged = false;
    return changed;
}

int PlacedLine::IndexOf(const LineCell* lineCell) const {
    for (std::size_t i = 0; i < lineSegments.size(); ++i)
        if (lineSegments[i].get() == lineCell) return static_cast<int>(i);
    return -1;
}

void PlacedLine::Reverse() {
    std::reverse(lineSegments.begin(), lineSegments.end());
}

void PlacedLine::SwapEndCells() {
    if (lineSegments.size() >= 2) std::swap(lineSegments.front(), lineSegments.back());
}

}  // namespace Hollowpine::Linkwell
