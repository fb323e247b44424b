#pragma once
// The main loop. One frame, in this order:
//   1. Time advances by the backend's frame delta (scaled by Time::timeScale).
//   2. Input: the backend's events are applied (pointer events reach Input and the UI's event
//   system;
//      back, pause, resume, focus and quit take effect).
//   3. Update: Start for new components, then Update of every active component (Scene).
//   4. Routines: due NextFrame, timed and condition waits resume.
//   5. End of frame: the scene's late steps (canvas fitting, deferred layout rebuilds), then
//      EndOfFrame waits resume, then deferred destruction.
//   6. Render: the backend presents the frame.
// When quit has been requested the loop ends after the frame and the scene is destroyed, so every
// component sees OnDisable and OnDestroy (the save manager writes then).

#include <functional>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/Scene.h"

namespace Engine {

struct RuntimeOptions {
    /// Folder of the game's assets (text resources).
    std::string assetsDirectory = "assets";
    /// Seed for Engine::Random; 0 seeds from the clock.
    unsigned long long randomSeed = 0;
    /// Frames during which the splash screen shows.
    int splashFrames = 1;
};

class Runtime {
public:
    Runtime(std::unique_ptr<Backend> backend, RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    Scene& scene() { return *scene_; }
    Backend& backend() { return *backend_; }
    DisplayInfo display() const { return backend_->Display(); }

    /// Runs one frame (see the order above). Returns false once the application has quit.
    bool RunFrame();
    /// Runs frames until quit, or `maxFrames` frames when it is positive (then quits as the
    /// application does). Returns the number of frames run.
    long long Run(long long maxFrames = -1);
    /// Ends now: the scene is destroyed (idempotent).
    void Shutdown();
    bool running() const { return running_; }

    /// Called after each frame's end-of-frame phase, before render (tools and scripts hook here).
    std::function<void()> afterFrame;

private:
    void ApplyEvents();

    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Scene> scene_;
    RuntimeOptions options_;
    bool running_ = true;
    std::vector<BackendEvent> events_;
};

}  // namespace Engine
