// Grid layout arithmetic, the cell under a point, and which images a cell shows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BoardTestSupport.h"

namespace BoardTest {
namespace {

// Checks the arithmetic that maps cells to points and back, and the choice of images for a single
// cell. The layout tests build a GridLayout from a view size and a row and column count, then ask
// it for centres and cells. The picture tests call Setup first, which fixes background, borders
// and grid lines and resets the rest, then add inner corners, a line piece or colours. Most
// compare against a hand-filled GridCellPicture, so a flag set by mistake fails as surely as a
// missing one.
TEST(GridLayoutTest, SixColumnsOfEightRowsInSixHundredByNineHundred) {
    // The arguments are width, height, rows, columns. 600 / 6 = 100 and 900 / 8 = 112.5; the
    // smaller becomes the cell size, so the grid covers 600 x 800 and leaves 50 free above and
    // below.
    const GridLayout layout = GridLayout::Compute(600.0f, 900.0f, 8, 6);
    EXPECT_FLOAT_EQ(layout.cellSize, 100.0f);
    struct Case {
        int row, col;
        float x, y;
    };
    // The origin is the middle of the grid and y grows upwards, while rows count downwards. Cell
    // (0, 0) is centred at x = -300 + 50 = -250 and y = 400 - 50 = 350.
    for (const Case& c :
         {Case{0, 0, -250, 350}, Case{7, 5, 250, -350}, Case{3, 2, -50, 50}, Case{4, 3, 50, -50}}) {
        SCOPED_TRACE(CellPos(c.row, c.col).ToString());
        const Engine::Vector2 p = layout.CellPosition(c.row, c.col);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
        EXPECT_EQ(layout.GetCellPos(p), CellPos(c.row, c.col)) << "the centre maps back";
    }
    // 100 / 200 = 0.5 and 100 / 150 is about 0.67. The smaller ratio is expected, so a 200 x 150
    // view fits the cell in both directions.
    EXPECT_FLOAT_EQ(layout.ViewScale(200.0f, 150.0f), 0.5f);
}

// Flooring matters just outside the left and top edges: x = -300.1 gives column -0.001, which
// truncation would turn into column 0 and so into a hit.
TEST(GridLayoutTest, CellUnderAPointRoundsTowardsMinusInfinity) {
    const GridLayout layout = GridLayout::Compute(600.0f, 900.0f, 8, 6);
    struct Case {
        float x, y;
        std::optional<CellPos> cell;
    };
    // Comparisons with NaN are false, so a bounds check written as "reject if below or above"
    // would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Column is (x + 300) / 100 and row is (400 - y) / 100, both floored. For (-0.1, 0.1) that is
    // 2.999 and 3.999, so cell (3, 2). For 1e30 the column does not fit an int, so the range has
    // to be tested before any conversion.
    const Case cases[] = {
        {-300.0f, 400.0f, CellPos(0, 0)},  // top-left corner of the grid
        {-300.1f, 400.0f, std::nullopt},   // just left of it
        {-300.0f, 400.1f, std::nullopt},   // just above it
        {299.9f, -399.9f, CellPos(7, 5)},  // bottom-right corner, inside
        {300.0f, 0.0f, std::nullopt},      // right edge belongs to the next column
        {0.0f, -400.0f, std::nullopt},     // bottom edge belongs to the next row
        {-0.1f, 0.1f, CellPos(3, 2)},      // just up-left of the centre
        {0.0f, 0.0f, CellPos(4, 3)},       // the centre belongs down-right
        {1e30f, 0.0f, std::nullopt},       // far away
        {nan, 0.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(layout.GetCellPos({c.x, c.y}), c.cell);
    }
}

// No rows, no columns or a view without area must all end in cell size 0. GetCellPos then has to
// answer before dividing by that size, even for the origin, which lies inside every real grid.
TEST(GridLayoutTest, EmptyGridHasNoCells) {
    for (auto layout : {GridLayout::Compute(600, 900, 0, 0), GridLayout::Compute(600, 900, 3, 0),
                        GridLayout::Compute(0, 0, 3, 3)}) {
        EXPECT_EQ(layout.cellSize, 0.0f);
        EXPECT_EQ(layout.GetCellPos({0, 0}), std::nullopt);
    }
}

// The last four Setup flags mark the sides where the outline runs. A marked side gets a border, an
// unmarked one a grid line, and a corner appears only where two marked sides meet.
TEST(GridCellPictureTest, OutlineAndGridLinesFollowTheNeighbours) {
    struct Case {
        const char* what;
        bool blank, block, top, bottom, left, right;
        GridCellPicture expected;
    };
    GridCellPicture topLeft;
    topLeft.background = true;
    topLeft.topBorder = topLeft.leftBorder = topLeft.topLeftCorner = true;
    topLeft.rightLine = topLeft.bottomLine = true;
    // Only one side is marked, so there is a border but no corner, and the other three sides keep
    // their grid lines.
    GridCellPicture leftOfBlank;
    leftOfBlank.background = true;
    leftOfBlank.leftBorder = true;
    leftOfBlank.topLine = leftOfBlank.bottomLine = leftOfBlank.rightLine = true;
    // With all four sides marked there are four borders, four corners and no grid line. The block
    // image is added to the background and does not replace it.
    GridCellPicture lonelyBlock;
    lonelyBlock.background = lonelyBlock.block = true;
    lonelyBlock.topBorder = lonelyBlock.bottomBorder = true;
    lonelyBlock.leftBorder = lonelyBlock.rightBorder = true;
    lonelyBlock.topLeftCorner = lonelyBlock.topRightCorner = true;
    lonelyBlock.bottomLeftCorner = lonelyBlock.bottomRightCorner = true;
    // The flags run blank, block, top, bottom, left, right. The last case marks top and bottom
    // too, yet blank overrides them and the picture stays at its defaults.
    const Case cases[] = {
        {"top-left corner", false, false, true, false, true, false, topLeft},
        {"left neighbour blank", false, false, false, false, true, false, leftOfBlank},
        {"block surrounded by blanks", false, true, true, true, true, true, lonelyBlock},
        {"blank shows nothing", true, false, true, true, false, false, GridCellPicture{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridCellPicture picture;
        picture.Setup(c.blank, c.block, c.top, c.bottom, c.left, c.right);
        EXPECT_EQ(picture, c.expected);
    }
}

TEST(GridCellPictureTest, TheOutlineTurnsRoundAHoleWithInnerCorners) {
    // blocks_and_blanks has blank corners: (0, 0) is a hole diagonal to (1, 1), whose top and
    // left neighbours are open; (0, 1) beside it gets a border instead.
    Board board("blocks_and_blanks");
    const GridCellPicture& diagonal = board.Picture(CellPos(1, 1));
    EXPECT_TRUE(diagonal.topLeftInnerCorner);
    EXPECT_FALSE(diagonal.topRightInnerCorner || diagonal.bottomLeftInnerCorner ||
                 diagonal.bottomRightInnerCorner);
    EXPECT_TRUE(board.Picture(CellPos(4, 4)).bottomRightInnerCorner);  // the hole at (5, 5)
    EXPECT_TRUE(board.Picture(CellPos(1, 4)).topRightInnerCorner);     // the hole at (0, 5)
    const GridCellPicture& beside = board.Picture(CellPos(0, 1));
    EXPECT_TRUE(beside.leftBorder);
    EXPECT_FALSE(beside.topLeftInnerCorner || beside.bottomLeftInnerCorner);
    EXPECT_FALSE(board.Picture(CellPos(2, 2)).topLeftInnerCorner) << "no hole, no inner corner";

    // A hole never shows one itself, and Setup clears what a previous level left.
    GridCellPicture picture;
    // No side is marked here, so nothing stands in the way of the inner corners.
    picture.Setup(false, false, false, false, false, false);
    picture.SetupInnerCorners(true, true, true, true);
    EXPECT_TRUE(picture.topLeftInnerCorner && picture.bottomRightInnerCorner);
    // The same picture is reused while its inner corners are still set, so both a leftover flag
    // and a newly set one would show in the comparison below.
    picture.Setup(true, false, false, false, false, false);
    picture.SetupInnerCorners(true, true, true, true);
    EXPECT_EQ(picture, GridCellPicture{});
}

// An end cell takes no arm or one; another cell takes one arm (unconnected) or two (straight or
// corner). An end with two arms, or another cell with none or three, has no piece. The table
// covers each of the fifteen pieces once, plus three combinations without one.
TEST(GridCellPictureTest, LinePieceForEveryArmCombination) {
    using P = LinePiece;
    struct Case {
        bool end, top, bottom, left, right;
        std::optional<LinePiece> piece;
    };
    const Case cases[] = {
        {true, false, false, false, false, P::EndUnConnected},
        {true, true, false, false, false, P::EndTop},
        {true, false, true, false, false, P::EndBottom},
        {true, false, false, true, false, P::EndLeft},
        {true, false, false, false, true, P::EndRight},
        {true, true, true, false, false, std::nullopt},
        {false, true, true, false, false, P::StraightVertical},
        {false, false, false, true, true, P::StraightHorizontal},
        {false, true, false, false, false, P::UnconnectedTop},
        {false, false, true, false, false, P::UnconnectedBottom},
        {false, false, false, true, false, P::UnconnectedLeft},
        {false, false, false, false, true, P::UnconnectedRight},
        {false, true, false, true, false, P::CornerTopLeft},
        {false, true, false, false, true, P::CornerTopRight},
        {false, false, true, true, false, P::CornerBottomLeft},
        {false, false, true, false, true, P::CornerBottomRight},
        {false, false, false, false, false, std::nullopt},
        {false, true, true, true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.end << c.top << c.bottom << c.left << c.right);
        EXPECT_EQ(LinePieceFor(c.end, c.top, c.bottom, c.left, c.right), c.piece);
    }
}

TEST(GridCellPictureTest, TintKeepsColourButNotAlphaAndClearingHidesPieceAndTint) {
    GridCellPicture picture;
    picture.Setup(false, false, false, false, false, false);
    // The flags are end, top, bottom, left, right, so top and right arms on a cell that is no end
    // give CornerTopRight.
    picture.SetLineSegment(false, true, false, false, true);
    picture.SetColor(Engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
    // SetColor and SetPlaced get the same colour on purpose: the line keeps alpha 0.4, while the
    // tint is forced to 1.
    picture.SetPlaced(Engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(picture.piece, LinePiece::CornerTopRight);
    EXPECT_EQ(picture.lineColor, Engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(picture.placed);
    EXPECT_EQ(picture.placedColor, Engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    picture.ClearLineSegment();
    EXPECT_FALSE(picture.piece.has_value());
    EXPECT_FALSE(picture.placed);
    EXPECT_TRUE(picture.background) << "the cell itself stays";
}

TEST(GridCellPictureTest, FifteenPiecesInListOrderWithTheirImageNames) {
    const auto& all = AllLineSegements();
    ASSERT_EQ(all.size(), 15u);
    std::vector<std::string> names;
    for (LinePiece piece : all)
        names.emplace_back(LinePieceName(piece));
    // Order and spelling are both pinned, so moving a piece within the list or renaming an image
    // fails here.
    EXPECT_EQ(names,
              (std::vector<std::string>{"endUnConnected", "endTop", "endBottom", "endLeft",
                                        "endRight", "straightVertical", "straightHorizontal",
                                        "unconnectedTop", "unconnectedBottom", "unconnectedLeft",
                                        "unconnectedRight", "cornerTopLeft", "cornerTopRight",
                                        "cornerBottomLeft", "cornerBottomRight"}));
}

}  // namespace
}  // namespace BoardTest
