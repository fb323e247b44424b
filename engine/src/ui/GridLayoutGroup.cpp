/*
 * Arranges children in a grid of equal cells. CalculateLayoutInput reports the space the grid
 * wants, and SetLayout then sizes the children on axis 0 and places them on axis 1. The horizontal
 * axis has to be finished first, because a grid without a fixed count derives its rows from the
 * actual width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/RectTransform.h"

namespace Engine {

namespace {
// Divides and rounds up: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines. A divisor of 0 or
// less returns the dividend.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}
}  // namespace

void GridLayoutGroup::HashSettings(LayoutHash& hash) const {
    LayoutGroup::HashSettings(hash);
    hash.Add(cellSize);
    hash.Add(spacing);
    hash.Add(static_cast<int>(startCorner));
    hash.Add(static_cast<int>(startAxis));
    hash.Add(static_cast<int>(constraint));
    hash.Add(constraintCount);
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    const int count = static_cast<int>(LayoutChildren().size());
    const int fixed = std::max(1, constraintCount);
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            // A fixed count leaves no freedom, so minimum and preferred are equal.
            minColumns = preferredColumns = fixed;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, fixed);
        } else {
            // Without a fixed count the grid prefers to be about square: 10 children give a root
            // of 3.16 and so 4 columns, while the minimum stays at one column.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        auto width = [&](int columns) {
            // Each column brings one gap along, and the surplus one is taken off at the end. Three
            // columns of 100 with spacing 10 come to 330 - 10 = 320, plus padding.
            return padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(columns) -
                   spacing.x;
        };
        // The flexible size of -1 is below the 0 that GetFlexibleSize starts from, so a grid
        // claims no share of spare room.
        SetLayoutInput(width(minColumns), width(preferredColumns), -1.0f, 0);
        return;
    }
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(count, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
    } else {
        float width = rectTransform().rect().width;
        // Uses the same formula as SetLayout, so the height reported here matches the number of
        // columns that are placed there later.
        int columns = std::max(
            1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        rows = CeilDiv(count, columns);
    }
    float height =
        padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetLayoutInput(height, height, -1.0f, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
    auto children = LayoutChildren();
    if (axis == 0) {
        // Sizes first; places once both axes of the group are known.
        for (RectTransform* child : children) {
            // Both anchors sit on the parent's upper left corner, which makes sizeDelta the actual
            // size of the cell.
            child->anchorMin = {0.0f, 1.0f};
            child->anchorMax = {0.0f, 1.0f};
            child->sizeDelta = cellSize;
        }
        return;
    }
    const int count = static_cast<int>(children.size());
    // Has to come before the clamps below, whose upper bound would otherwise be 0 and lie under
    // the lower bound of 1.
    if (count == 0) return;
    Vector2 size = rectTransform().rect().size();
    const int fixed = std::max(1, constraintCount);
    auto fitting = [](float space, float padding, float cell, float gap) {
        // A cell and gap that add up to nothing would divide by zero, so the line is treated as
        // endless. The clamps below bring the number back to the child count.
        if (cell + gap <= 0) return std::numeric_limits<int>::max();
        // The extra gap makes up for the last cell having none behind it, and 0.001 keeps an exact
        // fit from being rounded down. With a space of 320, cells of 100 and gaps of 10, 330.001 /
        // 110 gives 3.
        return std::max(
            1, static_cast<int>(std::floor((space - padding + gap + 0.001f) / (cell + gap))));
    };
    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        rows = std::max(1, CeilDiv(count, columns));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = std::max(1, CeilDiv(count, rows));
    } else {
        columns = fitting(size.x, padding.horizontal(), cellSize.x, spacing.x);
        rows = fitting(size.y, padding.vertical(), cellSize.y, spacing.y);
    }

    int perLine = startAxis == Axis::Horizontal ? columns : rows;
    int usedColumns, usedRows;
    // Counts only the columns and rows that are in use, so that alignment works on the visible
    // block. Two children in a grid of 5 fixed columns use 2 columns and are centred as a pair.
    // With a vertical start axis, 4 children in 3 fixed columns fill 2 rows each and so use only 2
    // columns.
    if (startAxis == Axis::Horizontal) {
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, perLine));
    } else {
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
    }
    Vector2 required{
        static_cast<float>(usedColumns) * cellSize.x +
            static_cast<float>(usedColumns - 1) * spacing.x,
        static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < count; ++i) {
        // The index runs along the start axis first. With 3 per line, child 4 lands at x 1, y 1 on
        // a horizontal start axis.
        int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        // Starting from the right or the bottom mirrors the index within the used block, so the
        // block itself stays where the alignment put it.
        if (fromRight) x = usedColumns - 1 - x;
        if (fromBottom) y = usedRows - 1 - y;
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 0,
                          start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 1,
                          start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

}  // namespace Engine
