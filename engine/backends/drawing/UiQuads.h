#pragma once
// How a graphic of the interface lands on screen, for every drawing backend (SDL's renderer, the
// browser's canvas): each draw item becomes quads, parts of a picture (or filled rectangles) on
// parallelograms of the screen, that the backend then draws in order.
//
//   images      the sprite's visible part only (a grid line is a thin strip of a whole cell); a
//               picture of one flat colour as a filled rectangle (far cheaper than blending);
//               sliced sprites as nine pieces whose corners keep their size; preserveAspect
//               fitted inside the rectangle; no picture: a plain rectangle in the colour
//   raw images  the part of the texture their uvRect names
//   texts       drawn at the rectangle's scale, wrapped at its width, placed by their alignment,
//               on whole pixels at the picture's own size (sharp glyphs); with bestFit at the
//               largest size from fontSize down to minFontSize that fits
// Axis-aligned quads have both edges on whole pixels, so neighbouring cells of a board meet
// without a seam or an overlap. Graphics that are fully transparent, hidden masks, empty, or
// outside the screen or their mask give no quads.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "sdl/Artwork.h"

namespace Engine {

struct UIDrawItem;

/// A picture a backend holds, as the quads need to know it: `handle` is the backend's own.
struct PictureInfo {
    std::uintptr_t handle = 0;
    /// Never given to another picture, so that the quads of two frames can be compared.
    std::uint64_t serial = 0;
    int width = 0;
    int height = 0;
    /// The sprite it was drawn from (null for a text or a texture of the game's).
    const SpriteInfo* info = nullptr;
    /// The part of the picture that is not transparent (pixels, rows top down).
    int contentX = 0, contentY = 0, contentW = 0, contentH = 0;
    /// Every pixel of the content is this one colour (0xAARRGGBB).
    bool uniform = false;
    std::uint32_t uniformColor = 0;

    /// Sets the size, the visible part and the flat colour from the pixels.
    void Analyse(const Pixmap& pixmap);
};

/// One quad: the `picture`'s source part on the screen's parallelogram p0 (top left), p1 (top
/// right), p2 (bottom left), in screen pixels with y down, tinted by `color`. A null picture is a
/// rectangle filled with `color`.
struct UiQuad {
    const PictureInfo* picture = nullptr;
    float sx = 0, sy = 0, sw = 0, sh = 0;
    Vector2 p0, p1, p2;
    /// p1 is right of p0 and p2 below it, all on whole pixels.
    bool axisAligned = false;
    Color color;
    /// Which quad of its graphic this is (the nine pieces of a sliced sprite are 0 to 8, row by
    /// row), so that a graphic's quads can be matched with the same quads of the last frame.
    int part = 0;
};

/// What the quads ask of the backend.
struct UiPictures {
    /// The picture of a sprite or texture id, or null when there is none.
    std::function<const PictureInfo*(const std::string& id)> sprite;
    /// A text drawn white at `px` pixels, wrapped at `wrap` pixels, its lines aligned left (0),
    /// centred (1) or right (2); null for nothing to draw.
    std::function<const PictureInfo*(const std::string& text, int px, bool bold, int wrap,
                                     int align)>
        text;
    /// How a text lays out at `px` pixels wrapped at `wrap` pixels.
    std::function<TextExtent(const std::string& text, int px, bool bold, float wrap)> measure;
};

/// What a draw item turned out to be.
enum class UiItemKind { Skipped, Image, RawImage, Text, Nothing };

struct UiItemQuads {
    UiItemKind kind = UiItemKind::Nothing;
    /// A text drawn larger than its rectangle, or with a word split between letters.
    bool overflowing = false;
};

/// Appends the quads of one draw item on a screen of `width` x `height` pixels to `out`.
UiItemQuads BuildQuads(const UIDrawItem& item, int width, int height, const UiPictures& pictures,
                       std::vector<UiQuad>& out);

}  // namespace Engine
