/*
 * Turns a scene's draw items into one flat array of floats, kStride per quad, and hands it to the
 * page in a single lw_draw call. Render collects the items, and DrawItem expands them into quads
 * and appends these with their clip rectangle. The array stays filled until the next Render, which
 * is how quads() can report the last frame. Pictures come from a cache whose callbacks, set in the
 * constructor, hold the WebText by reference, so that object must outlive the renderer.
 */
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

/// The page's picture of a pixmap: 0xAARRGGBB words to the R, G, B, A bytes a canvas takes.
PictureInfo Upload(const Pixmap& pixmap) {
    PictureInfo t;
    // An empty pixmap keeps the default PictureInfo and never reaches the page.
    if (pixmap.width <= 0 || pixmap.height <= 0) return t;
    std::vector<std::uint8_t> rgba(pixmap.pixels.size() * 4);
    for (size_t i = 0; i < pixmap.pixels.size(); ++i) {
        const std::uint32_t p = pixmap.pixels[i];
        // The shifts pick the channels out of the word, whatever the machine's byte order:
        // 0x80FF4020 becomes FF, 40, 20, 80.
        rgba[i * 4] = static_cast<std::uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    t.Analyse(pixmap);
    t.handle = static_cast<std::uintptr_t>(lw_tex_create(rgba.data(), pixmap.width, pixmap.height));
    return t;
}

WebPainter StartPainter(WebPainter preferred) {
    // Automatic becomes mode 1, which takes WebGL only on a graphics card; an explicit WebGL
    // becomes 2, which accepts software drawing too.
    const int mode = preferred == WebPainter::Canvas2D ? 0 : preferred == WebPainter::WebGL ? 2 : 1;
    return lw_gfx_init(mode) == 1 ? WebPainter::WebGL : WebPainter::Canvas2D;
}

}  // namespace

// painter_ is declared before cache_, so the page's drawing context is set up before the cache
// that creates pictures in it.
WebRenderer::WebRenderer(WebText& text, WebPainter preferred)
    : painter_(StartPainter(preferred)),
      cache_(PictureCache::Backend{
          Upload,
          [&text](const std::string& t, int px, bool bold, int wrap, int align) {
              PictureInfo picture;
              picture.handle = static_cast<std::uintptr_t>(
                  text.Render(t, px, bold, wrap, align, picture.width, picture.height));
              return picture;
          },
          [](const PictureInfo& p) { lw_tex_delete(static_cast<int>(p.handle)); },
          [&text](const std::string& t, int px, bool bold, float wrap) {
              return text.MeasureExtent(t, px, bold, wrap);
          },
          [&text] { return text.language(); }}) {
    Log::Info(std::string("[Renderer] Drawing with ") +
              (painter_ == WebPainter::WebGL ? "WebGL" : "the 2D canvas"));
    // Layout measures texts with the browser's fonts (canvas units: one pixel per unit).
    Text::SetMeasurer([&text](const Text& t, float wrapWidth) {
        return text.Measure(t.text, t.fontSize, t.bold, wrapWidth);
    });
    commands_.reserve(4096 * kStride);
}

WebRenderer::~WebRenderer() {
    // The measurer is set through a static function and refers to the WebText, so it is removed
    // here rather than left to be called after that object has gone.
    Text::SetMeasurer({});
}

void WebRenderer::DrawItem(const UIDrawItem& item, int outW, int outH) {
    quads_.clear();
    BuildQuads(item, outW, outH, cache_.pictures(), quads_);
    float clip[5] = {0, 0, 0, 0, 0};
    if (item.clipped) {
        const Rect& r = item.clipRect;
        const float H = static_cast<float>(outH);
        clip[0] = 1;
        // Clip edges are rounded outwards to whole pixels, so a partly covered edge pixel stays
        // visible. The rectangle has y up and the page has y down, so top and bottom swap: with
        // outH 720 and y from 100.4 to 300.2, clip y runs from 720 - 301 = 419 to 720 - 100 = 620.
        clip[1] = std::floor(r.xMin());
        clip[2] = H - std::ceil(r.yMax());
        clip[3] = std::ceil(r.xMax());
        clip[4] = H - std::floor(r.yMin());
    }
    for (const UiQuad& q : quads_) {
        // The order of these values is the layout described at kStride, which the page reads by
        // position. The picture handle travels as a float, which holds whole numbers exactly up to
        // 16,777,216.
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
    // Artwork follows the display's scale; a large change (a resized window) redraws it.
    auto canvases = Canvas::RootCanvasesInDrawOrder(scene);
    // Without a root canvas there is no scale to follow, so 1 stands in.
    cache_.FollowScale(canvases.empty() ? 1.0f : canvases.front()->scaleFactor());
    std::vector<UIDrawItem> items;
    items.reserve(4096);
    CollectDrawItems(scene, items);
    // Clearing keeps the capacity, so later frames reuse the memory.
    commands_.clear();
    for (const UIDrawItem& item : items)
        DrawItem(item, width, height);
    // This must come before EndFrame: the commands name pictures by handle, and EndFrame can
    // release pictures.
    lw_draw(commands_.data(), quads(), clearColor.r, clearColor.g, clearColor.b);
    // Texts that have not been drawn for a while give their pictures back.
    cache_.EndFrame();
}

}  // namespace Engine
