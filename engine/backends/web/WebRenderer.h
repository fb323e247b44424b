#pragma once
// Draws the interface tree on the page's canvas: the draw list of the scene (root canvases in
// their order, each tree depth first) becomes the quads every drawing backend draws (see
// drawing/UiQuads.h), sent to the page's painter in one call per frame with their masks' clip
// rectangles: WebGL where the graphics card draws it, the canvas's 2D context elsewhere.
//
// Sprites come from the generated artwork, drawn for the display's scale and again when the scale
// changes much. Texts are drawn by the browser's own text engine (which shapes Arabic and the CJK
// scripts itself) into pictures cached by string, size, wrap width, alignment and language; a text
// not drawn for a few seconds is let go.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawing/UiQuads.h"
#include "engine/Math.h"
#include "sdl/Artwork.h"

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

    /// Quads sent to the painter in the last frame.
    int quads() const { return static_cast<int>(commands_.size() / kStride); }

    /// Floats per quad: texture, source x y w h, corners top-left, top-right, bottom-left (x y
    /// each, canvas pixels, y down), colour r g b a, clip on, clip x0 y0 x1 y1.
    static constexpr int kStride = 20;

private:
    /// A sprite; its handle is the page's picture.
    using Texture = PictureInfo;
    struct CachedText {
        PictureInfo picture;
        long long lastUsed = 0;
    };

    Texture Upload(const Pixmap& pixmap);
    Texture* SpriteTexture(const std::string& id);
    const PictureInfo* TextTexture(const std::string& text, int px, bool bold, int wrap, int align);
    void PrepareArtwork(float scale);
    void ReleaseSprites();
    void DrawItem(const UIDrawItem& item, int width, int height);

    WebText& text_;
    WebPainter painter_;
    float artScale_ = 0.0f;
    std::unordered_map<std::string, Texture> sprites_;
    std::unordered_map<std::string, CachedText> texts_;
    std::vector<std::string> warnedSprites_;
    std::vector<float> commands_;
    UiPictures pictures_;
    std::vector<UiQuad> quads_;
    long long frame_ = 0;
    int outHeight_ = 0;
};

}  // namespace Engine
