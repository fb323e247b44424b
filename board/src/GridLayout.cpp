/*
 * Fits square cells into a rectangle and converts between cells and local points. The origin is
 * the centre of the grid, y points up and row 0 is at the top. Compute sets the cell size that the
 * other methods scale by, and GetCellPos undoes CellPosition.
 */
#include "board/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace Hollowpine::Linkwell {

// The tighter direction decides: 300 x 400 with 5 rows and 4 columns gives min(75, 80) = 75.
// Negative counts become 0.
GridLayout GridLayout::Compute(float width, float height, std::int32_t rows, std::int32_t cols) {
    GridLayout layout;
    layout.rows = std::max(rows, 0);
    layout.cols = std::max(cols, 0);
    if (layout.rows > 0 && layout.cols > 0) {
        const float size = std::min(width / static_cast<float>(layout.cols),
                                    height / static_cast<float>(layout.rows));
        // NaN, infinite and negative sizes become 0, which makes GetCellPos refuse every point.
        layout.cellSize = std::isfinite(size) && size > 0.0f ? size : 0.0f;
    }
    return layout;
}

// Gives the cell's centre. With size 75, 5 rows and 4 columns, cell (0, 0) lies at (-112.5, 150).
Engine::Vector2 GridLayout::CellPosition(std::int32_t row, std::int32_t col) const {
    const float s = cellSize;
    return {s * static_cast<float>(col) - s * static_cast<float>(cols) / 2.0f + s / 2.0f,
            s * static_cast<float>(rows) / 2.0f - s * static_cast<float>(row) - s / 2.0f};
}

// For the point (-112.5, 150) in that grid, row is floor(-2 + 2.5) = 0 and col is floor(-1.5 + 2)
// = 0. A point on the right edge, x = 150, gives col 4 and is outside.
std::optional<CellPos> GridLayout::GetCellPos(Engine::Vector2 localPoint) const {
    if (cellSize <= 0.0f) return std::nullopt;
    const double row =
        std::floor(-static_cast<double>(localPoint.y) / cellSize + static_cast<double>(rows) * 0.5);
    const double col =
        std::floor(static_cast<double>(localPoint.x) / cellSize + static_cast<double>(cols) * 0.5);
    // Also refuses NaN, and keeps far-off points from overflowing the integer conversion.
    if (!(row >= 0.0 && row < rows && col >= 0.0 && col < cols)) return std::nullopt;
    return CellPos(static_cast<std::int32_t>(row), static_cast<std::int32_t>(col));
}

// Scales the longer side of a view to one cell: a 100 x 50 view with cells of 75 gives 0.75. A
// view without size keeps scale 1.
float GridLayout::ViewScale(float viewWidth, float viewHeight) const {
    const float side = std::max(viewWidth, viewHeight);
    return side > 0.0f ? cellSize / side : 1.0f;
}

}  // namespace Hollowpine::Linkwell
