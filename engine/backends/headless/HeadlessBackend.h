#pragma once
// Runs the game with no display and no sound card: a fixed time step, injected pointer events and
// back key, a configurable display, and the data directory in a folder given at start.

#include <deque>
#include <functional>
#include <string>

#include "engine/Backend.h"

namespace Engine {

struct HeadlessOptions {
    DisplayInfo display{};
    /// Seconds each frame stands for.
    double frameStep = 1.0 / 60.0;
    std::string dataDirectory = ".";
};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(HeadlessOptions options = {});

    DisplayInfo Display() const override { return options_.display; }
    void PollEvents(std::vector<BackendEvent>& out) override;
    double NextFrameDelta(int targetFrameRate) override;
    void Present(Scene& scene) override;
    std::string DataDirectory() const override { return options_.dataDirectory; }
    bool OpenUrl(const std::string& url) override;
    /// Decodes through `imageDecoder`; without one (no renderer is attached) it fails.
    bool ImageFromBytes(const std::string& textureId, const std::vector<std::uint8_t>& bytes,
                        int& width, int& height, std::string& error) override;

    void SetDisplay(const DisplayInfo& display) { options_.display = display; }
    void SetFrameStep(double seconds) { options_.frameStep = seconds; }

    // Injected input, delivered in the next frame's input phase. Positions are screen pixels with
    // the origin at the bottom left (use FromDisplay for top-left display coordinates).
    void PointerDown(float x, float y, int pointerId = 0);
    void PointerMove(float x, float y, int pointerId = 0);
    void PointerUp(float x, float y, int pointerId = 0);
    /// The mouse wheel turned `notchesY` notches (positive away from the player) and `notchesX`
    /// sideways, with the mouse at x, y.
    void Wheel(float x, float y, float notchesY, float notchesX = 0.0f);
    void PressBack();
    void Pause();
    void Resume();
    void SetFocus(bool focused);
    void RequestQuit();
    /// Any event, as a platform would deliver it (input scripts).
    void Inject(const BackendEvent& event) { pending_.push_back(event); }
    /// Display pixels (origin top left, y down) to screen pixels.
    Vector2 FromDisplay(float x, float y) const {
        return {x, static_cast<float>(options_.display.height) - y};
    }

    /// Called from Present, after the frame is complete (screenshots hook in here).
    std::function<void(Scene&)> onPresent;
    /// Whoever draws the headless frames (the screenshot renderer) decodes run-time pictures.
    std::function<bool(const std::string& textureId, const std::vector<std::uint8_t>& bytes,
                       int& width, int& height, std::string& error)>
        imageDecoder;

private:
    void Queue(BackendEvent::Kind kind, PointerEvent::Type type, float x, float y, int id);

    HeadlessOptions options_;
    std::deque<BackendEvent> pending_;
};

}  // namespace Engine
