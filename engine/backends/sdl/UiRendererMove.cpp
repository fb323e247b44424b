// Moving what the last frame drew: rows of a surface the caller holds, moved in place, or a
// window's kept frame copied through a second texture (a texture cannot be drawn onto itself).

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "sdl/UiRenderer.h"

namespace Engine {

namespace {

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

bool UiRenderer::CanMovePixels() const {
    if (surface_)
        return surface_->format->BytesPerPixel == 4 && surface_->w == outW_ && surface_->h == outH_;
    return target_ == FrameTarget::LosesPixels && backBuffer_;
}

void UiRenderer::MovePixels(const PixelMove& move) {
    const PixelRect from = move.source(), to = move.kept();
    if (to.empty()) return;
    stats_.movedPixels = to.area();
    if (surface_) {
        // Whatever the renderer still holds lands first.
        SDL_RenderFlush(renderer_);
        if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
        auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
        const auto pitch = static_cast<std::ptrdiff_t>(surface_->pitch);
        const auto bytes = static_cast<std::size_t>(to.w) * 4;
        // Rows moving down are copied from the bottom up, so none is read after it is written.
        const bool down = move.dy > 0;
        for (int i = 0; i < to.h; ++i) {
            const int row = down ? to.h - 1 - i : i;
            std::memmove(pixels + (to.y + row) * pitch + static_cast<std::ptrdiff_t>(to.x) * 4,
                         pixels + (from.y + row) * pitch + static_cast<std::ptrdiff_t>(from.x) * 4,
                         bytes);
        }
        if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
        return;
    }
    int w = 0, h = 0;
    if (moveBuffer_ && (SDL_QueryTexture(moveBuffer_, nullptr, nullptr, &w, &h) != 0 ||
                        w != backW_ || h != backH_)) {
        SDL_DestroyTexture(moveBuffer_);
        moveBuffer_ = nullptr;
    }
    if (!moveBuffer_) {
        moveBuffer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, backW_, backH_);
        if (!moveBuffer_) {
            // Drawn again instead, which is only slower.
            stats_.movedPixels = 0;
            dirty_.Add(move.area);
            return;
        }
        SDL_SetTextureBlendMode(moveBuffer_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(moveBuffer_, SDL_ScaleModeNearest);
    }
    const SDL_Rect source = ToSdl(from), dest = ToSdl(to);
    SDL_SetRenderTarget(renderer_, moveBuffer_);
    SDL_RenderCopy(renderer_, backBuffer_, &source, &dest);
    SDL_SetRenderTarget(renderer_, backBuffer_);
    SDL_RenderCopy(renderer_, moveBuffer_, &dest, &dest);
    // Switching targets resets the clip: set it afresh.
    clipOn_ = true;
    SetClip(nullptr);
}

}  // namespace Engine
