// The interface tree as drawing calls: where each graphic lands in whole pixels, with which
// texture, tint and clip. Nothing is drawn here; UiRenderer compares the calls with the last
// frame's and issues those that reach into what changed.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "sdl/StretchCache.h"
#include "sdl/TextEngine.h"
#include "sdl/UiRenderer.h"

namespace Engine {
namespace {

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

/// Where a rectangle lands on screen: its corners in screen pixels (y up).
struct Quad {
    Vector2 bl, br, tl;
    bool axisAligned = false;
    float width = 0, height = 0;   // pixels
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
    q.scaleX = r.width != 0 ? q.width / std::fabs(r.width) : 0.0f;
    q.scaleY = r.height != 0 ? q.height / std::fabs(r.height) : 0.0f;
    q.axisAligned = std::fabs(ex.y) < 1e-3f && std::fabs(ey.x) < 1e-3f && ex.x > 0 && ey.y > 0;
    return q;
}

/// The whole pixels an axis-aligned quad covers (y down): both edges rounded, so that
/// neighbouring cells of a board meet without a seam or an overlap on every renderer.
PixelRect ToPixels(const Quad& q, int outH) {
    int x0 = static_cast<int>(std::lround(q.bl.x));
    int x1 = static_cast<int>(std::lround(q.bl.x + q.width));
    int y0 = static_cast<int>(std::lround(static_cast<float>(outH) - q.tl.y));
    int y1 = static_cast<int>(std::lround(static_cast<float>(outH) - q.tl.y + q.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

/// A turned or mirrored quad as SDL draws it: a rectangle about its centre, an angle clockwise
/// on screen, and a flip when the transform mirrors.
DrawCommand::Turned ToTurned(const Quad& q, int outH) {
    Vector2 ex = q.br - q.bl, ey = q.tl - q.bl;
    Vector2 centre = q.bl + (ex + ey) * 0.5f;
    DrawCommand::Turned t;
    t.degrees = -std::atan2(ex.y, ex.x) * 180.0 / 3.14159265358979;
    t.flipVertical = ex.x * ey.y - ex.y * ey.x < 0;
    t.x = centre.x - q.width * 0.5f;
    t.y = static_cast<float>(outH) - centre.y - q.height * 0.5f;
    t.w = q.width;
    t.h = q.height;
    return t;
}

Rect Bounds(const Quad& q) {
    Vector2 tr = q.br + (q.tl - q.bl);
    float x0 = std::min({q.bl.x, q.br.x, q.tl.x, tr.x}),
          x1 = std::max({q.bl.x, q.br.x, q.tl.x, tr.x});
    float y0 = std::min({q.bl.y, q.br.y, q.tl.y, tr.y}),
          y1 = std::max({q.bl.y, q.br.y, q.tl.y, tr.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

/// A clip rectangle (screen pixels, y up) as whole pixels of the frame: every pixel it touches.
PixelRect ClipPixels(const Rect& clip, int outH) {
    int x0 = static_cast<int>(std::floor(clip.xMin()));
    int x1 = static_cast<int>(std::ceil(clip.xMax()));
    int top = outH - static_cast<int>(std::ceil(clip.yMax()));
    int bottom = outH - static_cast<int>(std::floor(clip.yMin()));
    return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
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

void Tint(DrawCommand& command, Color c) {
    command.look.r = Channel(c.r);
    command.look.g = Channel(c.g);
    command.look.b = Channel(c.b);
    command.look.a = Channel(c.a);
}

}  // namespace

void UiRenderer::AddCommand(const UIDrawItem& item, int part, DrawCommand& command) {
    DrawCommand::Look& look = command.look;
    PixelRect frame{0, 0, outW_, outH_};
    PixelRect reach;
    if (look.op == DrawCommand::Op::CopyTurned) {
        // SDL turns the picture into a surface of its own and places it by its rounded centre:
        // a pixel or two of slack all round.
        const DrawCommand::Turned& t = look.turned;
        Vector2 c{t.x + t.w * 0.5f, t.y + t.h * 0.5f};
        double rad = t.degrees * 3.14159265358979 / 180.0;
        float cs = static_cast<float>(std::fabs(std::cos(rad)));
        float sn = static_cast<float>(std::fabs(std::sin(rad)));
        float hw = (t.w * cs + t.h * sn) * 0.5f + 2.0f, hh = (t.w * sn + t.h * cs) * 0.5f + 2.0f;
        int x0 = static_cast<int>(std::floor(c.x - hw)),
            y0 = static_cast<int>(std::floor(c.y - hh));
        int x1 = static_cast<int>(std::ceil(c.x + hw)), y1 = static_cast<int>(std::ceil(c.y + hh));
        reach = {x0, y0, x1 - x0, y1 - y0};
    } else {
        reach = look.dst;
    }
    reach = reach.Intersect(frame);
    if (item.clipped) {
        look.clipped = true;
        look.clip = ClipPixels(item.clipRect, outH_).Intersect(frame);
        reach = reach.Intersect(look.clip);
    }
    if (reach.empty()) return;
    command.bounds = reach;
    command.owner = item.graphic;
    command.part = part;
    commands_.push_back(command);
}

void UiRenderer::AddCopy(const UIDrawItem& item, int part, SDL_Texture* texture,
                         std::uint64_t serial, SDL_Surface* source, PixelRect src, const Affine2& m,
                         const Rect& local) {
    if (src.empty()) return;
    Quad q = MakeQuad(m, local);
    DrawCommand command;
    command.texture = texture;
    command.source = source;
    command.look.texture = serial;
    command.look.src = src;
    command.look.blend = true;
    Tint(command, item.color);
    if (q.axisAligned) {
        command.look.op = DrawCommand::Op::Copy;
        command.look.dst = ToPixels(q, outH_);
        if (command.look.dst.empty()) return;
    } else {
        command.look.op = DrawCommand::Op::CopyTurned;
        command.look.turned = ToTurned(q, outH_);
    }
    AddCommand(item, part, command);
}

void UiRenderer::PlanText(const UIDrawItem& item, const Affine2& m, const Rect& local, float scaleX,
                          float scaleY, float width, float height) {
    auto* text = static_cast<Text*>(item.graphic);
    if (text->text.empty()) return;
    int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * scaleY));
    if (px < 1) return;
    int col = static_cast<int>(text->alignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(text->alignment) / 3;  // 0 upper, 1 middle, 2 lower
    int wrap = static_cast<int>(std::floor(width));
    auto extentAt = [&](int size) {
        return text_.MeasureExtent(text->text, size, text->bold, static_cast<float>(wrap));
    };
    if (text->bestFit) {
        int smallest =
            static_cast<int>(std::lround(static_cast<float>(text->minFontSize) * scaleY));
        px = FitFontSize(px, std::clamp(smallest, 1, px), {width, height}, extentAt);
    }
    if (TextExtent e = extentAt(px);
        e.splitsWord || e.size.x > width + 1.0f || e.size.y > height + 1.0f)
        stats_.overflowing.push_back(text->gameObject().name());
    CachedText* t = TextTexture(text->text, px, text->bold, wrap, col);
    if (!t) return;
    ++stats_.texts;
    // Place the block in the rectangle (local units), then draw it like an image.
    float bw = static_cast<float>(t->width) / std::max(scaleX, 1e-6f);
    float bh = static_cast<float>(t->height) / std::max(scaleY, 1e-6f);
    float x = col == 0   ? local.x
              : col == 1 ? local.x + (local.width - bw) * 0.5f
                         : local.xMax() - bw;
    float y = row == 0   ? local.yMax() - bh
              : row == 1 ? local.y + (local.height - bh) * 0.5f
                         : local.y;
    Quad tq = MakeQuad(m, {x, y, bw, bh});
    DrawCommand command;
    command.texture = t->texture;
    command.look.texture = t->serial;
    command.look.src = {0, 0, t->width, t->height};
    command.look.blend = true;
    Tint(command, item.color);
    if (tq.axisAligned) {
        // Whole pixels keep the glyphs sharp.
        tq.bl.x = std::round(tq.bl.x);
        tq.tl.y = std::round(tq.tl.y);
        tq.width = static_cast<float>(t->width);
        tq.height = static_cast<float>(t->height);
        command.look.op = DrawCommand::Op::Copy;
        command.look.dst = ToPixels(tq, outH_);
    } else {
        command.look.op = DrawCommand::Op::CopyTurned;
        command.look.turned = ToTurned(tq, outH_);
    }
    AddCommand(item, 0, command);
}

void UiRenderer::Plan(const UIDrawItem& item) {
    Graphic* g = item.graphic;
    Color c = item.color;
    if (c.a <= 0.0f) {
        ++stats_.skipped;
        return;
    }
    if (HiddenByItsMask(*g)) {
        ++stats_.skipped;
        return;
    }
    Rect local = item.rect;
    if (local.width == 0 || local.height == 0) {
        ++stats_.skipped;
        return;
    }
    const Affine2& m = item.localToWorld;
    Quad quad = MakeQuad(m, local);
    Rect bounds = Bounds(quad);
    Rect screen{0, 0, static_cast<float>(outW_), static_cast<float>(outH_)};
    if (!Overlaps(bounds, screen) || (item.clipped && !Overlaps(bounds, item.clipRect))) {
        ++stats_.skipped;
        return;
    }

    Image* image = As<Image>(g);
    if (!image && As<Text>(g)) {
        PlanText(item, m, local, quad.scaleX, quad.scaleY, quad.width, quad.height);
        return;
    }

    Texture* tex = nullptr;
    PixelRect uvSrc;
    bool hasUv = false;
    bool preserveAspect = false;
    if (image) {
        ++stats_.images;
        if (!image->sprite.empty()) tex = SpriteTexture(image->sprite);
        preserveAspect = image->preserveAspect;
    } else if (auto* raw = As<RawImage>(g)) {
        ++stats_.rawImages;
        if (!raw->texture.empty()) tex = SpriteTexture(raw->texture);
        if (tex) {
            const Rect& uv = raw->uvRect;
            uvSrc = {static_cast<int>(std::lround(uv.x * static_cast<float>(tex->width))),
                     static_cast<int>(
                         std::lround((1.0f - uv.y - uv.height) * static_cast<float>(tex->height))),
                     static_cast<int>(std::lround(uv.width * static_cast<float>(tex->width))),
                     static_cast<int>(std::lround(uv.height * static_cast<float>(tex->height)))};
            hasUv = true;
        }
    } else {
        return;  // a graphic this renderer does not know
    }
    Texture& t = tex ? *tex : white_;

    if (preserveAspect && tex && tex->width > 0 && tex->height > 0) {
        float aspect = static_cast<float>(tex->width) / static_cast<float>(tex->height);
        Rect fit = local;
        if (local.width / local.height > aspect) {
            fit.width = local.height * aspect;
            fit.x = local.x + (local.width - fit.width) * 0.5f;
        } else {
            fit.height = local.width / aspect;
            fit.y = local.y + (local.height - fit.height) * 0.5f;
        }
        local = fit;
    }

    if (t.contentW <= 0 || t.contentH <= 0) return;  // nothing but transparency

    if (tex && tex->info && tex->info->sliced() && !hasUv) {
        // Nine pieces: the corners keep their size, the edges stretch one way, the middle both.
        const auto& b = tex->info->border;  // left, bottom, right, top (canvas units)
        float unitsToTex = static_cast<float>(tex->width) / tex->info->size.x;
        float l = b[0], bo = b[1], r = b[2], to = b[3];
        // The border in the rectangle's local units, shrunk when the rectangle is smaller.
        float sx = std::min(1.0f, local.width / std::max(l + r, 1e-6f));
        float sy = std::min(1.0f, local.height / std::max(bo + to, 1e-6f));
        float s = std::min(sx, sy);
        float lx = l * s, rx = r * s, by = bo * s, ty = to * s;
        int tl = static_cast<int>(std::lround(l * unitsToTex));
        int tr = static_cast<int>(std::lround(r * unitsToTex));
        int tb = static_cast<int>(std::lround(bo * unitsToTex));
        int tt = static_cast<int>(std::lround(to * unitsToTex));
        int srcX[4] = {0, tl, tex->width - tr, tex->width};
        int srcY[4] = {0, tt, tex->height - tb, tex->height};  // texture rows top to bottom
        float dstX[4] = {local.xMin(), local.xMin() + lx, local.xMax() - rx, local.xMax()};
        float dstY[4] = {local.yMax(), local.yMax() - ty, local.yMin() + by, local.yMin()};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                PixelRect piece{srcX[col], srcY[row], srcX[col + 1] - srcX[col],
                                srcY[row + 1] - srcY[row]};
                Rect part{dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col],
                          dstY[row] - dstY[row + 1]};
                if (piece.empty() || part.width <= 0 || part.height <= 0) continue;
                AddCopy(item, row * 3 + col, t.texture, t.serial, t.source, piece, m, part);
            }
        return;
    }
    if (hasUv) {
        AddCopy(item, 0, t.texture, t.serial, t.source, uvSrc, m, local);
        return;
    }
    // Only the part of the picture that is not transparent.
    float fx = local.width / static_cast<float>(t.width);
    float fy = local.height / static_cast<float>(t.height);
    Rect part{local.x + fx * static_cast<float>(t.contentX),
              local.yMax() - fy * static_cast<float>(t.contentY + t.contentH),
              fx * static_cast<float>(t.contentW), fy * static_cast<float>(t.contentH)};
    Quad partQuad = MakeQuad(m, part);
    if (t.uniform && partQuad.axisAligned) {
        // One flat colour: a filled rectangle in the tinted colour.
        std::uint32_t u = t.uniformColor;
        float a = c.a * static_cast<float>(u >> 24) / 255.0f;
        DrawCommand command;
        command.look.op = DrawCommand::Op::Fill;
        command.look.blend = a < 1.0f;
        command.look.r = Channel(c.r * static_cast<float>((u >> 16) & 0xFF) / 255.0f);
        command.look.g = Channel(c.g * static_cast<float>((u >> 8) & 0xFF) / 255.0f);
        command.look.b = Channel(c.b * static_cast<float>(u & 0xFF) / 255.0f);
        command.look.a = Channel(a);
        command.look.dst = ToPixels(partQuad, outH_);
        if (!command.look.dst.empty()) AddCommand(item, 0, command);
        return;
    }
    AddCopy(item, 0, t.texture, t.serial, t.source,
            {t.contentX, t.contentY, t.contentW, t.contentH}, m, part);
}

}  // namespace Engine
