#pragma once
// Where the cells sit in the board's container and which cell lies under a point.
//
// Positions are in the container's local space: x to the right, y upwards, origin at the
// container's centre (its pivot). The board is centred, row 0 at the top. A container of
// 600 x 900 holding 8 rows of 6 columns has cells of 100: cell (0, 0) sits at (-250, 350) and
// cell (7, 5) at (250, -350).

#include <cstdint>
#include <optional>

#include "board/CellPos.h"
#include "engine/Math.h"

namespace Hollowpine::Linkwell {

struct GridLayout {
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    /// Side of one cell: min(width / columns, height / rows); 0 for an empty grid.
    float cellSize = 0.0f;

    static GridLayout Compute(float width, float height, std::int32_t rows, std::int32_t cols);

    /// The anchored position of a cell's centre.
    Engine::Vector2 CellPosition(std::int32_t row, std::int32_t col) const;
    Engine::Vector2 CellPosition(CellPos pos) const { return CellPosition(pos.row, pos.col); }
    /// The cell under a local point: row = floor(-y / size + rows / 2), column =
    /// floor(x / size + columns / 2); none outside the grid.
    std::optional<CellPos> GetCellPos(Engine::Vector2 localPoint) const;
    bool Contains(CellPos pos) const {
        return pos.row >= 0 && pos.row < rows && pos.col >= 0 && pos.col < cols;
    }
    /// The scale that makes a view of this size fill one cell: size / max(width, height).
    float ViewScale(float viewWidth, float viewHeight) const;
};

}  // namespace Hollowpine::Linkwell
