/*
 * Describes a fixed position as plain data, then turns each entry into a cell view. SampleCells
 * walks each line's path through a grid of defaults and marks end points and arms.
 * BuildSampleBoard needs that grid complete before it makes the first view, because a cell's edges
 * and corners depend on its neighbours. The views are filled once, and nothing here changes them
 * afterwards.
 */
#include "SampleBoard.h"

#include <array>
#include <utility>
#include <vector>

#include "Theme.h"
#include "UiKit.h"
#include "board/GridCell.h"
#include "board/GridCellPicture.h"

namespace Linkwell {

using Engine::Color;
using Engine::GameObject;
using Hollowpine::Linkwell::GridCell;
using Hollowpine::Linkwell::GridCellPicture;
using namespace UiKit;

namespace {

// The defaults describe an empty cell. The end, the arms and `placed` count only when `line` is
// set, since the builder skips them for -1.
struct SampleCell {
    bool blank = false;
    bool block = false;
    int line = -1;                                                  // line index, -1 for none
    bool end = false;                                               // an end point
    bool top = false, bottom = false, left = false, right = false;  // arms
    bool placed = false;
};

std::array<std::array<SampleCell, kSampleBoardSize>, kSampleBoardSize> SampleCells() {
    std::array<std::array<SampleCell, kSampleBoardSize>, kSampleBoardSize> c{};
    // Consecutive cells of a path must share a side: the arms come from comparing rows and
    // columns, so a diagonal step would set two arms at once.
    auto path = [&c](int line, bool placed, std::vector<std::pair<int, int>> cells, bool openEnd) {
        for (size_t i = 0; i < cells.size(); ++i) {
            // Plain names: clang 14 (the web build's) cannot capture structured bindings.
            const int r = cells[i].first, col = cells[i].second;
            SampleCell& cell = c[static_cast<size_t>(r)][static_cast<size_t>(col)];
            cell.line = line;
            cell.placed = placed;
            cell.end = i == 0 || (i + 1 == cells.size() && !openEnd);
            auto arm = [&](std::pair<int, int> other) {
                if (other.first == r - 1) cell.top = true;
                if (other.first == r + 1) cell.bottom = true;
                if (other.second == col - 1) cell.left = true;
                if (other.second == col + 1) cell.right = true;
            };
            if (i > 0) arm(cells[i - 1]);
            if (i + 1 < cells.size()) arm(cells[i + 1]);
        }
    };
    path(0, true, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, false);
    path(1, true, {{1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}}, false);
    path(2, false, {{1, 1}, {1, 2}, {1, 3}}, true);  // being drawn: an open end, no tint
    c[2][4].line = 2;
    c[2][4].end = true;
    path(3, true, {{4, 0}, {4, 1}, {4, 2}}, false);
    c[2][2].block = true;
    c[4][4].blank = true;
    return c;
}

}  // namespace

GameObject& BuildSampleBoard(GameObject& parent, float cellSize) {
    const float side = cellSize * kSampleBoardSize;
    GameObject& board = Place("SampleBoard", parent, {0, 1}, {0, 0}, {side, side});
    auto cells = SampleCells();
    // Outside the board counts as blank here but not in `hole` below. A cell at the rim thus gets
    // an outer edge on that side, while an inner corner appears only beside a real hole: cell 3,3
    // has one towards 4,4, and cell 0,0 has none.
    auto blank = [&cells](int r, int col) {
        return r < 0 || col < 0 || r >= kSampleBoardSize || col >= kSampleBoardSize ||
               cells[static_cast<size_t>(r)][static_cast<size_t>(col)].blank;
    };
    auto hole = [&cells](int r, int col) {
        return r >= 0 && col >= 0 && r < kSampleBoardSize && col < kSampleBoardSize &&
               cells[static_cast<size_t>(r)][static_cast<size_t>(col)].blank;
    };
    Hollowpine::Linkwell::GridCellStyle style = Theme::CellStyle();
    style.size = cellSize;
    for (int r = 0; r < kSampleBoardSize; ++r)
        for (int col = 0; col < kSampleBoardSize; ++col) {
            const SampleCell& cell = cells[static_cast<size_t>(r)][static_cast<size_t>(col)];
            GameObject& view = GridCell::CreateTemplate(&board, style);
            view.SetName("Cell " + std::to_string(r) + "_" + std::to_string(col));
            // The cell's middle measured from the board's middle, with y up, so row 0 is at the
            // top. With cells of 100 the side is 500: cell 0,0 lands at -200, 200 and cell 2,2 at
            // 0, 0.
            view.rectTransform().anchoredPosition = {
                (static_cast<float>(col) + 0.5f) * cellSize - side * 0.5f,
                side * 0.5f - (static_cast<float>(r) + 0.5f) * cellSize};
            GridCellPicture picture;
            // The neighbours go in as top, bottom, left, right, the same order as the arms further
            // down.
            picture.Setup(cell.blank, cell.block, blank(r - 1, col), blank(r + 1, col),
                          blank(r, col - 1), blank(r, col + 1));
            picture.SetupInnerCorners(hole(r - 1, col - 1), hole(r - 1, col + 1),
                                      hole(r + 1, col - 1), hole(r + 1, col + 1));
            if (cell.line >= 0) {
                const Color color = LineColors[static_cast<size_t>(cell.line)];
                picture.SetLineSegment(cell.end, cell.top, cell.bottom, cell.left, cell.right);
                picture.SetColor(color);
                // The line being drawn has its colour but skips this call, which is what sets it
                // apart from the finished lines.
                if (cell.placed) picture.SetPlaced(color);
            }
            view.GetComponent<GridCell>()->Show(picture);
        }
    return board;
}

}  // namespace Linkwell
