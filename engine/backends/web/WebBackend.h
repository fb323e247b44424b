#pragma once
// The game in a web browser: the page's canvas, its pointer, wheel and keyboard events, the
// browser's back button, visibility and focus, the display's size in device pixels, its density
// and safe area, the canvas renderer, the browser's text engine, Web Audio, and the data directory
// kept in the browser's storage.
//
// Input. The mouse is pointer 0 (down and up with the main button, moves while held, its wheel
// scrolls); each finger or pen is its own pointer, numbered from the lowest id that is free. The
// Escape key and the browser's back button are the device's back key (the page keeps one history
// entry of its own to catch the button). A page that is hidden (another tab, a minimised window,
// a phone's home screen) pauses the game, shown again resumes it; focus follows the page's.
//
// Frames. The browser calls for a frame at the display's rate; frames are held to the rate the
// game asks for when that is lower. When the page is being hidden or closed the game gets its
// pause at once, in the same event, and what it wrote is put in the browser's storage before the
// page can go.
//
// Storage. The data directory is a folder of the page's in-memory file system, filled from the
// browser's storage before the game starts and written back whenever a file in it changed: files
// at the top of the folder (the save file, the preferences) each as one entry of the page's local
// storage, which one write replaces whole, so a closed tab leaves the old file or the new one;
// files in sub-folders (the analytics event files) in the page's IndexedDB, changed files in one
// transaction.
//
// Pictures from bytes (a logo downloaded at run time) are decoded by the browser, which reads
// every format it shows on a web page: ImageFromBytes answers at once with the size the picture's
// first bytes give (refusing bytes that are no picture, or one too large), and the picture is
// drawn from the frame after the browser has decoded it; until then a new id draws nothing and a
// picture it replaces stays. One the browser cannot decode after all is logged and left out.
//
// Positions are device pixels with the origin at the bottom left, like the other backends'.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Backend.h"
#include "web/PointerIds.h"
#include "web/WebRenderer.h"

namespace Engine {

class WebAudioOutput;
class WebText;

struct WebOptions {
    WebPainter painter = WebPainter::Automatic;
    bool audio = true;
};

class WebBackend : public Backend {
public:
    explicit WebBackend(WebOptions options = {});
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    DisplayInfo Display() const override;
    void PollEvents(std::vector<BackendEvent>& out) override;
    double NextFrameDelta(int targetFrameRate) override;
    void Present(Scene& scene) override;
    std::string DataDirectory() const override { return dataDirectory_; }
    bool OpenUrl(const std::string& url) override;
    bool ImageFromBytes(const std::string& textureId, const std::vector<std::uint8_t>& bytes,
                        int& width, int& height, std::string& error) override;

    /// Runs `frame` for every frame the browser gives until it returns false; then the page is
    /// told the game has quit. Returns at once: the browser drives the frames from here on.
    /// `suspend` runs when the page is being hidden or closed, after its pause is queued: it
    /// should run a frame, so that the game sees the pause and writes what it keeps.
    void RunLoop(std::function<bool()> frame, std::function<void()> suspend);
    /// Writes the data directory's changed files to the browser's storage now.
    void Persist();

    WebRenderer& ui() { return *renderer_; }
    WebText& text() { return *text_; }

    /// The page is being hidden or closed (called by the page, in its event).
    void Suspend();
    /// One call of the browser's frame callback.
    void Tick();
    /// The browser has decoded the picture of `token` (R, G, B, A bytes), or could not (`rgba`
    /// null, `why` says why).
    void PictureDecoded(int token, const std::uint8_t* rgba, int width, int height,
                        const std::string& why);

private:
    bool WantsFrame(double nowSeconds, int targetFrameRate);
    void Queue(BackendEvent::Kind kind);

    WebOptions options_;
    std::string dataDirectory_;
    std::unique_ptr<WebText> text_;
    std::unique_ptr<WebRenderer> renderer_;
    std::unique_ptr<WebAudioOutput> audio_;
    PointerIds pointers_;
    std::vector<BackendEvent> pending_;
    std::vector<float> raw_;
    mutable DisplayInfo display_;
    double lastFrame_ = -1.0;
    double frameDelta_ = 1.0 / 60.0;
    bool paused_ = false;
    int persistCountdown_ = 0;
    int logToken_ = 0;
    /// Pictures the browser is decoding: their ids by token, and each id's latest token (a
    /// picture given again before the first one is decoded wins over it).
    std::unordered_map<int, std::string> decoding_;
    std::unordered_map<std::string, int> latestDecode_;
    int nextDecode_ = 1;
    std::function<bool()> frame_;
    std::function<void()> suspend_;
};

}  // namespace Engine
