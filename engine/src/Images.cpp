/*
 * Hands picture bytes to the running game's backend under a texture id and, on success, fills in
 * the optional size; without a running game it fails with a message.
 */
#include "engine/Images.h"

#include "engine/Runtime.h"

namespace Engine {

bool Images::FromBytes(const std::string& textureId, const std::vector<std::uint8_t>& bytes,
                       std::string& error, ImageSize* size) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) {
        error = "no running game to show the picture";
        return false;
    }
    int width = 0, height = 0;
    if (!runtime->backend().ImageFromBytes(textureId, bytes, width, height, error)) return false;
    if (size) *size = {width, height};
    return true;
}

}  // namespace Engine
