#include "web/WebRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "web/WebJs.h"
#include "web/WebText.h"

namespace Engine {
namespace {

/// Frames a text picture survives without being drawn (a few seconds at 60 frames per second).
constexpr long long kTextKeepFrames = 240;

/// Where a rectangle lands on screen (y up, screen pixels).
struct Quad {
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
    q.scaleX = r.width != 0 ? q.width / std::fabs(r.width) : 0.0f;
    q.scaleY = r.height != 0 ? q.height / std::fabs(r.height) : 0.0f;
    q.axisAligned = std::fabs(ex.y) < 1e-3f && std::fabs(ey.x) < 1e-3f && ex.x > 0 && ey.y > 0;
    return q;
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

struct SourceRect {
    float x = 0, y = 0, w = 0, h = 0;  // texture pixels, rows top down
};

}  // namespace

WebRenderer::WebRenderer(WebText& text, WebPainter preferred) : text_(text) {
    const int mode = preferred == WebPainter::Canvas2D ? 0 : preferred == WebPainter::WebGL ? 2 : 1;
    painter_ = lw_gfx_init(mode) == 1 ? WebPainter::WebGL : WebPainter::Canvas2D;
    Log::Info(std::string("[Renderer] Drawing with ") +
              (painter_ == WebPainter::WebGL ? "WebGL" : "the 2D canvas"));
    // Layout measures texts with the browser's fonts (canvas units: one pixel per unit).
    Text::SetMeasurer([&text](const Text& t, float wrapWidth) {
        return text.Measure(t.text, t.fontSize, t.bold, wrapWidth);
    });
    commands_.reserve(4096 * kStride);
}

WebRenderer::~WebRenderer() {
    Text::SetMeasurer({});
    ReleaseSprites();
    for (auto& [key, t] : texts_)
        if (t.handle) lw_tex_delete(t.handle);
}

void WebRenderer::ReleaseSprites() {
    for (auto& [id, t] : sprites_)
        if (t.handle) lw_tex_delete(t.handle);
    sprites_.clear();
}

WebRenderer::Texture WebRenderer::Upload(const Pixmap& pixmap) {
    Texture t;
    if (pixmap.width <= 0 || pixmap.height <= 0) return t;
    // 0xAARRGGBB words to the R, G, B, A bytes a canvas takes; and the part that is not
    // transparent (a grid line is a thin strip of a whole cell), and whether it is one colour.
    std::vector<std::uint8_t> rgba(pixmap.pixels.size() * 4);
    int x0 = pixmap.width, y0 = pixmap.height, x1 = -1, y1 = -1;
    for (int y = 0; y < pixmap.height; ++y)
        for (int x = 0; x < pixmap.width; ++x) {
            std::uint32_t p = pixmap.At(x, y);
            std::uint8_t* out = &rgba[(static_cast<size_t>(y) * pixmap.width + x) * 4];
            out[0] = static_cast<std::uint8_t>(p >> 16);
            out[1] = static_cast<std::uint8_t>(p >> 8);
            out[2] = static_cast<std::uint8_t>(p);
            out[3] = static_cast<std::uint8_t>(p >> 24);
            if (out[3] != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    if (x1 >= 0) {
        t.contentX = x0;
        t.contentY = y0;
        t.contentW = x1 - x0 + 1;
        t.contentH = y1 - y0 + 1;
        std::uint32_t first = pixmap.At(x0, y0);
        bool uniform = true;
        for (int y = y0; y <= y1 && uniform; ++y)
            for (int x = x0; x <= x1 && uniform; ++x)
                uniform = pixmap.At(x, y) == first;
        t.uniform = uniform;
        t.uniformColor = first;
    }
    t.handle = lw_tex_create(rgba.data(), pixmap.width, pixmap.height);
    t.width = pixmap.width;
    t.height = pixmap.height;
    return t;
}

void WebRenderer::PrepareArtwork(float scale) {
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    ReleaseSprites();
    artScale_ = scale;
    for (const SpriteInfo& info : Artwork::Sprites())
        SpriteTexture(info.id);
}

WebRenderer::Texture* WebRenderer::SpriteTexture(const std::string& id) {
    auto it = sprites_.find(id);
    if (it != sprites_.end()) return it->second.handle ? &it->second : nullptr;
    const SpriteInfo* info = Artwork::Find(id);
    Texture t;
    if (info) {
        t = Upload(Artwork::Draw(id, artScale_ > 0 ? artScale_ : 1.0f));
        t.info = info;
    } else if (std::find(warnedSprites_.begin(), warnedSprites_.end(), id) ==
               warnedSprites_.end()) {
        warnedSprites_.push_back(id);
        Log::Warning("[Renderer] No artwork named '" + id + "'; it is drawn as a plain rectangle");
    }
    auto& slot = sprites_[id] = t;
    return slot.handle ? &slot : nullptr;
}

WebRenderer::CachedText* WebRenderer::TextTexture(const std::string& text, int px, bool bold,
                                                  int wrap, int align) {
    std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(wrap) + "a" +
                      std::to_string(align) + text_.language() + "|" + text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        CachedText entry;
        entry.handle = text_.Render(text, px, bold, wrap, align, entry.width, entry.height);
        it = texts_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.handle ? &it->second : nullptr;
}

void WebRenderer::DrawItem(const UIDrawItem& item, int outW, int outH) {
    Graphic* g = item.graphic;
    Color c = item.color;
    if (c.a <= 0.0f) return;
    if (auto* mask = g->GetComponent<Mask>(); mask && mask->enabled() && !mask->showMaskGraphic)
        return;
    RectTransform& rt = g->rectTransform();
    Rect local = rt.rect();
    if (local.width == 0 || local.height == 0) return;
    Affine2 m = rt.LocalToWorld();
    Quad quad = MakeQuad(m, local);
    Rect screen{0, 0, static_cast<float>(outW), static_cast<float>(outH)};
    Rect bounds = Bounds(quad);
    if (!Overlaps(bounds, screen) || (item.clipped && !Overlaps(bounds, item.clipRect))) return;

    const float H = static_cast<float>(outH);
    // One quad of the painter: texture `handle` (0: a filled rectangle) and its source part.
    auto emit = [&](int handle, const SourceRect& src, const Quad& q, Color tint) {
        float p0x, p0y, p1x, p1y, p2x, p2y;
        if (q.axisAligned) {
            // Both edges on whole pixels: neighbouring cells meet without a seam or an overlap.
            float x0 = std::round(q.bl.x), x1 = std::round(q.bl.x + q.width);
            float y0 = std::round(H - q.tl.y), y1 = std::round(H - q.tl.y + q.height);
            if (x1 <= x0 || y1 <= y0) return;
            p0x = x0, p0y = y0, p1x = x1, p1y = y0, p2x = x0, p2y = y1;
        } else {
            Vector2 tr = q.tl + (q.br - q.bl);
            p0x = q.tl.x, p0y = H - q.tl.y, p1x = tr.x, p1y = H - tr.y, p2x = q.bl.x,
            p2y = H - q.bl.y;
        }
        float clip[5] = {0, 0, 0, 0, 0};
        if (item.clipped) {
            const Rect& r = item.clipRect;
            clip[0] = 1;
            clip[1] = std::floor(r.xMin());
            clip[2] = H - std::ceil(r.yMax());
            clip[3] = std::ceil(r.xMax());
            clip[4] = H - std::floor(r.yMin());
        }
        const float cmd[kStride] = {static_cast<float>(handle),
                                    src.x,
                                    src.y,
                                    src.w,
                                    src.h,
                                    p0x,
                                    p0y,
                                    p1x,
                                    p1y,
                                    p2x,
                                    p2y,
                                    std::clamp(tint.r, 0.0f, 1.0f),
                                    std::clamp(tint.g, 0.0f, 1.0f),
                                    std::clamp(tint.b, 0.0f, 1.0f),
                                    std::clamp(tint.a, 0.0f, 1.0f),
                                    clip[0],
                                    clip[1],
                                    clip[2],
                                    clip[3],
                                    clip[4]};
        commands_.insert(commands_.end(), cmd, cmd + kStride);
    };

    if (auto* text = dynamic_cast<Text*>(g)) {
        if (text->text.empty()) return;
        int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * quad.scaleY));
        if (px < 1) return;
        int col = static_cast<int>(text->alignment) % 3;  // 0 left, 1 centre, 2 right
        int row = static_cast<int>(text->alignment) / 3;  // 0 upper, 1 middle, 2 lower
        int wrap = static_cast<int>(std::floor(quad.width));
        CachedText* t = TextTexture(text->text, px, text->bold, wrap, col);
        if (!t) return;
        // Place the block in the rectangle (local units), then draw it like an image.
        float bw = static_cast<float>(t->width) / std::max(quad.scaleX, 1e-6f);
        float bh = static_cast<float>(t->height) / std::max(quad.scaleY, 1e-6f);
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
            tq.tl.y = std::round(tq.tl.y);
            tq.width = static_cast<float>(t->width);
            tq.height = static_cast<float>(t->height);
        }
        emit(t->handle,
             {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)}, tq, c);
        return;
    }

    Texture* tex = nullptr;
    bool preserveAspect = false;
    const RawImage* raw = nullptr;
    if (auto* image = dynamic_cast<Image*>(g)) {
        if (!image->sprite.empty()) tex = SpriteTexture(image->sprite);
        preserveAspect = image->preserveAspect;
    } else if ((raw = dynamic_cast<RawImage*>(g))) {
        if (!raw->texture.empty()) tex = SpriteTexture(raw->texture);
    } else {
        return;  // a graphic this renderer does not know
    }
    if (!tex) {
        // No picture: a plain rectangle in the colour.
        emit(0, {}, quad, c);
        return;
    }
    if (tex->contentW <= 0 || tex->contentH <= 0) return;  // nothing but transparency

    if (raw) {
        const Rect& uv = raw->uvRect;
        const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
        emit(tex->handle,
             {uv.x * tw, (1.0f - uv.y - uv.height) * th, uv.width * tw, uv.height * th}, quad, c);
        return;
    }

    if (preserveAspect && tex->width > 0 && tex->height > 0) {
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
        quad = MakeQuad(m, local);
    }

    if (tex->info && tex->info->sliced()) {
        // Nine pieces: the corners keep their size, the edges stretch one way, the middle both.
        const auto& b = tex->info->border;  // left, bottom, right, top (canvas units)
        float unitsToTex = static_cast<float>(tex->width) / tex->info->size.x;
        float l = b[0], bo = b[1], r = b[2], to = b[3];
        float sx = std::min(1.0f, local.width / std::max(l + r, 1e-6f));
        float sy = std::min(1.0f, local.height / std::max(bo + to, 1e-6f));
        float s = std::min(sx, sy);
        float lx = l * s, rx = r * s, by = bo * s, ty = to * s;
        float tl = std::round(l * unitsToTex), tr = std::round(r * unitsToTex);
        float tb = std::round(bo * unitsToTex), tt = std::round(to * unitsToTex);
        const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
        float srcX[4] = {0, tl, tw - tr, tw};
        float srcY[4] = {0, tt, th - tb, th};  // texture rows top to bottom
        float dstX[4] = {local.xMin(), local.xMin() + lx, local.xMax() - rx, local.xMax()};
        float dstY[4] = {local.yMax(), local.yMax() - ty, local.yMin() + by, local.yMin()};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                SourceRect piece{srcX[col], srcY[row], srcX[col + 1] - srcX[col],
                                 srcY[row + 1] - srcY[row]};
                Rect part{dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col],
                          dstY[row] - dstY[row + 1]};
                if (piece.w <= 0 || piece.h <= 0 || part.width <= 0 || part.height <= 0) continue;
                emit(tex->handle, piece, MakeQuad(m, part), c);
            }
        return;
    }

    // Only the part of the picture that is not transparent.
    float fx = local.width / static_cast<float>(tex->width);
    float fy = local.height / static_cast<float>(tex->height);
    Rect part{local.x + fx * static_cast<float>(tex->contentX),
              local.yMax() - fy * static_cast<float>(tex->contentY + tex->contentH),
              fx * static_cast<float>(tex->contentW), fy * static_cast<float>(tex->contentH)};
    Quad partQuad = MakeQuad(m, part);
    if (tex->uniform && partQuad.axisAligned) {
        // One flat colour: a filled rectangle in the tinted colour.
        std::uint32_t u = tex->uniformColor;
        Color flat{c.r * static_cast<float>((u >> 16) & 0xFF) / 255.0f,
                   c.g * static_cast<float>((u >> 8) & 0xFF) / 255.0f,
                   c.b * static_cast<float>(u & 0xFF) / 255.0f,
                   c.a * static_cast<float>(u >> 24) / 255.0f};
        emit(0, {}, partQuad, flat);
        return;
    }
    emit(tex->handle,
         {static_cast<float>(tex->contentX), static_cast<float>(tex->contentY),
          static_cast<float>(tex->contentW), static_cast<float>(tex->contentH)},
         partQuad, c);
}

void WebRenderer::Render(const Scene& scene, int width, int height) {
    ++frame_;
    outHeight_ = height;
    // Artwork follows the display's scale; a large change (a resized window) redraws it.
    float scale = 1.0f;
    auto canvases = Canvas::RootCanvasesInDrawOrder(scene);
    if (!canvases.empty()) scale = canvases.front()->scaleFactor();
    if (artScale_ <= 0.0f || scale > artScale_ * 1.25f || scale < artScale_ * 0.6f)
        PrepareArtwork(scale);

    std::vector<UIDrawItem> items;
    items.reserve(4096);
    CollectDrawItems(scene, items);
    commands_.clear();
    for (const UIDrawItem& item : items)
        DrawItem(item, width, height);
    lw_draw(commands_.data(), quads(), clearColor.r, clearColor.g, clearColor.b);

    // Texts that have not been drawn for a while give their pictures back.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.handle) lw_tex_delete(it->second.handle);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
