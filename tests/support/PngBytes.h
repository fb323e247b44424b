#pragma once
// A PNG file's bytes, made with SDL_image: a picture of one colour for tests of run-time pictures.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

namespace LinkwellTest {

inline std::vector<std::uint8_t> PngOf(int width, int height, std::uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    std::vector<std::uint8_t> buffer(static_cast<size_t>(width) * static_cast<size_t>(height) * 4 +
                                     4096);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SavePNG_RW(s, rw, 0);
    buffer.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buffer;
}

}  // namespace LinkwellTest
