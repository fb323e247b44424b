// The PNG writer's pictures decode, pixel for pixel, with a real PNG reader, and flat pictures come
// out small.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/PngWriter.h"

namespace {

using Hollowpine::EncodePng;
using Hollowpine::RgbPicture;

/// The picture back from the bytes, through SDL_image; empty when it cannot read them.
RgbPicture Decode(const std::vector<std::uint8_t>& png) {
    RgbPicture out;
    // SDL reads straight from the vector's memory without copying it, so png has to stay alive
    // until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return out;
    // The loader picks the surface format from the file; converting to RGB24 gives three bytes per
    // pixel in the order RgbPicture holds them.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    out = RgbPicture(rgb->w, rgb->h);
    for (int y = 0; y < rgb->h; ++y) {
        // Rows are copied one at a time because pitch may exceed width * 3 through padding; a
        // single block copy would shift the rows after the first.
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        std::copy(row, row + rgb->w * 3, out.pixels.begin() + static_cast<long>(y) * rgb->w * 3);
    }
    SDL_FreeSurface(rgb);
    return out;
}

TEST(PngWriter, PicturesReadBackExactly) {
    struct Case {
        const char* name;
        int width, height;
        std::uint8_t (*pixel)(int x, int y, int channel);
    };
    // The stripes are 0, 100 and 200, changing at x = 300 and x = 600. The noise multiplies in
    // unsigned arithmetic, which wraps, and keeps the top byte.
    const Case cases[] = {
        {"one pixel", 1, 1, [](int, int, int c) { return static_cast<std::uint8_t>(40 * c + 7); }},
        {"flat", 300, 200, [](int, int, int c) { return static_cast<std::uint8_t>(c * 90); }},
        {"stripes wider than a run", 700, 3,
         [](int x, int, int) { return static_cast<std::uint8_t>(x / 300 * 100); }},
        {"gradient", 256, 64,
         [](int x, int y, int c) { return static_cast<std::uint8_t>(x * (c + 1) + y); }},
        {"noise", 97, 61,
         [](int x, int y, int c) {
             return static_cast<std::uint8_t>((x * 7919 + y * 104729 + c * 31) * 2654435761u >> 24);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RgbPicture picture(c.width, c.height);
        // Rows run top to bottom with three bytes per pixel: in the 256 wide gradient, channel 1
        // of pixel (2, 1) is at (256 + 2) * 3 + 1 = 775.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    picture.pixels[(static_cast<size_t>(y) * c.width + x) * 3 + ch] =
                        c.pixel(x, y, ch);
        const RgbPicture back = Decode(EncodePng(picture));
        EXPECT_EQ(back.width, c.width);
        EXPECT_EQ(back.height, c.height);
        EXPECT_TRUE(back.pixels == picture.pixels);
    }
}

TEST(PngWriter, FlatPicturesAreSmallAndMismatchedOnesAreRefused) {
    RgbPicture flat(600, 600);
    // 600 * 600 * 3 is 1,080,000 bytes, so the file must stay under 21,600.
    EXPECT_LT(EncodePng(flat).size(), flat.pixels.size() / 50) << "a picture of one colour";
    RgbPicture wrong(10, 10);
    // 299 bytes where 10 * 10 * 3 = 300 are needed; the encoder must return nothing rather than
    // read past the end.
    wrong.pixels.pop_back();
    EXPECT_TRUE(EncodePng(wrong).empty());
    EXPECT_TRUE(EncodePng(RgbPicture()).empty());
}

}  // namespace
