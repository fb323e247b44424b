#pragma once
// Pictures that arrive at run time (a logo downloaded from the web): decoded by the backend and
// drawn by any RawImage whose texture names them.
//
//   std::string error;
//   if (Engine::Images::FromBytes("web/logo", bytes, error)) rawImage.texture = "web/logo";

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct ImageSize {
    int width = 0;
    int height = 0;
};

class Images {
public:
    /// Decodes an encoded picture (PNG, JPEG, ...) under `textureId`, replacing any picture of
    /// that id. False with the reason in `error` when there is no running backend, the backend
    /// cannot decode, or the bytes are not a picture it knows.
    static bool FromBytes(const std::string& textureId, const std::vector<std::uint8_t>& bytes,
                          std::string& error, ImageSize* size = nullptr);
};

}  // namespace Engine
