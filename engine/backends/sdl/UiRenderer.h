#pragma once
// Draws the interface tree through an SDL_Renderer, the same way for the window and for headless
// screenshots (SDL's software renderer on an offscreen surface): the root canvases in their order,
// each tree depth first; images as textured, tinted quads (sprite, colour, the canvas groups'
// alpha, scale, rotation and pivot, rounded panels drawn sliced so their corners keep their size),
// raw images, and texts; everything under a mask clipped to it.
//
// Only what changed is drawn. Each frame the tree becomes a list of drawing calls, which is
// compared with the last frame's (DirtyRegion); the frame's pixels are kept, and only the
// rectangles where the calls differ are cleared and drawn again, with every call that reaches
// into them, clipped to them. A frame at rest draws nothing. The whole frame is drawn when most of
// it changed, when the display's size or the clear colour changed, and when the target lost its
// pixels. A window's target loses them every time it is presented, so the frame is drawn into a
// texture of the renderer's own, which is copied to the window.
//
// On SDL's software renderer, pictures drawn at another size than their own are stretched once
// and kept at that size (StretchCache): blending them costs a fraction of stretching them, and a
// clipped part is exactly the pixels of the whole, so a frame drawn in pieces is the frame drawn
// whole.
//
// Artwork is generated for the display's scale (the root canvas's pixels per canvas unit) and
// again when the scale changes much (a resized window). Rendered texts are cached as textures
// keyed by their string, size, wrap width and alignment: colour and position changes reuse them,
// and a text that stops being drawn is let go after a few seconds.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "sdl/Artwork.h"
#include "sdl/DirtyRegion.h"
#include "sdl/DrawCommand.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine {

class Scene;
class StretchCache;
class TextEngine;

struct RenderStats {
    int images = 0;
    int rawImages = 0;
    int texts = 0;
    /// Graphics left out: fully transparent, outside the frame or outside their mask.
    int skipped = 0;
    /// Texts drawn larger than their rectangle, or with a word split between letters, by the
    /// names of their objects.
    std::vector<std::string> overflowing;
    /// The frame was drawn whole, not only where it changed.
    bool full = false;
    /// Rectangles drawn again and the pixels in them (the whole frame when drawn whole; none
    /// when nothing changed).
    int redrawnRects = 0;
    long long redrawnPixels = 0;
    /// Drawing calls of the frame, and how many of them were issued.
    int commands = 0;
    int commandsDrawn = 0;
    /// Seconds spent collecting the draw list (the UI pass) and working out and issuing the
    /// drawing.
    double collectSeconds = 0;
    double drawSeconds = 0;
};

/// Whether the renderer's target keeps what was drawn on it from one frame to the next.
enum class FrameTarget {
    /// An offscreen surface: the frame stays until drawn over.
    KeepsPixels,
    /// A window: presenting leaves the target undefined.
    LosesPixels,
};

class UiRenderer {
public:
    UiRenderer(SDL_Renderer* renderer, TextEngine& text,
               FrameTarget target = FrameTarget::KeepsPixels);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// What shows where nothing is drawn.
    Color clearColor = Color::FromRgb(0x12161F);
    /// Draws only where the frame changed (on), or the whole frame every time (off).
    bool incremental = true;

    /// Draws the scene's interface: the whole frame the first time, then where it changed.
    void Render(const Scene& scene);
    /// The target lost its pixels (a lost device): the next frame is drawn whole.
    void Invalidate() { framed_ = false; }

    /// Generates every sprite now for `scale` display pixels per canvas unit (the start-up step).
    void PrepareArtwork(float scale);
    float artworkScale() const { return artScale_; }

    /// A picture for RawImage::texture (and Image::sprite) under an id of the game's choosing.
    void SetTexture(const std::string& id, const Pixmap& pixmap);

    const RenderStats& stats() const { return stats_; }
    /// Text textures held by the cache.
    int cachedTexts() const { return static_cast<int>(texts_.size()); }
    TextEngine& text() { return text_; }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        /// Never given to another picture, so the drawing calls of two frames can be compared.
        std::uint64_t serial = 0;
        /// The pixels, for stretching on the software renderer.
        SDL_Surface* source = nullptr;
        int width = 0;
        int height = 0;
        const SpriteInfo* info = nullptr;
        /// The part of the picture that is not transparent (texture pixels, rows top down).
        int contentX = 0, contentY = 0, contentW = 0, contentH = 0;
        /// Every pixel of the content is this one colour (0xAARRGGBB): drawn as a filled
        /// rectangle, which costs far less than blending a texture on the software renderer.
        bool uniform = false;
        std::uint32_t uniformColor = 0;
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        std::uint64_t serial = 0;
        int width = 0;
        int height = 0;
        long long lastUsed = 0;
    };

    Texture* SpriteTexture(const std::string& id);
    Texture MakeTexture(const Pixmap& pixmap);
    void FreeTexture(Texture& texture);
    CachedText* TextTexture(const std::string& text, int px, bool bold, int wrap, int align);
    void ReleaseTextures();

    // Working out the frame's drawing calls (UiRendererPlan.cpp).
    void Plan(const UIDrawItem& item);
    void PlanText(const UIDrawItem& item, const Affine2& m, const Rect& local, float scaleX,
                  float scaleY, float width, float height);
    void AddCopy(const UIDrawItem& item, int part, SDL_Texture* texture, std::uint64_t serial,
                 SDL_Surface* source, PixelRect src, const Affine2& m, const Rect& local);
    void AddCommand(const UIDrawItem& item, int part, DrawCommand& command);

    // Issuing them.
    void DrawAll();
    void DrawWithin(const PixelRect& area);
    void Issue(const DrawCommand& command, const PixelRect* area);
    void SetClip(const PixelRect* clip);
    bool BindFrame(int width, int height);
    void PresentFrame(int width, int height);

    SDL_Renderer* renderer_;
    TextEngine& text_;
    FrameTarget target_;
    bool software_ = false;
    float artScale_ = 0.0f;
    std::unordered_map<std::string, Texture> sprites_;
    std::unordered_map<std::string, Texture> custom_;
    std::unordered_map<std::string, CachedText> texts_;
    std::vector<std::string> warnedSprites_;
    Texture white_;
    std::uint64_t nextSerial_ = 1;
    std::unique_ptr<StretchCache> stretch_;
    long long frame_ = 0;

    // This frame and the last one.
    std::vector<UIDrawItem> items_;
    std::vector<DrawCommand> commands_;
    std::vector<DrawCommand> previous_;
    DirtyRegion dirty_;
    ChangeFinder changes_;
    int outW_ = 0, outH_ = 0;
    /// The target holds the frame of `previous_`, drawn at this size on this clear colour.
    bool framed_ = false;
    int framedW_ = 0, framedH_ = 0;
    Color framedClear_;
    /// A window's frame, kept between presents.
    SDL_Texture* backBuffer_ = nullptr;
    int backW_ = 0, backH_ = 0;
    bool clipOn_ = false;
    PixelRect clip_;
    RenderStats stats_;
};

}  // namespace Engine
