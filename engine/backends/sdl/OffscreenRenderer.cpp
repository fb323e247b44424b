#include "sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "sdl/LibraryMessages.h"

namespace Engine {

bool SaveSurfacePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (!surface) {
        error = "there is no frame to write";
        return false;
    }
    std::filesystem::path p(path);
    if (p.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(p.parent_path(), ec);
    }
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        error = "could not write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : text_(std::make_unique<TextEngine>()) {
    RouteSdlMessages();
    Create(width, height);
}

OffscreenRenderer::~OffscreenRenderer() {
    Destroy();
}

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
    ui_ = std::make_unique<UiRenderer>(renderer_, *text_);
}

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

void OffscreenRenderer::Resize(int width, int height) {
    if (surface_ && surface_->w == width && surface_->h == height) return;
    Destroy();
    Create(width, height);
}

void OffscreenRenderer::Render(const Scene& scene) {
    if (!ui_) return;
    ui_->Render(scene);
    SDL_RenderFlush(renderer_);
}

bool OffscreenRenderer::SavePng(const std::string& path, std::string& error) const {
    return SaveSurfacePng(surface_, path, error);
}

std::uint32_t OffscreenRenderer::PixelAt(int x, int y) const {
    const std::uint32_t* row = Row(y);
    return row && x >= 0 && x < surface_->w ? row[x] : 0;
}

const std::uint32_t* OffscreenRenderer::Row(int y) const {
    if (!surface_ || y < 0 || y >= surface_->h) return nullptr;
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<size_t>(y) * static_cast<size_t>(surface_->pitch);
    return reinterpret_cast<const std::uint32_t*>(row);
}

}  // namespace Engine
