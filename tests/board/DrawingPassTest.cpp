// The drawing pass: which piece, colour and tint every cell shows.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace BoardTest {
namespace {

const Engine::Color kRed = Engine::Color::FromRgb(0xd03030);
const Engine::Color kGreen = Engine::Color::FromRgb(0x30b040);
const Engine::Color kBlue = Engine::Color::FromRgb(0x3050e0);

// What one cell should show. The empty values do not all mean the same: no piece and no tint are
// asserted to be absent, while no colour means that the line colour is left unchecked.
struct Shown {
    CellPos cell;
    std::optional<LinePiece> piece;
    std::optional<Engine::Color> color;  // the piece's colour, when a piece shows
    std::optional<Engine::Color> tint;   // none: no tint
};

// Compares the listed cells with the pictures the model holds; cells not listed are not looked at.
// The trace adds the cell position to a failure, since the failing line is the same for each
// entry.
void ExpectPictures(const Board& board, const std::vector<Shown>& expected) {
    for (const Shown& s : expected) {
        SCOPED_TRACE(s.cell.ToString());
        const GridCellPicture& picture = board.Picture(s.cell);
        EXPECT_EQ(picture.piece, s.piece);
        if (s.color) {
            EXPECT_EQ(picture.lineColor, *s.color);
        }
        // The placed flag has to agree with the tint in both directions, so an entry without a
        // tint fails if the cell is still marked as placed.
        EXPECT_EQ(picture.placed, s.tint.has_value());
        if (s.tint) {
            EXPECT_EQ(picture.placedColor, *s.tint);
        }
    }
}

TEST(DrawingPassTest, DirectionsBetweenCells) {
    using D = ConnectedDirection;
    // Positions are row first, then column, and rows grow downwards: (2,3) lies above (3,3) and
    // (3,4) to its right. The direction is that of the second cell seen from the first. The cell
    // itself, a diagonal and a cell two steps away all give None.
    const CellPos c(3, 3);
    EXPECT_EQ(BoardModel::GetConnectionDirection(c, {2, 3}), D::Top);
    EXPECT_EQ(BoardModel::GetConnectionDirection(c, {4, 3}), D::Bottom);
    EXPECT_EQ(BoardModel::GetConnectionDirection(c, {3, 4}), D::Right);
    EXPECT_EQ(BoardModel::GetConnectionDirection(c, {3, 2}), D::Left);
    EXPECT_EQ(BoardModel::GetConnectionDirection(c, c), D::None);
    EXPECT_EQ(BoardModel::GetConnectionDirection(c, {2, 2}), D::None);
    EXPECT_EQ(BoardModel::GetConnectionDirection(c, {3, 5}), D::None);
}

TEST(DrawingPassTest, PlacedLinePieces) {
    auto level = LoadLevel("five_by_five");
    auto save = std::make_shared<LevelSaveData>();
    save->placedLineSegments = level->LinePositions();
    // Line 1 left open at its end: (0,3) (0,4) (1,4) (2,4) then the end (4,3).
    (*save->placedLineSegments)[1] = PositionList{{0, 3}, {0, 4}, {1, 4}, {2, 4}, {4, 3}};
    Board board(level, save);
    // The palette is set after the board was built, so the drawing pass is run again before any
    // picture is read.
    board.model.lineColors = {kRed, kGreen, kBlue};
    board.model.DrawLines();
    // Line 3 runs (1,1) (1,0) (2,0) (3,0) (4,0) (4,1) (4,2): colour 3 % 3 = red.
    ExpectPictures(board, {
                              {{1, 1}, LinePiece::EndLeft, kRed, kRed},
                              {{1, 0}, LinePiece::CornerBottomRight, kRed, kRed},
                              {{3, 0}, LinePiece::StraightVertical, kRed, kRed},
                              {{4, 0}, LinePiece::CornerTopRight, kRed, kRed},
                              {{4, 2}, LinePiece::EndLeft, kRed, kRed},
                              // Line 1, green: the open tip faces back, the open end has no arm
                              // and no tint.
                              {{0, 3}, LinePiece::EndRight, kGreen, kGreen},
                              {{2, 4}, LinePiece::UnconnectedTop, kGreen, kGreen},
                              {{4, 3}, LinePiece::EndUnConnected, kGreen, std::nullopt},
                              {{3, 4}, std::nullopt, std::nullopt, std::nullopt},
                          });
}

TEST(DrawingPassTest, AdjacentEndPointsShowNoArmAndNoTintEvenWhenJoined) {
    Board board("adjacent_ends");
    // The two ends are neighbours, so the drag joins them without a path cell in between. Being
    // joined does not give them arms or a tint, which is why the connection is asserted apart from
    // the pictures.
    board.Draw({{0, 0}, {0, 1}});
    EXPECT_TRUE(board.Line(0).IsConnected());
    ExpectPictures(board, {
                              {{0, 0}, LinePiece::EndUnConnected, std::nullopt, std::nullopt},
                              {{0, 1}, LinePiece::EndUnConnected, std::nullopt, std::nullopt},
                          });
}

TEST(DrawingPassTest, TheLineBeingDrawnHasNoTintUntilReleased) {
    Board board("row_1x10");
    // Press leaves the pointer down, so the pictures are those of a drag still under way: the
    // pieces are there, the tint is not.
    board.Press({{0, 0}, {0, 3}});
    ExpectPictures(board, {
                              {{0, 0}, LinePiece::EndRight, std::nullopt, std::nullopt},
                              {{0, 2}, LinePiece::StraightHorizontal, std::nullopt, std::nullopt},
                              {{0, 3}, LinePiece::UnconnectedLeft, std::nullopt, std::nullopt},
                              {{0, 9}, LinePiece::EndUnConnected, std::nullopt, std::nullopt},
                          });
    // This test sets no palette, and the line is expected in opaque mid grey.
    const Engine::Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    // Releasing tints the cells the line reaches, its open tip included. The far end (0,9) stays
    // untinted because the path stops at (0,3).
    board.model.OnPointerUp(0);
    ExpectPictures(board, {
                              {{0, 0}, LinePiece::EndRight, grey, grey},
                              {{0, 3}, LinePiece::UnconnectedLeft, grey, grey},
                              {{0, 9}, LinePiece::EndUnConnected, grey, std::nullopt},
                          });
}

TEST(DrawingPassTest, CrossedCellsDuringADragAndAfterRelease) {
    // hint_push: line 0 complete along row 1; line 1 drawn down from (0,2) across it.
    auto save = std::make_shared<LevelSaveData>();
    PositionList row;
    for (int c = 0; c <= 8; ++c)
        row.push_back(CellPos(1, c));
    save->placedLineSegments = PositionLists{row, {{0, 2}, {2, 2}}, {{0, 6}, {2, 6}}};
    Board board("hint_push", save);
    board.model.lineColors = {kRed, kGreen, kBlue};
    board.Press({{0, 2}, {1, 2}});
    ExpectPictures(board,
                   {
                       // The crossing shows the drawn line's piece over the crossed line's tint.
                       {{1, 2}, LinePiece::UnconnectedTop, kGreen, kRed},
                       // A cut cell the drawn line does not cover keeps only the tint.
                       {{1, 1}, std::nullopt, std::nullopt, kRed},
                       // Next to the cut, the open-end piece faces the remaining neighbour.
                       {{1, 3}, LinePiece::UnconnectedRight, kRed, kRed},
                       {{1, 0}, LinePiece::EndUnConnected, kRed, kRed},
                       {{1, 8}, LinePiece::EndLeft, kRed, kRed},
                       {{0, 2}, LinePiece::EndBottom, kGreen, std::nullopt},
                   });
    board.model.OnPointerUp(0);
    ExpectPictures(board, {
                              {{1, 2}, LinePiece::StraightVertical, kGreen, kGreen},
                              {{1, 1}, std::nullopt, std::nullopt, std::nullopt},
                              {{1, 3}, LinePiece::UnconnectedRight, kRed, kRed},
                              {{1, 0}, LinePiece::EndUnConnected, kRed, std::nullopt},
                              {{0, 2}, LinePiece::EndBottom, kGreen, kGreen},
                              {{2, 2}, LinePiece::EndTop, kGreen, kGreen},
                          });
    EXPECT_EQ(board.model.GetCell({1, 2}).lineCell->lineIndex, 1);
}

TEST(DrawingPassTest, CursorTakesTheLineColourAtHalfAlpha) {
    Board board("hint_push");
    board.model.lineColors = {kRed, kGreen, kBlue};
    board.Press({{0, 6}});
    EXPECT_TRUE(board.model.CursorVisible());
    EXPECT_EQ(board.model.CursorColor(), Engine::Color(kBlue.r, kBlue.g, kBlue.b, 0.5f));
    board.model.OnPointerUp(0);
    EXPECT_FALSE(board.model.CursorVisible());
    EXPECT_FALSE(board.hooks.cursorShown);
}

}  // namespace
}  // namespace BoardTest
