#pragma once
// Encodes a picture as PNG bytes with nothing but the standard library, so the game can write a
// picture on every platform (the web build included). Pictures of flat colours come out small:
// each row is stored as its difference from the row above and runs of equal bytes are packed.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Hollowpine {

struct RgbPicture {
    int width = 0;
    int height = 0;
    /// Row by row from the top, three bytes (red, green, blue) a pixel.
    std::vector<std::uint8_t> pixels;

    RgbPicture() = default;
    RgbPicture(int w, int h)
        : width(w),
          height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0) {}
};

/// The PNG file's bytes; empty when the picture's size and pixels do not agree.
std::vector<std::uint8_t> EncodePng(const RgbPicture& picture);

}  // namespace Hollowpine
