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
// When most of the frame moved by a whole-pixel offset (a list scrolled, a panel sliding), the
// kept pixels are moved by it first (MovedPixels.h), and only what the move does not account for
// is drawn: the strip it uncovered, and what came, went or changed. Pixels are moved in place on
// a surface the caller names, and through a second texture in a window.
//
// On SDL's software renderer, pictures drawn at another size than their own are stretched once
// and kept at that size (StretchCache): blending them costs a fraction of stretching them, and a
// clipped part is exactly the pixels of the whole, so a frame drawn in pieces is the frame drawn
// whole.
//
// Each graphic becomes the quads every drawing backend draws (drawing/UiQuads.h), each quad one
// drawing call. The pictures (artwork for the display's scale, the game's own textures, rendered
// texts) are kept as drawing/PictureCache.h says, as SDL textures: colour and position changes
// reuse them.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawing/PictureCache.h"
#include "drawing/UiQuads.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "sdl/Artwork.h"
#include "sdl/DirtyRegion.h"
#include "sdl/DrawCommand.h"
#include "sdl/MovedPixels.h"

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
    /// Pixels moved from where the last frame drew them (none when nothing was moved).
    long long movedPixels = 0;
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
    /// `surface`: the pixels a KeepsPixels target draws on, when the caller holds them (an
    /// offscreen frame), so that moved content is moved in place.
    UiRenderer(SDL_Renderer* renderer, TextEngine& text,
               FrameTarget target = FrameTarget::KeepsPixels, SDL_Surface* surface = nullptr);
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
    float artworkScale() const { return cache_.artworkScale(); }

    /// A picture for RawImage::texture (and Image::sprite) under an id of the game's choosing.
    void SetTexture(const std::string& id, const Pixmap& pixmap);

    const RenderStats& stats() const { return stats_; }
    /// Text textures held by the cache.
    int cachedTexts() const { return cache_.cachedTexts(); }
    TextEngine& text() { return text_; }

private:
    /// What a picture's handle points to.
    struct SdlPicture {
        SDL_Texture* texture = nullptr;
        /// The pixels, for stretching on the software renderer.
        SDL_Surface* source = nullptr;
    };
    static const SdlPicture& Of(const PictureInfo& picture);
    static void FreeTexture(const PictureInfo& picture);
    PictureInfo MakeTexture(const Pixmap& pixmap);
    PictureInfo DrawText(const std::string& text, int px, bool bold, int wrap, int align);

    // Working out the frame's drawing calls (UiRendererPlan.cpp).
    void Plan(const UIDrawItem& item);
    void AddCommand(const UIDrawItem& item, int part, DrawCommand& command);

    // Issuing them.
    void DrawAll();
    void DrawWithin(const PixelRect& area);
    void Issue(const DrawCommand& command, const PixelRect* area);
    void SetClip(const PixelRect* clip);
    bool BindFrame(int width, int height);
    // Moving the kept pixels (UiRendererMove.cpp).
    bool CanMovePixels() const;
    void MovePixels(const PixelMove& move);
    void PresentFrame(int width, int height);

    SDL_Renderer* renderer_;
    TextEngine& text_;
    FrameTarget target_;
    SDL_Surface* surface_;
    bool software_ = false;
    PictureCache cache_;
    /// What a plain rectangle is drawn with when it is turned.
    PictureInfo white_;
    std::unique_ptr<StretchCache> stretch_;

    // This frame and the last one.
    std::vector<UIDrawItem> items_;
    std::vector<UiQuad> quads_;
    std::vector<DrawCommand> commands_;
    std::vector<DrawCommand> previous_;
    DirtyRegion dirty_;
    CallIndex calls_;
    ChangeFinder changes_;
    MoveFinder moves_;
    /// The last frame's calls as they stand once its pixels are moved.
    std::vector<DrawCommand> moved_;
    int outW_ = 0, outH_ = 0;
    /// The target holds the frame of `previous_`, drawn at this size on this clear colour.
    bool framed_ = false;
    int framedW_ = 0, framedH_ = 0;
    Color framedClear_;
    /// A window's frame, kept between presents.
    SDL_Texture* backBuffer_ = nullptr;
    int backW_ = 0, backH_ = 0;
    /// Where a window's pixels are moved through.
    SDL_Texture* moveBuffer_ = nullptr;
    bool clipOn_ = false;
    PixelRect clip_;
    RenderStats stats_;
};

}  // namespace Engine
