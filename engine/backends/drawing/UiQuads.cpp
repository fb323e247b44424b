/*
 * Turns one UI draw item into textured or flat quads in screen pixels. BuildQuads first drops what
 * cannot be seen, then branches by the kind of graphic: texts are sized and placed, raw images
 * take their uv part, and images may be fitted to their aspect, cut in nine or trimmed to their
 * visible content. Rectangles are worked out with y up, and Emit alone turns them to y down. The
 * content box and flat colour found by PictureInfo::Analyse decide which parts of a picture need
 * no drawing.
 */
#include "drawing/UiQuads.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"

namespace Engine {
namespace {

/// Where a rectangle lands on screen (y up, screen pixels).
struct Quad {
    // Three corners are enough: an affine map makes a parallelogram, so the top right is br + tl -
    // bl.
    Vector2 bl, br, tl;
    bool axisAligned = false;
    float width = 0, height = 0;
    float scaleX = 1, scaleY = 1;  // pixels per local unit
};

Quad MakeQuad(const Affine2& m, const Rect& r) {
    Quad q;
    q.bl = m.Apply({r.xMin(), r.yMin()});
    q.br = m.Apply({r.xMax(), r.yMin()});
    q.tl = m.Apply({r.xMin(), r.yMax()});
    Vector2 ex = q.br - q.bl, ey = q.tl - q.bl;
    q.width = ex.Magnitude();
    q.height = ey.Magnitude();
    // The rectangle's size may be negative, hence fabs; a size of zero gives scale 0 instead of a
    // division by zero.
    q.scaleX = r.width != 0 ? q.width / std::fabs(r.width) : 0.0f;
    q.scaleY = r.height != 0 ? q.height / std::fabs(r.height) : 0.0f;
    // Upright means neither turned, skewed nor mirrored, within a thousandth of a pixel. A
    // mirrored quad has to go by its corners, as a plain position and size would lose the flip.
    q.axisAligned = std::fabs(ex.y) < 1e-3f && std::fabs(ey.x) < 1e-3f && ex.x > 0 && ey.y > 0;
    return q;
}

// The smallest upright rectangle around the quad. For a turned quad it is larger than the quad
// itself, so a test against it may keep an item that just misses the screen but does not drop a
// visible one.
Rect Bounds(const Quad& q) {
    Vector2 tr = q.br + (q.tl - q.bl);
    float x0 = std::min({q.bl.x, q.br.x, q.tl.x, tr.x}),
          x1 = std::max({q.bl.x, q.br.x, q.tl.x, tr.x});
    float y0 = std::min({q.bl.y, q.br.y, q.tl.y, tr.y}),
          y1 = std::max({q.bl.y, q.br.y, q.tl.y, tr.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that merely touch along an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

/// The graphic as a T: its own type is nearly always T itself, which costs no search of the
/// class tree (a failed dynamic_cast does, for every image of every frame).
template <class T>
T* As(Graphic* g) {
    return typeid(*g) == typeid(T) ? static_cast<T*>(g) : dynamic_cast<T*>(g);
}

/// The graphic only shapes a mask and is not drawn itself.
bool HiddenByItsMask(const Graphic& g) {
    for (const auto& c : g.gameObject().components()) {
        if (c.get() == &g) continue;  // most objects carry nothing but their graphic
        if (auto* mask = dynamic_cast<const Mask*>(c.get()))
            if (mask->enabled() && !mask->showMaskGraphic) return true;
    }
    return false;
}

/// The quad of a picture's part on screen (y down).
void Emit(std::vector<UiQuad>& out, const PictureInfo* picture, float sx, float sy, float sw,
          float sh, const Quad& q, Color color, float screenHeight, int part = 0) {
    UiQuad u;
    u.part = part;
    u.picture = picture;
    u.sx = sx, u.sy = sy, u.sw = sw, u.sh = sh;
    u.color = color;
    if (q.axisAligned) {
        // Both edges rounded: neighbouring cells meet without a seam or an overlap.
        float x0 = std::round(q.bl.x), x1 = std::round(q.bl.x + q.width);
        // The flip to y down: on a screen 600 high, a top edge at 550 and a height of 20 give rows
        // 50 to 70.
        float y0 = std::round(screenHeight - q.tl.y),
              y1 = std::round(screenHeight - q.tl.y + q.height);
        // Rounding can leave nothing: edges at 10.1 and 10.4 both become 10, and no quad is added.
        if (x1 <= x0 || y1 <= y0) return;
        u.p0 = {x0, y0};
        u.p1 = {x1, y0};
        u.p2 = {x0, y1};
        u.axisAligned = true;
    } else {
        // A turned quad keeps its exact corners. In both cases p0 is the top left, p1 the top
        // right and p2 the bottom left.
        Vector2 tr = q.tl + (q.br - q.bl);
        u.p0 = {q.tl.x, screenHeight - q.tl.y};
        u.p1 = {tr.x, screenHeight - tr.y};
        u.p2 = {q.bl.x, screenHeight - q.bl.y};
    }
    out.push_back(u);
}

}  // namespace

void PictureInfo::Analyse(const Pixmap& pixmap) {
    width = pixmap.width;
    height = pixmap.height;
    // The limits start inside out, so the first visible pixel sets all four, and x1 stays -1 when
    // there is none.
    int x0 = pixmap.width, y0 = pixmap.height, x1 = -1, y1 = -1;
    for (int y = 0; y < pixmap.height; ++y)
        for (int x = 0; x < pixmap.width; ++x)
            if (pixmap.AlphaAt(x, y) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    contentX = contentY = contentW = contentH = 0;
    uniform = false;
    // A fully transparent picture keeps an empty content box, for which BuildQuads emits nothing.
    if (x1 < 0) return;
    contentX = x0;
    contentY = y0;
    // Both limits are inclusive, hence the + 1: visible columns 2 to 5 give contentX 2 and
    // contentW 4.
    contentW = x1 - x0 + 1;
    contentH = y1 - y0 + 1;
    // The whole packed value is compared, alpha included, but only inside the content box. A
    // transparent margin does not matter, while a hole within the box makes the picture not
    // uniform.
    std::uint32_t first = pixmap.At(x0, y0);
    bool same = true;
    for (int y = y0; y <= y1 && same; ++y)
        for (int x = x0; x <= x1 && same; ++x)
            same = pixmap.At(x, y) == first;
    uniform = same;
    uniformColor = first;
}

UiItemQuads BuildQuads(const UIDrawItem& item, int outW, int outH, const UiPictures& pictures,
                       std::vector<UiQuad>& out) {
    UiItemQuads result;
    Graphic* g = item.graphic;
    Color c = item.color;
    const float H = static_cast<float>(outH);
    // Skipped stands for items dropped before their graphic is looked at; Nothing, set further
    // down, is for those that pass these tests but turn out to have nothing to draw.
    result.kind = UiItemKind::Skipped;
    if (c.a <= 0.0f) return result;
    if (HiddenByItsMask(*g)) return result;
    Rect local = item.rect;
    if (local.width == 0 || local.height == 0) return result;
    const Affine2& m = item.localToWorld;
    Quad quad = MakeQuad(m, local);
    Rect bounds = Bounds(quad);
    Rect screen{0, 0, static_cast<float>(outW), static_cast<float>(outH)};
    // The clip rectangle only rules out items wholly outside it; quads that stick out of it are
    // not cut here.
    if (!Overlaps(bounds, screen) || (item.clipped && !Overlaps(bounds, item.clipRect)))
        return result;
    result.kind = UiItemKind::Nothing;

    Image* image = As<Image>(g);
    if (auto* text = image ? nullptr : As<Text>(g)) {
        if (text->text.empty()) return result;
        // Texts are drawn at their size on screen, not stretched afterwards: font size 20 at a
        // scale of 1.5 gives 30 pixels.
        int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * quad.scaleY));
        if (px < 1) return result;
        // The alignment counts row by row, so 5 is column 2 of row 1: middle right.
        int col = static_cast<int>(text->alignment) % 3;  // 0 left, 1 centre, 2 right
        int row = static_cast<int>(text->alignment) / 3;  // 0 upper, 1 middle, 2 lower
        int wrap = static_cast<int>(std::floor(quad.width));
        auto extentAt = [&](int size) {
            return pictures.measure(text->text, size, text->bold, static_cast<float>(wrap));
        };
        if (text->bestFit) {
            int smallest =
                static_cast<int>(std::lround(static_cast<float>(text->minFontSize) * quad.scaleY));
            // The lower limit is held between 1 and px, which also keeps the clamp's own bounds in
            // order, px being at least 1 here.
            px = FitFontSize(px, std::clamp(smallest, 1, px), {quad.width, quad.height}, extentAt);
        }
        // One pixel of tolerance absorbs the rounding of font size and wrap width. An overflowing
        // text is flagged but still drawn.
        if (TextExtent e = extentAt(px);
            e.splitsWord || e.size.x > quad.width + 1.0f || e.size.y > quad.height + 1.0f)
            result.overflowing = true;
        const PictureInfo* t = pictures.text(text->text, px, text->bold, wrap, col);
        if (!t) return result;
        result.kind = UiItemKind::Text;
        // Place the block in the rectangle (local units), then draw it like an image.
        float bw = static_cast<float>(t->width) / std::max(quad.scaleX, 1e-6f);
        // Back from pixels to local units, because MakeQuad applies the scale again; the lower
        // bound avoids dividing by zero.
        float bh = static_cast<float>(t->height) / std::max(quad.scaleY, 1e-6f);
        // For a rectangle at 0 with width 200 and a block 80 wide, x is 0, 60 or 120.
        float x = col == 0   ? local.x
                  : col == 1 ? local.x + (local.width - bw) * 0.5f
                             : local.xMax() - bw;
        float y = row == 0   ? local.yMax() - bh
                  : row == 1 ? local.y + (local.height - bh) * 0.5f
                             : local.y;
        Quad tq = MakeQuad(m, {x, y, bw, bh});
        if (tq.axisAligned) {
            // Whole pixels, at the picture's own size, keep the glyphs sharp.
            tq.bl.x = std::round(tq.bl.x);
            // Emit takes an upright quad from bl.x, tl.y, width and height alone, so the other
            // corners can stay as they were.
            tq.tl.y = std::round(tq.tl.y);
            tq.width = static_cast<float>(t->width);
            tq.height = static_cast<float>(t->height);
        }
        Emit(out, t, 0, 0, static_cast<float>(t->width), static_cast<float>(t->height), tq, c, H);
        return result;
    }

    const PictureInfo* tex = nullptr;
    bool preserveAspect = false;
    const RawImage* raw = nullptr;
    if (image) {
        result.kind = UiItemKind::Image;
        if (!image->sprite.empty()) tex = pictures.sprite(image->sprite);
        preserveAspect = image->preserveAspect;
    } else if ((raw = As<RawImage>(g))) {
        result.kind = UiItemKind::RawImage;
        if (!raw->texture.empty()) tex = pictures.sprite(raw->texture);
    } else {
        return result;  // a graphic no backend knows
    }
    if (!tex) {
        // Reached for an empty name as well as for a picture that could not be had: the rectangle
        // is filled with the item's colour.
        Emit(out, nullptr, 0, 0, 0, 0, quad, c, H);
        return result;
    }
    if (tex->contentW <= 0 || tex->contentH <= 0) return result;  // nothing but transparency
    const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);

    if (raw) {
        // uv counts from the bottom and texture rows from the top. With a texture 100 high, uv.y 0
        // and height 0.25 start at row 75 and take 25 rows.
        const Rect& uv = raw->uvRect;
        Emit(out, tex, std::round(uv.x * tw), std::round((1.0f - uv.y - uv.height) * th),
             std::round(uv.width * tw), std::round(uv.height * th), quad, c, H);
        return result;
    }

    // Shrinks the rectangle around its centre to the picture's shape. A 200 by 100 picture in a
    // 300 by 100 rectangle gets width 200, moved in by 50. This comes first because slicing and
    // trimming both work from `local`.
    if (preserveAspect && tex->width > 0 && tex->height > 0) {
        float aspect = tw / th;
        Rect fit = local;
        if (local.width / local.height > aspect) {
            fit.width = local.height * aspect;
            fit.x = local.x + (local.width - fit.width) * 0.5f;
        } else {
            fit.height = local.width / aspect;
            fit.y = local.y + (local.height - fit.height) * 0.5f;
        }
        local = fit;
        quad = MakeQuad(m, local);
    }

    if (tex->info && tex->info->sliced()) {
        // Nine pieces: the corners keep their size, the edges stretch one way, the middle both.
        const auto& b = tex->info->border;  // left, bottom, right, top (canvas units)
        // Texture pixels per canvas unit: a texture 96 wide for a sprite 48 wide gives 2, so a
        // border of 8 units covers 16 texture pixels.
        float unitsToTex = tw / tex->info->size.x;
        float l = b[0], bo = b[1], r = b[2], to = b[3];
        // The border in the rectangle's local units, shrunk when the rectangle is smaller.
        float sx = std::min(1.0f, local.width / std::max(l + r, 1e-6f));
        float sy = std::min(1.0f, local.height / std::max(bo + to, 1e-6f));
        // One factor for both directions keeps the corners in proportion. Borders of 20 + 20 in a
        // width of 20 give 0.5 if the height allows as much.
        float s = std::min(sx, sy);
        float lx = l * s, rx = r * s, by = bo * s, ty = to * s;
        // The source borders are not shrunk by s, so a small rectangle shows whole corners scaled
        // down rather than cut off.
        float tl = std::round(l * unitsToTex), tr = std::round(r * unitsToTex);
        float tb = std::round(bo * unitsToTex), tt = std::round(to * unitsToTex);
        float srcX[4] = {0, tl, tw - tr, tw};
        float srcY[4] = {0, tt, th - tb, th};  // texture rows top to bottom
        float dstX[4] = {local.xMin(), local.xMin() + lx, local.xMax() - rx, local.xMax()};
        // Listed from top to bottom to match srcY, although y points up here; that is why the
        // lower edge of a piece is dstY[row + 1].
        float dstY[4] = {local.yMax(), local.yMax() - ty, local.yMin() + by, local.yMin()};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                float pw = srcX[col + 1] - srcX[col], ph = srcY[row + 1] - srcY[row];
                Rect part{dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col],
                          dstY[row] - dstY[row + 1]};
                // A border of zero, or borders that use up the whole rectangle, leave pieces
                // without area.
                if (pw <= 0 || ph <= 0 || part.width <= 0 || part.height <= 0) continue;
                Emit(out, tex, srcX[col], srcY[row], pw, ph, MakeQuad(m, part), c, H,
                     row * 3 + col);
            }
        return result;
    }

    // Only the part of the picture that is not transparent.
    float fx = local.width / tw;
    float fy = local.height / th;
    // Content rows count from the top, so the bottom edge is measured down from yMax. A 100 by 100
    // picture in a 200 by 200 rectangle at 0, with contentY 10 and contentH 30, has its bottom at
    // 200 - 2 * 40 = 120 and is 60 high.
    Rect part{local.x + fx * static_cast<float>(tex->contentX),
              local.yMax() - fy * static_cast<float>(tex->contentY + tex->contentH),
              fx * static_cast<float>(tex->contentW), fy * static_cast<float>(tex->contentH)};
    Quad partQuad = MakeQuad(m, part);
    if (tex->uniform && partQuad.axisAligned) {
        // One flat colour: a filled rectangle in the tinted colour.
        std::uint32_t u = tex->uniformColor;
        // The packed colour holds alpha in the top byte, then red, green and blue. 0x80FF0000
        // under an opaque white tint gives red at an alpha of about 0.5.
        Color flat{c.r * static_cast<float>((u >> 16) & 0xFF) / 255.0f,
                   c.g * static_cast<float>((u >> 8) & 0xFF) / 255.0f,
                   c.b * static_cast<float>(u & 0xFF) / 255.0f,
                   c.a * static_cast<float>(u >> 24) / 255.0f};
        Emit(out, nullptr, 0, 0, 0, 0, partQuad, flat, H);
        return result;
    }
    Emit(out, tex, static_cast<float>(tex->contentX), static_cast<float>(tex->contentY),
         static_cast<float>(tex->contentW), static_cast<float>(tex->contentH), partQuad, c, H);
    return result;
}

}  // namespace Engine
