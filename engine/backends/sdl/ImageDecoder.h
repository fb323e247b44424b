#pragma once
// Run-time pictures (a logo downloaded from the web) decoded with SDL_image into the renderer's
// pictures, for the window and for headless frames alike.

#include <cstdint>
#include <string>
#include <vector>

#include "sdl/Artwork.h"

namespace Engine {

class UiRenderer;

/// Larger pictures are refused: a downloaded file must not be able to take the memory of a phone.
inline constexpr int kMaxDecodedImageSide = 4096;
inline constexpr std::size_t kMaxEncodedImageBytes = 16u * 1024u * 1024u;

/// Decodes PNG, JPEG, GIF, BMP and the other formats SDL_image reads. False with a reason in
/// `error` for bytes that are not such a picture or one larger than the limits above.
bool DecodeImage(const std::vector<std::uint8_t>& bytes, Pixmap& out, std::string& error);

/// Decodes the bytes and gives the picture to `ui` under `textureId`.
bool DecodeImageInto(UiRenderer& ui, const std::string& textureId,
                     const std::vector<std::uint8_t>& bytes, int& width, int& height,
                     std::string& error);

}  // namespace Engine
