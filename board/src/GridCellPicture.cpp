/*
 * Works out which parts of a cell are visible, as plain flags, colours and optional values that
 * can be compared field by field. Setup derives the frame from the blank neighbours, and
 * SetupInnerCorners has to run after it, because it reads the grid lines Setup has set and Setup
 * clears the inner corners. SetLineSegment reduces the connected sides to at most one LinePiece
 * through LinePieceFor. The piece names also form the child names and sprite keys of the cell's
 * images.
 */
#include "board/GridCellPicture.h"

namespace Hollowpine::Linkwell {

const std::array<LinePiece, kLinePieceCount>& AllLineSegements() {
    // Keep this list as long as kLinePieceCount: extra entries do not compile, but missing ones
    // would silently be filled with the piece of value 0.
    static const std::array<LinePiece, kLinePieceCount> pieces = {
        LinePiece::EndUnConnected,     LinePiece::EndTop,
        LinePiece::EndBottom,          LinePiece::EndLeft,
        LinePiece::EndRight,           LinePiece::StraightVertical,
        LinePiece::StraightHorizontal, LinePiece::UnconnectedTop,
        LinePiece::UnconnectedBottom,  LinePiece::UnconnectedLeft,
        LinePiece::UnconnectedRight,   LinePiece::CornerTopLeft,
        LinePiece::CornerTopRight,     LinePiece::CornerBottomLeft,
        LinePiece::CornerBottomRight,
    };
    return pieces;
}

// The views point at string literals, so they stay valid. Changing a text also changes the sprite
// key, as "endTop" is loaded from "line/endTop".
std::string_view LinePieceName(LinePiece piece) {
    switch (piece) {
        case LinePiece::EndUnConnected:
            return "endUnConnected";
        case LinePiece::EndTop:
            return "endTop";
        case LinePiece::EndBottom:
            return "endBottom";
        case LinePiece::EndLeft:
            return "endLeft";
        case LinePiece::EndRight:
            return "endRight";
        case LinePiece::StraightVertical:
            return "straightVertical";
        case LinePiece::StraightHorizontal:
            return "straightHorizontal";
        case LinePiece::UnconnectedTop:
            return "unconnectedTop";
        case LinePiece::UnconnectedBottom:
            return "unconnectedBottom";
        case LinePiece::UnconnectedLeft:
            return "unconnectedLeft";
        case LinePiece::UnconnectedRight:
            return "unconnectedRight";
        case LinePiece::CornerTopLeft:
            return "cornerTopLeft";
        case LinePiece::CornerTopRight:
            return "cornerTopRight";
        case LinePiece::CornerBottomLeft:
            return "cornerBottomLeft";
        case LinePiece::CornerBottomRight:
            return "cornerBottomRight";
    }
    // Reached only by a value that matches none of the cases above. Having no default label lets
    // compilers warn when a new piece lacks a case.
    return "";
}

// Counts the connected sides and then picks the piece. An end cell accepts zero or one side, any
// other cell one or two; everything else gives no piece. A non-end cell with top and left set has
// two arms, is not straight, and becomes CornerTopLeft.
std::optional<LinePiece> LinePieceFor(bool isLineEnd, bool top, bool bottom, bool left,
                                      bool right) {
    const int arms = int(top) + int(bottom) + int(left) + int(right);
    if (isLineEnd) {
        if (arms == 0) return LinePiece::EndUnConnected;
        if (arms > 1) return std::nullopt;
        if (top) return LinePiece::EndTop;
        if (bottom) return LinePiece::EndBottom;
        if (left) return LinePiece::EndLeft;
        // Exactly one side is set here and three are ruled out, so it must be the right one.
        return LinePiece::EndRight;
    }
    if (arms == 1) {
        if (top) return LinePiece::UnconnectedTop;
        if (bottom) return LinePiece::UnconnectedBottom;
        if (left) return LinePiece::UnconnectedLeft;
        return LinePiece::UnconnectedRight;
    }
    // Rules out zero, three and four arms, so the tests below can rely on exactly two.
    if (arms != 2) return std::nullopt;
    if (top && bottom) return LinePiece::StraightVertical;
    if (left && right) return LinePiece::StraightHorizontal;
    // With both straight pairs gone, one arm is vertical and the other horizontal, so testing top
    // and left is enough. Bottom and right fail both tests and give CornerBottomRight.
    if (top) return left ? LinePiece::CornerTopLeft : LinePiece::CornerTopRight;
    return left ? LinePiece::CornerBottomLeft : LinePiece::CornerBottomRight;
}

void GridCellPicture::Setup(bool isBlank, bool isBlock, bool topBlank, bool bottomBlank,
                            bool leftBlank, bool rightBlank) {
    const bool shown = !isBlank;
    background = shown;
    // Follows isBlock alone, unlike the other flags, which also depend on the cell not being
    // blank.
    block = isBlock;
    // Each side of a shown cell gets either a border or a grid line, never both. With only top and
    // left blank, the result is the top and left borders, topLeftCorner, and the bottom and right
    // grid lines.
    topBorder = shown && topBlank;
    bottomBorder = shown && bottomBlank;
    leftBorder = shown && leftBlank;
    rightBorder = shown && rightBlank;
    topLeftCorner = shown && topBlank && leftBlank;
    topRightCorner = shown && topBlank && rightBlank;
    bottomLeftCorner = shown && bottomBlank && leftBlank;
    bottomRightCorner = shown && bottomBlank && rightBlank;
    // The diagonal neighbours are not known here, so inner corners are cleared until
    // SetupInnerCorners supplies them.
    topLeftInnerCorner = topRightInnerCorner = false;
    bottomLeftInnerCorner = bottomRightInnerCorner = false;
    topLine = shown && !topBlank;
    bottomLine = shown && !bottomBlank;
    leftLine = shown && !leftBlank;
    rightLine = shown && !rightBlank;
}

void GridCellPicture::SetupInnerCorners(bool topLeftBlank, bool topRightBlank, bool bottomLeftBlank,
                                        bool bottomRightBlank) {
    // The grid lines are on exactly the sides that face open cells.
    topLeftInnerCorner = topLeftBlank && topLine && leftLine;
    // An inner corner needs a blank diagonal between two open sides, while the outer corner needs
    // both sides blank, so the two never appear in the same place. A blank cell has no grid lines
    // and therefore gets no inner corners.
    topRightInnerCorner = topRightBlank && topLine && rightLine;
    bottomLeftInnerCorner = bottomLeftBlank && bottomLine && leftLine;
    bottomRightInnerCorner = bottomRightBlank && bottomLine && rightLine;
}

void GridCellPicture::SetLineSegment(bool isLineEnd, bool top, bool bottom, bool left, bool right) {
    piece = LinePieceFor(isLineEnd, top, bottom, left, right);
}

void GridCellPicture::SetPlaced(Engine::Color color) {
    placed = true;
    // A fixed alpha makes colours that differ only in alpha compare equal, so Show sees no change.
    placedColor = Engine::Color(color.r, color.g, color.b, 1.0f);
}

// The colours are kept; only what is visible is reset.
void GridCellPicture::ClearLineSegment() {
    piece.reset();
    symbol.reset();
    placed = false;
}

}  // namespace Hollowpine::Linkwell
