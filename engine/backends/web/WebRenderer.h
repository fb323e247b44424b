#pragma once
// Draws the interface tree on the page's canvas: the draw list of the scene (root canvases in
// their order, each tree depth first) becomes the quads every drawing backend draws (see
// drawing/UiQuads.h), sent to the page's painter in one call per frame with their masks' clip
// rectangles: WebGL where the graphics card draws it, the canvas's 2D context elsewhere. The
// pictures are kept as drawing/PictureCache.h says, as pictures of the page; texts are drawn by
// the browser's own text engine (which shapes Arabic and the CJK scripts itself).

#include <string>
#include <unordered_set>
#include <vector>

#include "drawing/PictureCache.h"
#include "drawing/UiQuads.h"

namespace Engine {

class Scene;
struct UIDrawItem;
class WebText;

/// Which painter draws the quads. Automatic: WebGL where the graphics card draws it, else the 2D
/// context (which the browser draws faster than WebGL drawn in software).
enum class WebPainter { Automatic, WebGL, Canvas2D };

class WebRenderer {
public:
    /// `preferred` is tried first; WebGL falls back to the 2D context when the browser has none.
    /// painter() is then WebGL or Canvas2D.
    WebRenderer(WebText& text, WebPainter preferred);
    ~WebRenderer();
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    WebPainter painter() const { return painter_; }
    /// What shows where nothing is drawn.
    Color clearColor = Color::FromRgb(0x12161F);

    /// Draws the scene's interface on a canvas of `width` x `height` device pixels.
    void Render(const Scene& scene, int width, int height);

    /// A picture for RawImage::texture (and Image::sprite) under an id of the game's choosing.
    void SetTexture(const std::string& id, const Pixmap& pixmap) {
        cache_.SetTexture(id, pixmap);
        textureIds_.insert(id);
    }
    /// Whether SetTexture has given a picture under `id`.
    bool HasTexture(const std::string& id) const { return textureIds_.count(id) != 0; }

    /// Quads sent to the painter in the last frame.
    int quads() const { return static_cast<int>(commands_.size() / kStride); }

    /// Floats per quad: picture (0: a filled rectangle), source x y w h, corners top-left,
    /// top-right, bottom-left (x y each, canvas pixels, y down), colour r g b a, clip on, clip x0
    /// y0 x1 y1.
    static constexpr int kStride = 20;

private:
    void DrawItem(const UIDrawItem& item, int width, int height);

    WebPainter painter_;
    PictureCache cache_;
    std::vector<float> commands_;
    std::vector<UiQuad> quads_;
    std::unordered_set<std::string> textureIds_;
};

}  // namespace Engine
