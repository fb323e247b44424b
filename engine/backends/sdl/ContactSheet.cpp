/*
 * Builds one picture out of many frames by shrinking each into its place on a grid. The
 * constructor allocates a 32-bit surface and paints it with the background, Add averages a frame's
 * pixels straight into that surface, and SavePng writes out whatever has been added so far. If the
 * surface could not be created, Add does nothing.
 */
#include "sdl/ContactSheet.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "sdl/OffscreenRenderer.h"

namespace Engine {

ContactSheet::ContactSheet(int columns, int rows, int cellWidth, int cellHeight, int gap,
                           unsigned background)
    : cellWidth_(cellWidth), cellHeight_(cellHeight), gap_(gap) {
    // A gap precedes each cell and one more closes the row, so 3 columns of 100 with a gap of 10
    // give 3 * 110 + 10 = 340 pixels.
    const int w = columns * (cellWidth + gap) + gap, h = rows * (cellHeight + gap) + gap;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_)
        SDL_FillRect(surface_, nullptr,
                     SDL_MapRGB(surface_->format, (background >> 16) & 0xFF,
                                (background >> 8) & 0xFF, background & 0xFF));
}

ContactSheet::~ContactSheet() {
    if (surface_) SDL_FreeSurface(surface_);
}

void ContactSheet::Add(int column, int row, const OffscreenRenderer& frame) {
    SDL_Surface* source = frame.surface();
    if (!surface_ || !source || source->w <= 0 || source->h <= 0) return;
    // The smaller ratio lets both sides fit: a 1000x2000 frame in a 300x300 cell gets k = 0.15 and
    // becomes 150x300, with 75 pixels left free on either side.
    const float k = std::min(static_cast<float>(cellWidth_) / static_cast<float>(source->w),
                             static_cast<float>(cellHeight_) / static_cast<float>(source->h));
    SDL_Rect to;
    to.w = std::max(1, static_cast<int>(static_cast<float>(source->w) * k));
    to.h = std::max(1, static_cast<int>(static_cast<float>(source->h) * k));
    to.x = gap_ + column * (cellWidth_ + gap_) + (cellWidth_ - to.w) / 2;
    to.y = gap_ + row * (cellHeight_ + gap_) + (cellHeight_ - to.h) / 2;
    // Each pixel of the thumbnail is the mean of the frame's pixels under it, so text and thin
    // lines stay legible (a plain scaled blit picks one pixel and drops the rest).
    const auto* src = static_cast<const std::uint8_t*>(source->pixels);
    auto* dst = static_cast<std::uint8_t*>(surface_->pixels);
    for (int y = 0; y < to.h; ++y) {
        // Each band starts where the last ended, so shrinking counts every source row once: 10
        // rows into 4 give 0-2, 2-5, 5-7 and 7-10. When enlarging, the max keeps at least one row,
        // so n is never zero.
        const int sy0 = y * source->h / to.h, sy1 = std::max(sy0 + 1, (y + 1) * source->h / to.h);
        auto* out = reinterpret_cast<std::uint32_t*>(
            dst + static_cast<size_t>(to.y + y) * static_cast<size_t>(surface_->pitch));
        for (int x = 0; x < to.w; ++x) {
            const int sx0 = x * source->w / to.w,
                      sx1 = std::max(sx0 + 1, (x + 1) * source->w / to.w);
            std::uint32_t r = 0, g = 0, b = 0, n = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    src + static_cast<size_t>(sy) * static_cast<size_t>(source->pitch));
                for (int sx = sx0; sx < sx1; ++sx) {
                    const std::uint32_t p = row[sx];
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                    ++n;
                }
            }
            // The frame's own alpha is ignored; thumbnails are opaque.
            out[to.x + x] = 0xFF000000u | ((r / n) << 16) | ((g / n) << 8) | (b / n);
        }
    }
}

bool ContactSheet::SavePng(const std::string& path, std::string& error) const {
    return SaveSurfacePng(surface_, path, error);
}

}  // namespace Engine
