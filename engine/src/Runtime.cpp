/*
 * Drives the engine from construction to shutdown. The constructor resets the static services and
 * creates the scene; each RunFrame then advances time, applies backend events, runs the scene
 * phases and presents the result. A quit request, the frame limit and destruction all end in
 * Shutdown, which takes effect once.
 */
#include "engine/Runtime.h"

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace Engine {
namespace {
Runtime* currentRuntime = nullptr;
}

Runtime::Runtime(std::unique_ptr<Backend> backend, RuntimeOptions options)
    : backend_(std::move(backend)), options_(std::move(options)) {
    currentRuntime = this;
    // The clock is static, so without a reset a second runtime would go on from the first one's
    // time and frame count.
    Time::Reset();
    Input::Reset();
    Application::Reset();
    Resources::SetRoot(options_.assetsDirectory);
    if (options_.randomSeed != 0) Random::InitState(options_.randomSeed);
    std::string data = backend_->DataDirectory();
    Files::CreateDirectories(data);
    Application::SetPersistentDataPath(data);
    Preferences::Open(data);
    scene_ = std::make_unique<Scene>();
}

Runtime::~Runtime() {
    // Runs while the scene and the current pointer are still set, so OnDestroy callbacks can reach
    // both.
    Shutdown();
    scene_.reset();
    if (currentRuntime == this) currentRuntime = nullptr;
}

Runtime* Runtime::Current() {
    return currentRuntime;
}

void Runtime::ApplyEvents() {
    events_.clear();
    backend_->PollEvents(events_);
    for (auto& e : events_) {
        switch (e.kind) {
            case BackendEvent::Kind::Pointer:
                Input::Process(e.pointer);
                break;
            case BackendEvent::Kind::Back:
                Input::PressBack();
                break;
            case BackendEvent::Kind::Pause:
                Application::SetPaused(true);
                break;
            case BackendEvent::Kind::Resume:
                Application::SetPaused(false);
                break;
            case BackendEvent::Kind::FocusGained:
                Application::SetFocused(true);
                break;
            case BackendEvent::Kind::FocusLost:
                Application::SetFocused(false);
                break;
            case BackendEvent::Kind::Quit:
                Application::Quit();
                break;
            // Canvases read the screen size again in their late step, so nothing is stored here.
            case BackendEvent::Kind::Resize:
                break;
        }
    }
}

bool Runtime::RunFrame() {
    if (!running_) return false;
    Time::BeginFrame(backend_->NextFrameDelta(Application::targetFrameRate()));
    // The count is already 1 in the first frame: with splashFrames at 2, frames 1 and 2 show the
    // splash and frame 3 ends it.
    if (Time::frameCount() > options_.splashFrames) Application::SetSplashScreenFinished(true);
    Input::BeginFrame();
    ApplyEvents();
    scene_->UpdateComponents();
    scene_->RunRoutines();
    scene_->EndFrame();
    if (afterFrame) afterFrame();
    backend_->Present(*scene_);
    // Checked after presenting, so the frame in which quitting was requested is still completed
    // and shown.
    if (Application::quitRequested()) Shutdown();
    return running_;
}

long long Runtime::Run(long long maxFrames) {
    long long frames = 0;
    // A limit of zero or less means no limit.
    while (running_ && (maxFrames <= 0 || frames < maxFrames)) {
        RunFrame();
        ++frames;
    }
    Shutdown();
    return frames;
}

void Runtime::Shutdown() {
    if (!running_) return;
    // Cleared before the callbacks run, so a Shutdown call from one of them returns at once.
    running_ = false;
    scene_->DestroyAll();
}

}  // namespace Engine
