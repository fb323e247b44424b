#pragma once
// The lines on the board. A PlacedLine is an ordered list of LineCells: element 0 is EndCell1,
// the last element is EndCell2, the elements between them are the path in order from EndCell1.
// The end the player starts drawing from becomes EndCell1; truncations and cuts may reverse the
// list. A line is connected when both end cells have isEndConnected set.
//
// LineCells are shared: the line's list, its position mapping and the board cell that shows it
// all hold the same object, so "is this the same line cell" is a pointer comparison.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/CellPos.h"

namespace Hollowpine::Linkwell {

/// One cell of one line.
struct LineCell {
    LineCell(std::int32_t row, std::int32_t col, std::int32_t lineIndex_)
        : cellPos(row, col), lineIndex(lineIndex_) {}
    LineCell(CellPos pos, std::int32_t lineIndex_) : cellPos(pos), lineIndex(lineIndex_) {}

    CellPos cellPos;
    std::int32_t lineIndex = 0;
    /// One of the line's two end points.
    bool isEnd = false;
    /// On EndCell1: the line is drawn from this end. On EndCell2: the path reaches it.
    /// No meaning on path cells.
    bool isEndConnected = false;
    /// A path cell under the line being drawn; removed when the pointer is released.
    bool isCut = false;
};

using LineCellPtr = std::shared_ptr<LineCell>;

class PlacedLine {
public:
    explicit PlacedLine(std::int32_t lineIndex_) : lineIndex(lineIndex_) {}

    std::int32_t lineIndex = 0;
    std::vector<LineCellPtr> lineSegments;
    /// The path cells by position (never the two end cells).
    std::unordered_map<CellPos, LineCellPtr, CellPosHash> lineSegmentMapping;
    /// Set by every insertion or removal of a path cell; read and cleared by HasChanged().
    bool hasChanged = false;

    int Count() const { return static_cast<int>(lineSegments.size()); }
    LineCell& EndCell1() const { return *lineSegments.front(); }
    LineCell& EndCell2() const { return *lineSegments.back(); }
    /// The element just before EndCell2: the last path cell, or EndCell1 while there is no path.
    LineCell& Tip() const { return *lineSegments[lineSegments.size() - 2]; }
    bool IsConnected() const {
        return lineSegments.size() >= 2 && EndCell1().isEndConnected && EndCell2().isEndConnected;
    }
    bool Covers(CellPos pos) const { return lineSegmentMapping.count(pos) != 0; }

    /// Inserts at index and maps the cell's position to it (replacing an older entry).
    void InsertLineSegment(int index, LineCellPtr lineCell);
    /// Unmaps the element's position, then removes the element.
    void RemoveLineSegmentAt(int index);
    /// Up to `length` times, while startIndex is inside the list, removes the element there.
    void RemoveLineSegmentRange(int startIndex, int length);
    /// Removes the path (when there is one) and clears isEndConnected on both ends.
    void Clear();
    /// Returns hasChanged and clears it.
    bool HasChanged();

    /// Position of this very cell in the list, or -1.
    int IndexOf(const LineCell* lineCell) const;
    /// Reverses the list; the mapping is untouched.
    void Reverse();
    /// Exchanges the first and the last element.
    void SwapEndCells();
};

}  // namespace Hollowpine::Linkwell
