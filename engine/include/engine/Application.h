#pragma once
// The application as the game sees it: frame rate, data path, version, browser, quit, splash
// screen, pause and focus, and the screen it draws on.

#include <string>

#include "engine/Math.h"

namespace Engine {

class Application {
public:
    /// Frames per second the game asks for; -1 means the platform's default (60).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// The writable data directory, as the platform gives it (no trailing slash).
    static const std::string& persistentDataPath();
    static const std::string& version();
    /// Opens the address in the browser (logged at information level).
    static void OpenURL(const std::string& url);
    /// Puts a text on the system clipboard (logged at information level); false when there is
    /// no clipboard (headless), which is logged too.
    static bool SetClipboardText(const std::string& text);
    /// The last address opened (for tests and the headless runtime).
    static const std::string& lastOpenedUrl();
    /// Ends the application after the current frame; the scene is destroyed as at any end.
    static void Quit();
    static bool quitRequested();
    /// The start-up splash screen has gone (it is shown for the first frames of a run).
    static bool isSplashScreenFinished();
    static bool isPaused();
    static bool isFocused();

    // Set by the runtime.
    static void SetPersistentDataPath(std::string path);
    static void SetSplashScreenFinished(bool finished);
    /// Delivers OnApplicationPause to every component when the state changes.
    static void SetPaused(bool paused);
    /// Delivers OnApplicationFocus to every component when the state changes.
    static void SetFocused(bool focused);
    static void Reset();
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    /// In screen pixels, origin bottom-left.
    static Rect safeArea();
};

}  // namespace Engine
