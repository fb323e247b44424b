/*
 * Turns the bytes of an encoded picture into a Pixmap of 32-bit ARGB pixels and can hand that to a
 * UiRenderer as a texture. DecodeImage checks the encoded size, lets SDL_image decode, checks the
 * sides, converts to one pixel format and copies the rows out; DecodeImageInto runs it and passes
 * the result on. Failure comes back as false with a reason in the error string, and the other
 * outputs are then left as they were.
 */
#include "sdl/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "sdl/UiRenderer.h"

namespace Engine {

bool DecodeImage(const std::vector<std::uint8_t>& bytes, Pixmap& out, std::string& error) {
    if (bytes.empty()) {
        error = "the picture is empty";
        return false;
    }
    if (bytes.size() > kMaxEncodedImageBytes) {
        error = "the picture is larger than " + std::to_string(kMaxEncodedImageBytes) + " bytes";
        return false;
    }
    // The limit check above keeps the size within an int. The stream reads `bytes` in place,
    // without a copy.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = std::string("could not read the picture: ") + SDL_GetError();
        return false;
    }
    // The 1 hands the stream to SDL_image, which closes it on failure too, so rw must not be
    // closed here.
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    if (!decoded) {
        error = std::string("not a picture: ") + IMG_GetError();
        return false;
    }
    if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > kMaxDecodedImageSide ||
        decoded->h > kMaxDecodedImageSide) {
        error = "the picture is " + std::to_string(decoded->w) + "x" + std::to_string(decoded->h) +
                " pixels, more than " + std::to_string(kMaxDecodedImageSide) + " a side";
        SDL_FreeSurface(decoded);
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!argb) {
        error = std::string("could not convert the picture: ") + SDL_GetError();
        return false;
    }
    out.width = argb->w;
    out.height = argb->h;
    out.pixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch counts bytes and may exceed four times the width, so the row start is found in
        // bytes before the cast to pixels. Pixmap rows are packed with no gap.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * argb->pitch);
        std::copy(row, row + argb->w,
                  out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

bool DecodeImageInto(UiRenderer& ui, const std::string& textureId,
                     const std::vector<std::uint8_t>& bytes, int& width, int& height,
                     std::string& error) {
    Pixmap pixmap;
    if (!DecodeImage(bytes, pixmap, error)) return false;
    width = pixmap.width;
    height = pixmap.height;
    ui.SetTexture(textureId, pixmap);
    return true;
}

}  // namespace Engine
