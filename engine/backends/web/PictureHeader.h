#pragma once
// The size of an encoded picture read from its first bytes, without decoding it: PNG, JPEG, GIF,
// WebP and BMP, the formats every browser decodes. The web backend answers at once with it, while
// the browser decodes the picture itself in the background.

#include <cstdint>
#include <string>
#include <vector>

#include "sdl/ImageDecoder.h"

namespace Engine {

/// Larger pictures are refused, by the desktop's limits (kMaxDecodedImageSide a side,
/// kMaxEncodedImageBytes bytes): a downloaded file must not be able to take the memory of a
/// phone.
inline constexpr int kMaxPictureSide = kMaxDecodedImageSide;
inline constexpr std::size_t kMaxPictureBytes = kMaxEncodedImageBytes;

struct PictureHeader {
    /// "image/png", "image/jpeg", "image/gif", "image/webp" or "image/bmp".
    std::string type;
    int width = 0;
    int height = 0;
};

/// False with the reason in `error` for bytes that are empty, too many, no picture of those
/// formats, cut short before their size, or a picture larger than the limits above.
bool ReadPictureHeader(const std::vector<std::uint8_t>& bytes, PictureHeader& out,
                       std::string& error);

}  // namespace Engine
