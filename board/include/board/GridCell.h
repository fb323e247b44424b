#pragma once
// The view of one board cell: a stack of images switched on and off, drawn with the generated
// artwork (sprites "cell/<image>" and "line/<piece>"). The board's drawing pass decides what a
// cell shows (GridCellPicture); the view only switches the images that differ from what it shows
// already, so a drawing pass over an unchanged board touches no image.
//
// The images, bottom to top: background, block, the grid lines, the outline (borders, corners,
// inner corners), the placed tint, the fifteen line pieces, the line's symbol. None of them takes
// pointer input: the board's touch area under the cells does.

#include <array>
#include <string>

#include "board/GridCellPicture.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/WeakRef.h"
#include "engine/ui/Graphic.h"

namespace Hollowpine::Linkwell {

/// Colours and sizes of the cell template; the artwork is white or grey, tinted by these.
struct GridCellStyle {
    /// Side of the template's rectangle; the board scales each view to its cell size.
    float size = 100.0f;
    Engine::Color background = Engine::Color::FromRgb(0x1B2230);
    Engine::Color block = Engine::Color::FromRgb(0x3A445A);
    Engine::Color outline = Engine::Color::FromRgb(0x4A5875);
    Engine::Color gridLine = Engine::Color::FromRgb(0x2E3850);
    /// The tint's own transparency: SetPlaced changes its colour, never this.
    float placedAlpha = 0.28f;
};

class GridCell : public Engine::Component {
public:
    Engine::WeakRef<Engine::Image> background, block;
    Engine::WeakRef<Engine::Image> topBorder, bottomBorder, leftBorder, rightBorder;
    Engine::WeakRef<Engine::Image> topLeftCorner, topRightCorner, bottomLeftCorner,
        bottomRightCorner;
    Engine::WeakRef<Engine::Image> topLeftInnerCorner, topRightInnerCorner, bottomLeftInnerCorner,
        bottomRightInnerCorner;
    Engine::WeakRef<Engine::Image> topLine, bottomLine, leftLine, rightLine;
    Engine::WeakRef<Engine::Image> placed;
    /// The line pieces in AllLineSegements order.
    std::array<Engine::WeakRef<Engine::Image>, kLinePieceCount> lineSegments;
    /// The line's symbol over its piece: white with a dark rim, untinted, so it reads on every
    /// line colour.
    Engine::WeakRef<Engine::Image> symbol;

    /// The cell template: a view of style.size with every image hidden, under `parent`.
    static Engine::GameObject& CreateTemplate(Engine::GameObject* parent,
                                              const GridCellStyle& style = {});

    /// The sprite of a line symbol: "symbol/<index>".
    static std::string SymbolSprite(int symbolIndex);

    Engine::RectTransform& RectT() { return gameObject().rectTransform(); }

    void Setup(bool isBlank, bool isBlock, bool topBlank, bool bottomBlank, bool leftBlank,
               bool rightBlank);
    void SetLineSegment(bool isLineEnd, bool top, bool bottom, bool left, bool right);
    void SetColor(Engine::Color color);
    void SetPlaced(Engine::Color placedColor);
    void ClearLineSegment();

    /// Switches the images to show this picture.
    void Show(const GridCellPicture& picture);
    /// What the view shows now.
    const GridCellPicture& Shown() const { return shown_; }
    /// The image of a line piece.
    Engine::Image* LineSegmentImage(LinePiece piece) const {
        return lineSegments[static_cast<std::size_t>(piece)].Get();
    }

private:
    GridCellPicture shown_;
};

}  // namespace Hollowpine::Linkwell
