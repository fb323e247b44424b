/*
 * Keeps application-wide state in one struct that the static Application accessors read and write,
 * and answers Screen queries from the current Runtime's display. URL and clipboard requests go on
 * to the Runtime's backend, while pause and focus changes are broadcast to the current Scene.
 * Runtime and scene may each be absent, so each use checks for null first.
 */
#include "engine/Application.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

#ifndef LINKWELL_VERSION
#define LINKWELL_VERSION "0.0.0"
#endif

namespace Engine {
namespace {
struct AppState {
    int targetFrameRate = -1;
    std::string dataPath = ".";
    std::string version = LINKWELL_VERSION;
    std::string lastUrl;
    bool quit = false;
    bool splashFinished = false;
    bool paused = false;
    bool focused = true;
};
// The static is built on the first call, so the state is ready even for code that runs during
// static initialisation.
AppState& S() {
    static AppState s;
    return s;
}
}  // namespace

int Application::targetFrameRate() {
    return S().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    S().targetFrameRate = fps;
}
const std::string& Application::persistentDataPath() {
    return S().dataPath;
}
const std::string& Application::version() {
    return S().version;
}

void Application::OpenURL(const std::string& url) {
    // Recorded before the backend is asked, so lastOpenedUrl() reports the address even with no
    // runtime or after a failed open.
    S().lastUrl = url;
    Log::Info("[Application] Opening " + url);
    if (Runtime* rt = Runtime::Current())
        if (!rt->backend().OpenUrl(url)) Log::Warning("[Application] Could not open " + url);
}

bool Application::SetClipboardText(const std::string& text) {
    Log::Info("[Application] Copying to the clipboard: " + text);
    Runtime* rt = Runtime::Current();
    if (rt && rt->backend().SetClipboardText(text)) return true;
    Log::Info("[Application] There is no clipboard here: nothing was copied");
    return false;
}

const std::string& Application::lastOpenedUrl() {
    return S().lastUrl;
}
void Application::Quit() {
    S().quit = true;
}
bool Application::quitRequested() {
    return S().quit;
}
bool Application::isSplashScreenFinished() {
    return S().splashFinished;
}
bool Application::isPaused() {
    return S().paused;
}
bool Application::isFocused() {
    return S().focused;
}
void Application::SetPersistentDataPath(std::string path) {
    S().dataPath = std::move(path);
}
void Application::SetSplashScreenFinished(bool finished) {
    S().splashFinished = finished;
}

void Application::SetPaused(bool paused) {
    // Setting the same value again is dropped, so the scene hears only real changes. The new value
    // is stored before the broadcast, so handlers that call isPaused() already see it.
    if (S().paused == paused) return;
    S().paused = paused;
    if (Scene* scene = Scene::Current()) scene->BroadcastApplicationPause(paused);
}

void Application::SetFocused(bool focused) {
    if (S().focused == focused) return;
    S().focused = focused;
    if (Scene* scene = Scene::Current()) scene->BroadcastApplicationFocus(focused);
}

void Application::Reset() {
    // Copied out first because the next assignment overwrites the whole struct. Pause and focus
    // return to their defaults without a broadcast.
    std::string path = S().dataPath;
    S() = AppState{};
    S().dataPath = path;
}

int Screen::width() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->display().width : 1080;
}
int Screen::height() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->display().height : 1920;
}
float Screen::dpi() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->display().dpi : 160.0f;
}
Rect Screen::safeArea() {
    Runtime* rt = Runtime::Current();
    // Matches the 1080 by 1920 that width() and height() fall back to, so the safe area covers the
    // whole default screen.
    return rt ? rt->display().safeArea : Rect{0, 0, 1080, 1920};
}

}  // namespace Engine
