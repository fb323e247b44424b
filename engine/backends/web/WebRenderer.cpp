#include "web/WebRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "web/WebJs.h"
#include "web/WebText.h"

namespace Engine {
namespace {

/// Frames a text picture survives without being drawn (a few seconds at 60 frames per second).
constexpr long long kTextKeepFrames = 240;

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
    pictures_.sprite = [this](const std::string& id) -> const PictureInfo* {
        return SpriteTexture(id);
    };
    pictures_.text = [this](const std::string& t, int px, bool bold, int wrap, int align) {
        return TextTexture(t, px, bold, wrap, align);
    };
    pictures_.measure = [this](const std::string& t, int px, bool bold, float wrap) {
        return text_.MeasureExtent(t, px, bold, wrap);
    };
}

WebRenderer::~WebRenderer() {
    Text::SetMeasurer({});
    ReleaseSprites();
    for (auto& [key, t] : texts_)
        if (t.picture.handle) lw_tex_delete(static_cast<int>(t.picture.handle));
}

void WebRenderer::ReleaseSprites() {
    for (auto& [id, t] : sprites_)
        if (t.handle) lw_tex_delete(static_cast<int>(t.handle));
    sprites_.clear();
}

WebRenderer::Texture WebRenderer::Upload(const Pixmap& pixmap) {
    Texture t;
    if (pixmap.width <= 0 || pixmap.height <= 0) return t;
    // 0xAARRGGBB words to the R, G, B, A bytes a canvas takes.
    std::vector<std::uint8_t> rgba(pixmap.pixels.size() * 4);
    for (size_t i = 0; i < pixmap.pixels.size(); ++i) {
        const std::uint32_t p = pixmap.pixels[i];
        rgba[i * 4] = static_cast<std::uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    t.Analyse(pixmap);
    t.handle = static_cast<std::uintptr_t>(lw_tex_create(rgba.data(), pixmap.width, pixmap.height));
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

const PictureInfo* WebRenderer::TextTexture(const std::string& text, int px, bool bold, int wrap,
                                            int align) {
    std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(wrap) + "a" +
                      std::to_string(align) + text_.language() + "|" + text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        CachedText entry;
        entry.picture.handle = static_cast<std::uintptr_t>(
            text_.Render(text, px, bold, wrap, align, entry.picture.width, entry.picture.height));
        it = texts_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.picture.handle ? &it->second.picture : nullptr;
}

void WebRenderer::DrawItem(const UIDrawItem& item, int outW, int outH) {
    quads_.clear();
    BuildQuads(item, outW, outH, pictures_, quads_);
    float clip[5] = {0, 0, 0, 0, 0};
    if (item.clipped) {
        const Rect& r = item.clipRect;
        const float H = static_cast<float>(outH);
        clip[0] = 1;
        clip[1] = std::floor(r.xMin());
        clip[2] = H - std::ceil(r.yMax());
        clip[3] = std::ceil(r.xMax());
        clip[4] = H - std::floor(r.yMin());
    }
    for (const UiQuad& q : quads_) {
        const float cmd[kStride] = {q.picture ? static_cast<float>(q.picture->handle) : 0.0f,
                                    q.sx,
                                    q.sy,
                                    q.sw,
                                    q.sh,
                                    q.p0.x,
                                    q.p0.y,
                                    q.p1.x,
                                    q.p1.y,
                                    q.p2.x,
                                    q.p2.y,
                                    std::clamp(q.color.r, 0.0f, 1.0f),
                                    std::clamp(q.color.g, 0.0f, 1.0f),
                                    std::clamp(q.color.b, 0.0f, 1.0f),
                                    std::clamp(q.color.a, 0.0f, 1.0f),
                                    clip[0],
                                    clip[1],
                                    clip[2],
                                    clip[3],
                                    clip[4]};
        commands_.insert(commands_.end(), cmd, cmd + kStride);
    }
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
            if (it->second.picture.handle)
                lw_tex_delete(static_cast<int>(it->second.picture.handle));
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
