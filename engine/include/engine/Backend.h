#pragma once
// What the runtime needs of a platform: frame timing, input events, presenting a frame, the data
// directory, display size, dpi and safe area. `sdl` is the real one; `headless` runs tests.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace Engine {

class Scene;

struct DisplayInfo {
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;
    /// In screen pixels, origin bottom-left.
    Rect safeArea{0, 0, 1080, 1920};
};

struct BackendEvent {
    enum class Kind { Pointer, Back, Pause, Resume, FocusGained, FocusLost, Quit, Resize };
    Kind kind = Kind::Pointer;
    PointerEvent pointer;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual DisplayInfo Display() const = 0;
    /// Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<BackendEvent>& out) = 0;
    /// Waits as the frame rate asks and returns the unscaled seconds this frame stands for.
    virtual double NextFrameDelta(int targetFrameRate) = 0;
    /// Draws the frame (the scene after the end of frame).
    virtual void Present(Scene& scene) = 0;
    virtual std::string DataDirectory() const = 0;
    /// Opens an address in the browser; false when the platform cannot.
    virtual bool OpenUrl(const std::string& url) = 0;
    /// Puts a text on the system clipboard; false when the platform has none.
    virtual bool SetClipboardText(const std::string& text) {
        (void)text;
        return false;
    }
    /// Decodes an encoded picture (PNG, JPEG, ...) and makes it drawable as RawImage::texture
    /// `textureId` (replacing a picture of that id). On success `width` and `height` are the
    /// picture's size in pixels; on failure the result is false and `error` says why. A platform
    /// that draws nothing decodes nothing.
    virtual bool ImageFromBytes(const std::string& textureId,
                                const std::vector<std::uint8_t>& bytes, int& width, int& height,
                                std::string& error) {
        (void)textureId;
        (void)bytes;
        width = height = 0;
        error = "this platform cannot decode pictures";
        return false;
    }
};

}  // namespace Engine
