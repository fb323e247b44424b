#pragma once
// What one board cell shows: which of its images are on and in which colours. The board's drawing
// pass writes these; a cell view only has to switch its images to match.
//
// Images, each on or off as a whole:
//   cell:       background (not blank), block (a block)
//   outline:    borders on the sides that face the board's edge or a blank, and the corners
//               where both named sides do (never on a blank cell); inner corners where both
//               named sides face open cells but the cell between them diagonally is blank, so
//               the outline turns round a hole without a notch
//   grid lines: on the sides that face another cell of the board (never on a blank cell)
//   tint:       placed, in the placed line's colour (the view keeps its own transparency)
//   line piece: at most one of the fifteen, in the line's colour
//   symbol:     with line symbols on, the line's symbol over the piece (end points and every
//               third path cell), so lines read without their colours

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace Hollowpine::Linkwell {

/// The fifteen line pieces, in the order of the cell's list of line images.
enum class LinePiece : std::uint8_t {
    EndUnConnected,
    EndTop,
    EndBottom,
    EndLeft,
    EndRight,
    StraightVertical,
    StraightHorizontal,
    UnconnectedTop,
    UnconnectedBottom,
    UnconnectedLeft,
    UnconnectedRight,
    CornerTopLeft,
    CornerTopRight,
    CornerBottomLeft,
    CornerBottomRight,
};

inline constexpr int kLinePieceCount = 15;

/// All fifteen pieces in list order.
const std::array<LinePiece, kLinePieceCount>& AllLineSegements();
/// The image's name: "endUnConnected", "endTop", ..., "cornerBottomRight".
std::string_view LinePieceName(LinePiece piece);

/// The piece for a cell with these arms (the sides through which its line continues). An end
/// point shows endUnConnected without an arm and the end piece of its one arm; a path cell shows
/// the straight or corner of its two arms, or the open-end piece of its only arm, and nothing
/// without arms. The board never gives an end point more than one arm or a path cell more than
/// two; such a cell shows nothing.
std::optional<LinePiece> LinePieceFor(bool isLineEnd, bool top, bool bottom, bool left, bool right);

struct GridCellPicture {
    bool background = false;
    bool block = false;
    bool topBorder = false;
    bool bottomBorder = false;
    bool leftBorder = false;
    bool rightBorder = false;
    bool topLeftCorner = false;
    bool topRightCorner = false;
    bool bottomLeftCorner = false;
    bool bottomRightCorner = false;
    bool topLeftInnerCorner = false;
    bool topRightInnerCorner = false;
    bool bottomLeftInnerCorner = false;
    bool bottomRightInnerCorner = false;
    bool topLine = false;
    bool bottomLine = false;
    bool leftLine = false;
    bool rightLine = false;

    bool placed = false;
    /// Red, green and blue of the placed tint; alpha is 1 (the view applies its own).
    Engine::Color placedColor = Engine::Color::White();
    std::optional<LinePiece> piece;
    /// The colour of the line pieces.
    Engine::Color lineColor = Engine::Color::White();
    /// The line's symbol (the sprite "symbol/<n>"), or none.
    std::optional<int> symbol;

    /// The cell, outline and grid-line images; a side "faces the edge or a blank" when its flag
    /// is set.
    void Setup(bool isBlank, bool isBlock, bool topBlank, bool bottomBlank, bool leftBlank,
               bool rightBlank);
    /// The inner corners, after Setup: a flag says the diagonal neighbour on that corner is
    /// blank; the corner shows when the two sides beside it face open cells.
    void SetupInnerCorners(bool topLeftBlank, bool topRightBlank, bool bottomLeftBlank,
                           bool bottomRightBlank);
    /// Shows exactly the piece for these arms.
    void SetLineSegment(bool isLineEnd, bool top, bool bottom, bool left, bool right);
    void SetColor(Engine::Color color) { lineColor = color; }
    void SetPlaced(Engine::Color color);
    /// Hides the line piece, its symbol and the tint.
    void ClearLineSegment();

    bool operator==(const GridCellPicture&) const = default;
};

}  // namespace Hollowpine::Linkwell
