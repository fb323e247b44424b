#pragma once
// The real window: an SDL2 window and renderer (vsync where the driver has it, frame pacing to the
// target frame rate where not), mouse and touch input, the back key, focus and minimising, the
// display's size, dpi and safe area, the per-user data directory, and the sound device.
//
// The window opens only on a display a player can see (see VideoDrivers.h); on a desktop it opens
// at the size asked for, or smaller in the same shape when that does not fit the screen (see
// WindowFit.h), centred on the screen's usable area.
//
// Safe area. The part of the window that lies inside the display's usable bounds (the desktop
// minus its task bars and docks, or a phone's screen minus what SDL reports as taken), in window
// pixels with the origin at the bottom left; the whole window when it lies wholly inside them.
//
// Input. The mouse is pointer 0: down and up with the left button, moves while it is held, and
// its wheel scrolls where it points (fractions of a notch from touchpads). Each
// finger on a touch screen is its own pointer, numbered from the lowest id that is free. Escape
// and the Android back key are the device back key. Focus changes become the application's focus;
// minimising (or the app going to the background on a phone) pauses it, restoring resumes it.
// Closing the window quits the way Application::Quit does.
//
// Positions are display pixels with the origin at the bottom left, like the headless backend's.
//
// With framePacingLog, the log says every two seconds how the frames kept time (FramePacing.h).

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "sdl/FramePacing.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Engine {

class SdlAudioOutput;
class TextEngine;
class UiRenderer;

struct SdlOptions {
    std::string title = "Linkwell";
    /// Window size in pixels on desktop (a phone always uses the whole screen).
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    /// Dots per inch to report; 0 asks SDL, with 160 when SDL does not know. A window opened
    /// smaller than asked (see WindowFit.h) reports this dpi scaled down with it.
    float dpi = 0.0f;
    /// Where saves and preferences live; empty uses SDL's per-user preference folder.
    std::string dataDirectory;
    bool vsync = true;
    /// Draw with SDL's software renderer even where the GPU could (slow machines, tests).
    bool softwareRenderer = false;
    /// Open the sound device (off: a silent device).
    bool audio = true;
    /// Log how the frames keep time every two seconds (see FramePacing.h).
    bool framePacingLog = false;
};

class SdlBackend : public Backend {
public:
    explicit SdlBackend(SdlOptions options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// SDL's per-user folder for the game (created when missing), or "linkwell-data" in the
    /// working folder when there is none. Needs no window.
    static std::string DefaultDataDirectory();
    /// A message box the player must close, shown with or without a window (it waits until
    /// closed; with no display at all it shows nothing).
    static void ShowError(const std::string& title, const std::string& message);

    /// The window and its renderer are up. When not, `error()` says why.
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    /// The window failed for want of a display a player could see (none set, or none reachable).
    bool noDisplay() const { return noDisplay_; }

    DisplayInfo Display() const override;
    void PollEvents(std::vector<BackendEvent>& out) override;
    double NextFrameDelta(int targetFrameRate) override;
    void Present(Scene& scene) override;
    std::string DataDirectory() const override { return dataDirectory_; }
    bool OpenUrl(const std::string& url) override;
    bool SetClipboardText(const std::string& text) override;
    bool ImageFromBytes(const std::string& textureId, const std::vector<std::uint8_t>& bytes,
                        int& width, int& height, std::string& error) override;

    /// Queues an event as if it came from the device (input scripts).
    void Inject(const BackendEvent& event) { injected_.push_back(event); }
    /// Writes the next presented frame to a PNG file.
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    /// Called after a screenshot was written (true) or failed (false, with the message).
    std::function<void(const std::string& path, bool ok, const std::string& error)> onScreenshot;

    /// The renderer reports vsync.
    bool vsync() const { return vsync_; }
    /// The SDL render driver in use ("opengl", "software", ...).
    const std::string& renderDriver() const { return renderDriver_; }
    UiRenderer& ui() { return *ui_; }
    TextEngine& text() { return *text_; }
    /// The sound device, or null when audio is off.
    SdlAudioOutput* audio() { return audio_.get(); }

private:
    bool StartVideo();
    bool OpenWindow();
    Rect SafeArea(int outputWidth, int outputHeight) const;
    Rect MeasureSafeArea(int outputWidth, int outputHeight) const;
    int PointerForFinger(long long fingerId, bool create);
    void Queue(BackendEvent::Kind kind);
    void QueuePointer(PointerEvent::Type type, int id, float x, float y);

    SdlOptions options_;
    std::string error_;
    bool noDisplay_ = false;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextEngine> text_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SdlAudioOutput> audio_;
    std::string dataDirectory_;
    std::string renderDriver_;
    bool vsync_ = false;
    bool mouseDown_ = false;
    bool paused_ = false;
    std::vector<std::pair<long long, int>> fingers_;  // SDL finger id -> pointer id
    std::deque<BackendEvent> injected_;
    std::vector<BackendEvent> pending_;
    std::string screenshotPath_;
    unsigned long long lastFrameCounter_ = 0;
    mutable bool safeAreaKnown_ = false;
    mutable int safeAreaFor_[2] = {0, 0};
    mutable Rect safeArea_;
    FramePacing pacing_;
    double lastDrawSeconds_ = 0;
};

}  // namespace Engine
