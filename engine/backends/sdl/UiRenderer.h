#pragma once
// Draws the interface tree through an SDL_Renderer, the same way for the window and for headless
// screenshots (SDL's software renderer on an offscreen surface): the root canvases in their order,
// each tree depth first; images as textured, tinted quads (sprite, colour, the canvas groups'
// alpha, scale, rotation and pivot, rounded panels drawn sliced so their corners keep their size),
// raw images, and texts; everything under a mask clipped to it.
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
#include "sdl/Artwork.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class Scene;
class TextEngine;
struct UIDrawItem;

struct RenderStats {
    int images = 0;
    int rawImages = 0;
    int texts = 0;
    /// Graphics left out: fully transparent, outside the frame or outside their mask.
    int skipped = 0;
    /// Texts drawn larger than their rectangle, or with a word split between letters, by the
    /// names of their objects.
    std::vector<std::string> overflowing;
    /// Seconds spent collecting the draw list (the UI pass) and issuing the drawing.
    double collectSeconds = 0;
    double drawSeconds = 0;
};

class UiRenderer {
public:
    UiRenderer(SDL_Renderer* renderer, TextEngine& text);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// What shows where nothing is drawn.
    Color clearColor = Color::FromRgb(0x12161F);

    /// Clears the target and draws the scene's interface.
    void Render(const Scene& scene);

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
        int width = 0;
        int height = 0;
        long long lastUsed = 0;
    };

    Texture* SpriteTexture(const std::string& id);
    Texture MakeTexture(const Pixmap& pixmap);
    CachedText* TextTexture(const std::string& text, int px, bool bold, int wrap, int align);
    void DrawItem(const UIDrawItem& item, int outputWidth, int outputHeight);
    void SetClip(const UIDrawItem& item, int outputHeight);
    void ReleaseTextures();

    SDL_Renderer* renderer_;
    TextEngine& text_;
    float artScale_ = 0.0f;
    std::unordered_map<std::string, Texture> sprites_;
    std::unordered_map<std::string, Texture> custom_;
    std::unordered_map<std::string, CachedText> texts_;
    std::vector<std::string> warnedSprites_;
    Texture white_;
    long long frame_ = 0;
    bool clipOn_ = false;
    Rect clip_;
    RenderStats stats_;
};

}  // namespace Engine
