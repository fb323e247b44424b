/*
 * Draws scenes without a display and writes the resulting pixels to PNG. A software renderer
 * paints into an ARGB surface, a UiRenderer draws the scene through it, and the pixel readers and
 * the PNG writer then read that surface directly. The three are created and destroyed together,
 * also on a resize, while the text engine lives as long as the object. If creation fails,
 * rendering does nothing.
 */
#include "sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "sdl/LibraryMessages.h"

namespace Engine {

namespace {

// libpng reports an error by jumping back to the setjmp: nothing here lives across it.
bool WriteRgb(png_structp png, png_infop info, std::FILE* file, SDL_Surface* rgb) {
    // An error in any libpng call below lands here with a nonzero value. The caller still owns the
    // structs, the file and the surface, and releases them after the false.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    // One fixed filter saves libpng from trying several on each row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb->w), static_cast<png_uint_32>(rgb->h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < rgb->h; ++y)
        png_write_row(png, static_cast<png_bytep>(rgb->pixels) +
                               static_cast<size_t>(y) * static_cast<size_t>(rgb->pitch));
    png_write_end(png, info);
    return true;
}

}  // namespace

bool SaveSurfacePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (!surface) {
        error = "there is no frame to write";
        return false;
    }
    std::filesystem::path p(path);
    if (p.has_parent_path()) {
        // The error code keeps a failure from throwing. If the folder is really missing, fopen
        // below fails and the caller gets the "could not write" message.
        std::error_code ec;
        std::filesystem::create_directories(p.parent_path(), ec);
    }
    // Opaque RGB at zlib's fastest level: frames are written by the dozen in tests and tours, and
    // the default level spends most of a frame's time compressing.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) {
        error = std::string("could not convert the frame: ") + SDL_GetError();
        return false;
    }
    // Each step runs only if the one before it worked, so a failed open leaves png and info null
    // and ok false, and the cleanup below frees just what exists.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png =
        file ? png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr) : nullptr;
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info && WriteRgb(png, info, file, rgb);
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    // Buffered bytes may reach the disk only at the close, so a full disk can first show here.
    if (file && std::fclose(file) != 0) ok = false;
    SDL_FreeSurface(rgb);
    if (!ok) error = "could not write " + path;
    return ok;
}

OffscreenRenderer::OffscreenRenderer(int width, int height, FrameTarget target)
    : text_(std::make_unique<TextEngine>()), target_(target) {
    RouteSdlMessages();
    Create(width, height);
}

OffscreenRenderer::~OffscreenRenderer() {
    Destroy();
}

// Sizes are clamped to 1 to 16384, so a request for 0x600 gives a 1x600 surface. ui_ is made last
// and only when both others exist, so check ok() before using ui().
void OffscreenRenderer::Create(int width, int height) {
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(std::string("[Renderer] No offscreen surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("[Renderer] No software renderer: ") + SDL_GetError());
        return;
    }
    ui_ = std::make_unique<UiRenderer>(renderer_, *text_, target_, surface_);
}

// Reverse order of creation: ui_ uses the renderer, and the renderer draws into the surface.
void OffscreenRenderer::Destroy() {
    ui_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

int OffscreenRenderer::width() const {
    return surface_ ? surface_->w : 0;
}

int OffscreenRenderer::height() const {
    return surface_ ? surface_->h : 0;
}

// A real change replaces the surface, the renderer and the UiRenderer, so pointers and references
// taken earlier from surface(), Row() or ui() are no longer valid.
void OffscreenRenderer::Resize(int width, int height) {
    if (surface_ && surface_->w == width && surface_->h == height) return;
    Destroy();
    Create(width, height);
}

void OffscreenRenderer::Render(const Scene& scene) {
    if (!ui_) return;
    ui_->Render(scene);
    // SDL queues drawing calls. Without the flush the surface could still lack some of them when
    // its pixels are read.
    SDL_RenderFlush(renderer_);
}

bool OffscreenRenderer::SavePng(const std::string& path, std::string& error) const {
    return SaveSurfacePng(surface_, path, error);
}

// Outside the frame the result is 0, the same value as a fully transparent black pixel.
std::uint32_t OffscreenRenderer::PixelAt(int x, int y) const {
    const std::uint32_t* row = Row(y);
    return row && x >= 0 && x < surface_->w ? row[x] : 0;
}

// The pitch is in bytes, so the offset is added before the cast: with a pitch of 256, row 3 starts
// at byte 768.
const std::uint32_t* OffscreenRenderer::Row(int y) const {
    if (!surface_ || y < 0 || y >= surface_->h) return nullptr;
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<size_t>(y) * static_cast<size_t>(surface_->pitch);
    return reinterpret_cast<const std::uint32_t*>(row);
}

}  // namespace Engine
