#pragma once
// Headless frames: the interface drawn by SDL's software renderer into an offscreen surface, with
// no display, and written to PNG files. It draws with the same renderer as the window.

#include <cstdint>
#include <memory>
#include <string>

#include "sdl/TextEngine.h"
#include "sdl/UiRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace Engine {

class Scene;

class OffscreenRenderer {
public:
    /// With FrameTarget::LosesPixels the frame is kept in a texture of the renderer's own and
    /// copied to the surface, as a window's is.
    OffscreenRenderer(int width, int height, FrameTarget target = FrameTarget::KeepsPixels);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const;
    int height() const;
    /// A new frame size (the display was resized).
    void Resize(int width, int height);

    /// Draws the scene's interface into the surface.
    void Render(const Scene& scene);
    /// Writes the last frame as a PNG. On failure returns false with a message in `error`.
    bool SavePng(const std::string& path, std::string& error) const;
    /// The pixel of the last frame at display coordinates (x right, y down), as 0xAARRGGBB.
    std::uint32_t PixelAt(int x, int y) const;
    /// Row y of the last frame (width() pixels, 0xAARRGGBB), or null outside the frame.
    const std::uint32_t* Row(int y) const;

    /// The surface the frames are drawn into (for copies of the last frame).
    SDL_Surface* surface() const { return surface_; }

    UiRenderer& ui() { return *ui_; }
    TextEngine& text() { return *text_; }

private:
    void Create(int width, int height);
    void Destroy();

    std::unique_ptr<TextEngine> text_;
    FrameTarget target_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<UiRenderer> ui_;
};

/// Writes an ARGB8888 surface as a PNG, creating the file's folder if needed.
bool SaveSurfacePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace Engine
