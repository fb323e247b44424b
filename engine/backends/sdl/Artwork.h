#pragma once
// The game's artwork, drawn by code at start-up at the device's resolution, so it stays crisp on
// every screen: the cell view's images, the fifteen line pieces, the star, the lock, the gift box,
// the icons, and the rounded button and panel backgrounds. Shapes are signed distance fields, so
// every edge is anti-aliased over one pixel.
//
// Sprites are white or grey on transparent: the scene tints them (a line piece takes its line's
// colour, a button its theme colour), and the grey parts give tinted art its shading.
//
// Sprite ids (Image::sprite):
//   cell/background cell/block cell/placed
//   cell/topBorder cell/bottomBorder cell/leftBorder cell/rightBorder
//   cell/topLeftCorner cell/topRightCorner cell/bottomLeftCorner cell/bottomRightCorner
//   cell/topLeftInnerCorner cell/topRightInnerCorner cell/bottomLeftInnerCorner
//   cell/bottomRightInnerCorner
//   cell/topLine cell/bottomLine cell/leftLine cell/rightLine
//   line/<piece> for the fifteen pieces of LinePieceNames (line/endTop, line/cornerTopRight, ...)
//   symbol/<n> for n below SymbolCount(): the lines' symbols (untinted: white, dark rim)
//   star star/outline lock gift/base gift/lid gift/content
//   icon/hint icon/undo icon/reset icon/next icon/previous icon/back icon/settings
//   icon/music-on icon/music-off icon/sound-on icon/sound-off icon/play
//   ui/button ui/panel (sliced: rounded corners keep their size however the image is stretched)
//   ui/circle ui/shadow

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Engine {

/// An RGBA picture, rows top to bottom, straight (not premultiplied) alpha, one 0xAARRGGBB word
/// per pixel.
struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    std::uint8_t AlphaAt(int x, int y) const { return static_cast<std::uint8_t>(At(x, y) >> 24); }
};

/// A sprite's design size in canvas units and, for sliced sprites, the border (canvas units) that
/// keeps its size when the image is stretched.
struct SpriteInfo {
    std::string id;
    Vector2 size;
    /// Left, bottom, right, top.
    std::array<float, 4> border{0, 0, 0, 0};
    bool sliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

class Artwork {
public:
    /// Every sprite, in a stable order.
    static const std::vector<SpriteInfo>& Sprites();
    /// The sprite of this id, or null.
    static const SpriteInfo* Find(const std::string& id);
    /// Draws a sprite at `scale` display pixels per canvas unit (at least one pixel each way).
    /// An unknown id gives an empty pixmap.
    static Pixmap Draw(const std::string& id, float scale);

    /// The fifteen line pieces in the board's order (endUnConnected, endTop, ...
    /// cornerBottomRight).
    static const std::array<const char*, 15>& LinePieceNames();
    /// How many line symbols there are ("symbol/0" ...): eight shapes, each plain, crossed by a
    /// bar, and with a dot.
    static int SymbolCount();
    /// The cell view's images other than the line pieces (background, block, borders, corners,
    /// inner corners, grid lines, placed), by their view names.
    static const std::array<const char*, 19>& CellImageNames();
};

}  // namespace Engine
