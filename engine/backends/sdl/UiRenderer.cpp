#include "sdl/UiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "sdl/TextEngine.h"

namespace Engine {
namespace {

/// Frames a text texture survives without being drawn (a few seconds at 60 frames per second).
constexpr long long kTextKeepFrames = 240;

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

const UiRenderer* measurerOwner = nullptr;

}  // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer, TextEngine& text)
    : renderer_(renderer), text_(text) {
    Pixmap white;
    white.width = 4;
    white.height = 4;
    white.pixels.assign(16, 0xFFFFFFFFu);
    white_ = MakeTexture(white);
    // Layout measures texts with the fonts that draw them (canvas units: one pixel per unit).
    Text::SetMeasurer([&text](const Text& t, float wrapWidth) {
        return text.Measure(t.text, t.fontSize, t.bold, wrapWidth);
    });
    measurerOwner = this;
}

UiRenderer::~UiRenderer() {
    if (measurerOwner == this) {
        Text::SetMeasurer({});
        measurerOwner = nullptr;
    }
    ReleaseTextures();
    for (auto& [id, t] : custom_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    custom_.clear();
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    texts_.clear();
    if (white_.texture) SDL_DestroyTexture(white_.texture);
}

void UiRenderer::ReleaseTextures() {
    for (auto& [id, t] : sprites_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    sprites_.clear();
}

UiRenderer::Texture UiRenderer::MakeTexture(const Pixmap& pixmap) {
    Texture t;
    if (pixmap.width <= 0 || pixmap.height <= 0) return t;
    t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  pixmap.width, pixmap.height);
    if (!t.texture) {
        Log::Error(std::string("[Renderer] Could not create a texture: ") + SDL_GetError());
        return t;
    }
    SDL_UpdateTexture(t.texture, nullptr, pixmap.pixels.data(), pixmap.width * 4);
    // Trim the transparent margin (a grid line is a thin strip of a whole cell), and notice
    // pictures of one flat colour.
    int x0 = pixmap.width, y0 = pixmap.height, x1 = -1, y1 = -1;
    for (int y = 0; y < pixmap.height; ++y)
        for (int x = 0; x < pixmap.width; ++x)
            if (pixmap.AlphaAt(x, y) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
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
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    t.width = pixmap.width;
    t.height = pixmap.height;
    return t;
}

void UiRenderer::PrepareArtwork(float scale) {
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    ReleaseTextures();
    artScale_ = scale;
    for (const SpriteInfo& info : Artwork::Sprites())
        SpriteTexture(info.id);
}

void UiRenderer::SetTexture(const std::string& id, const Pixmap& pixmap) {
    auto it = custom_.find(id);
    if (it != custom_.end() && it->second.texture) SDL_DestroyTexture(it->second.texture);
    custom_[id] = MakeTexture(pixmap);
}

UiRenderer::Texture* UiRenderer::SpriteTexture(const std::string& id) {
    auto c = custom_.find(id);
    if (c != custom_.end()) return c->second.texture ? &c->second : nullptr;
    auto it = sprites_.find(id);
    if (it != sprites_.end()) return it->second.texture ? &it->second : nullptr;
    const SpriteInfo* info = Artwork::Find(id);
    Texture t;
    if (info) {
        t = MakeTexture(Artwork::Draw(id, artScale_ > 0 ? artScale_ : 1.0f));
        t.info = info;
    } else if (std::find(warnedSprites_.begin(), warnedSprites_.end(), id) ==
               warnedSprites_.end()) {
        warnedSprites_.push_back(id);
        Log::Warning("[Renderer] No artwork named '" + id + "'; it is drawn as a plain rectangle");
    }
    auto& slot = sprites_[id] = t;
    return slot.texture ? &slot : nullptr;
}

UiRenderer::CachedText* UiRenderer::TextTexture(const std::string& text, int px, bool bold,
                                                int wrap, int align) {
    std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(wrap) + "a" +
                      std::to_string(align) + text_.language() + "|" + text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        CachedText entry;
        if (SDL_Surface* surface = text_.Render(text, px, bold, static_cast<float>(wrap), align)) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
        }
        it = texts_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void UiRenderer::SetClip(const UIDrawItem& item, int outputHeight) {
    if (!item.clipped) {
        if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
        return;
    }
    if (clipOn_ && clip_ == item.clipRect) return;
    clipOn_ = true;
    clip_ = item.clipRect;
    int x0 = static_cast<int>(std::floor(clip_.xMin()));
    int x1 = static_cast<int>(std::ceil(clip_.xMax()));
    int top = outputHeight - static_cast<int>(std::ceil(clip_.yMax()));
    int bottom = outputHeight - static_cast<int>(std::floor(clip_.yMin()));
    SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    // An empty clip rectangle would mean "no clipping" to SDL: keep one pixel off-screen instead.
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

namespace {

/// Where a rectangle lands on screen: its corners in SDL's pixel space (y down).
struct Quad {
    Vector2 bl, br, tl;  // y up, screen pixels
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

/// Draws a texture region on a quad: a plain copy when axis-aligned, else rotated (and flipped
/// when the transform mirrors).
/// The whole pixels an axis-aligned quad covers: both edges rounded, so that neighbouring cells
/// of a board meet without a seam or an overlap on every renderer.
SDL_Rect PixelRect(const Quad& q, int outH) {
    int x0 = static_cast<int>(std::lround(q.bl.x));
    int x1 = static_cast<int>(std::lround(q.bl.x + q.width));
    int y0 = static_cast<int>(std::lround(static_cast<float>(outH) - q.tl.y));
    int y1 = static_cast<int>(std::lround(static_cast<float>(outH) - q.tl.y + q.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

void CopyQuad(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* src, const Quad& q, int outH) {
    if (q.axisAligned) {
        SDL_Rect dst = PixelRect(q, outH);
        if (dst.w > 0 && dst.h > 0) SDL_RenderCopy(r, tex, src, &dst);
        return;
    }
    Vector2 ex = q.br - q.bl, ey = q.tl - q.bl;
    Vector2 centre = q.bl + (ex + ey) * 0.5f;
    double angle = -std::atan2(ex.y, ex.x) * 180.0 / 3.14159265358979;
    float det = ex.x * ey.y - ex.y * ey.x;
    SDL_RendererFlip flip = det < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    SDL_FRect dst{centre.x - q.width * 0.5f, static_cast<float>(outH) - centre.y - q.height * 0.5f,
                  q.width, q.height};
    SDL_RenderCopyExF(r, tex, src, &dst, angle, nullptr, flip);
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

}  // namespace

void UiRenderer::DrawItem(const UIDrawItem& item, int outW, int outH) {
    Graphic* g = item.graphic;
    Color c = item.color;
    if (c.a <= 0.0f) {
        ++stats_.skipped;
        return;
    }
    if (auto* mask = g->GetComponent<Mask>(); mask && mask->enabled() && !mask->showMaskGraphic) {
        ++stats_.skipped;
        return;
    }
    RectTransform& rt = g->rectTransform();
    Rect local = rt.rect();
    if (local.width == 0 || local.height == 0) {
        ++stats_.skipped;
        return;
    }
    Affine2 m = rt.LocalToWorld();
    Quad quad = MakeQuad(m, local);
    Rect bounds = Bounds(quad);
    Rect screen{0, 0, static_cast<float>(outW), static_cast<float>(outH)};
    if (!Overlaps(bounds, screen) || (item.clipped && !Overlaps(bounds, item.clipRect))) {
        ++stats_.skipped;
        return;
    }
    SetClip(item, outH);

    if (auto* text = dynamic_cast<Text*>(g)) {
        if (text->text.empty()) return;
        int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * quad.scaleY));
        if (px < 1) return;
        int col = static_cast<int>(text->alignment) % 3;  // 0 left, 1 centre, 2 right
        int row = static_cast<int>(text->alignment) / 3;  // 0 upper, 1 middle, 2 lower
        int wrap = static_cast<int>(std::floor(quad.width));
        auto extentAt = [&](int size) {
            return text_.MeasureExtent(text->text, size, text->bold, static_cast<float>(wrap));
        };
        if (text->bestFit) {
            int smallest =
                static_cast<int>(std::lround(static_cast<float>(text->minFontSize) * quad.scaleY));
            px = FitFontSize(px, std::clamp(smallest, 1, px), {quad.width, quad.height}, extentAt);
        }
        if (TextExtent e = extentAt(px);
            e.splitsWord || e.size.x > quad.width + 1.0f || e.size.y > quad.height + 1.0f)
            stats_.overflowing.push_back(g->gameObject().name());
        CachedText* t = TextTexture(text->text, px, text->bold, wrap, col);
        if (!t) return;
        ++stats_.texts;
        SDL_SetTextureColorMod(t->texture, Channel(c.r), Channel(c.g), Channel(c.b));
        SDL_SetTextureAlphaMod(t->texture, Channel(c.a));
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
            // Whole pixels keep the glyphs sharp.
            tq.bl.x = std::round(tq.bl.x);
            tq.tl.y = std::round(tq.tl.y);
            tq.width = static_cast<float>(t->width);
            tq.height = static_cast<float>(t->height);
        }
        CopyQuad(renderer_, t->texture, nullptr, tq, outH);
        return;
    }

    Texture* tex = nullptr;
    SDL_Rect srcRect{};
    const SDL_Rect* src = nullptr;
    bool preserveAspect = false;
    if (auto* image = dynamic_cast<Image*>(g)) {
        ++stats_.images;
        if (!image->sprite.empty()) tex = SpriteTexture(image->sprite);
        preserveAspect = image->preserveAspect;
    } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
        ++stats_.rawImages;
        if (!raw->texture.empty()) tex = SpriteTexture(raw->texture);
        if (tex) {
            const Rect& uv = raw->uvRect;
            srcRect = {static_cast<int>(std::lround(uv.x * static_cast<float>(tex->width))),
                       static_cast<int>(std::lround((1.0f - uv.y - uv.height) *
                                                    static_cast<float>(tex->height))),
                       static_cast<int>(std::lround(uv.width * static_cast<float>(tex->width))),
                       static_cast<int>(std::lround(uv.height * static_cast<float>(tex->height)))};
            src = &srcRect;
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
        quad = MakeQuad(m, local);
    }

    if (t.contentW <= 0 || t.contentH <= 0) return;  // nothing but transparency
    SDL_SetTextureColorMod(t.texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(t.texture, Channel(c.a));

    if (tex && tex->info && tex->info->sliced() && !src) {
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
                SDL_Rect piece{srcX[col], srcY[row], srcX[col + 1] - srcX[col],
                               srcY[row + 1] - srcY[row]};
                Rect part{dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col],
                          dstY[row] - dstY[row + 1]};
                if (piece.w <= 0 || piece.h <= 0 || part.width <= 0 || part.height <= 0) continue;
                CopyQuad(renderer_, t.texture, &piece, MakeQuad(m, part), outH);
            }
        return;
    }
    if (!src) {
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
            SDL_SetRenderDrawBlendMode(renderer_,
                                       a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(
                renderer_, Channel(c.r * static_cast<float>((u >> 16) & 0xFF) / 255.0f),
                Channel(c.g * static_cast<float>((u >> 8) & 0xFF) / 255.0f),
                Channel(c.b * static_cast<float>(u & 0xFF) / 255.0f), Channel(a));
            SDL_Rect dst = PixelRect(partQuad, outH);
            if (dst.w > 0 && dst.h > 0) SDL_RenderFillRect(renderer_, &dst);
            return;
        }
        SDL_Rect content{t.contentX, t.contentY, t.contentW, t.contentH};
        CopyQuad(renderer_, t.texture, &content, partQuad, outH);
        return;
    }
    CopyQuad(renderer_, t.texture, src, quad, outH);
}

void UiRenderer::Render(const Scene& scene) {
    auto t0 = std::chrono::steady_clock::now();
    ++frame_;
    stats_ = {};
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);

    // Artwork follows the display's scale; a large change (a resized window) redraws it.
    float scale = 1.0f;
    auto canvases = Canvas::RootCanvasesInDrawOrder(scene);
    if (!canvases.empty()) scale = canvases.front()->scaleFactor();
    if (artScale_ <= 0.0f || scale > artScale_ * 1.25f || scale < artScale_ * 0.6f)
        PrepareArtwork(scale);

    std::vector<UIDrawItem> items;
    items.reserve(4096);
    CollectDrawItems(scene, items);
    auto t1 = std::chrono::steady_clock::now();

    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(clearColor.r), Channel(clearColor.g),
                           Channel(clearColor.b), 255);
    SDL_RenderClear(renderer_);
    for (const UIDrawItem& item : items)
        DrawItem(item, outW, outH);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    auto t2 = std::chrono::steady_clock::now();

    // Texts that have not been drawn for a while give their textures back.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    stats_.collectSeconds = Seconds(t0, t1);
    stats_.drawSeconds = Seconds(t1, t2);
}

}  // namespace Engine
