// Linkwell: starts the engine on the window (or headless) backend and builds the scene.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "FileArguments.h"
#include "GameScene.h"
#include "InputScript.h"
#include "ScriptTargets.h"
#include "engine/Application.h"
#include "engine/FolderLock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "headless/HeadlessBackend.h"
#include "localization/Localization.h"
#include "sdl/ImageDecoder.h"
#include "sdl/OffscreenRenderer.h"
#include "sdl/SdlBackend.h"
#include "sdl/TextEngine.h"
#include "sdl/UiRenderer.h"

#ifndef LINKWELL_DEFAULT_ASSETS_DIR
// Used when the build defines no folder. The path is relative, so it depends on the directory the
// game is started from.
#define LINKWELL_DEFAULT_ASSETS_DIR "assets"
#endif

namespace {

// Where the save file and preferences live.
std::string DataDirectory(const Linkwell::CommandLine& cl) {
    if (cl.dataDir) return *cl.dataDir;
    // A headless run gets a folder of its own under the temp directory, so it neither changes the
    // player's save nor competes for its lock.
    if (cl.headless) return (std::filesystem::temp_directory_path() / "linkwell-headless").string();
    return Engine::SdlBackend::DefaultDataDirectory();
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so the first-frame time logged later includes parsing, the
    // backend and building the scene.
    auto startedAt = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = Linkwell::ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "linkwell: %s\n%s", error.c_str(), Linkwell::Usage().c_str());
        // Exit code 2 means the request could not be used: bad options, files, script or scene.
        // Code 1 means the run itself failed: folder in use, no window, a failed screenshot or a
        // failed script.
        return 2;
    }
    if (cl->help) {
        std::printf("%s", Linkwell::Usage().c_str());
        return 0;
    }
    // Files and script are checked before the data folder is locked or a window opens, so a
    // mistake in them ends the run without either.
    if (!Linkwell::CheckFileArguments(*cl, error)) {
        std::fprintf(stderr, "linkwell: %s\n", error.c_str());
        return 2;
    }
    std::optional<Linkwell::InputScript> script;
    if (cl->script) {
        script = Linkwell::InputScript::Load(*cl->script, error);
        if (!script) {
            std::fprintf(stderr, "linkwell: %s\n", error.c_str());
            return 2;
        }
    }

    // One game at a time on a data folder: a second one would write over the first one's save.
    const std::string dataDirectory = DataDirectory(*cl);
    // Declared before the runtime, the lock is destroyed after it, so it is still there while
    // Shutdown runs.
    Engine::FolderLock dataLock = Engine::FolderLock::Acquire(dataDirectory);
    if (dataLock.state() == Engine::FolderLock::State::InUse) {
        const std::string running = "Linkwell is already running with its data in " + dataDirectory;
        const std::string advice = "Close it before starting it again.";
        std::fprintf(stderr, "linkwell: %s. %s\n", running.c_str(), advice.c_str());
        if (!cl->headless) Engine::SdlBackend::ShowError("Linkwell", running + ".\n" + advice);
        return 1;
    }
    // Neither in use nor held means the lock could not be taken at all. The game then plays on
    // with a warning, without protection from a second copy.
    if (!dataLock.held()) Engine::Log::Warning("[Linkwell] Running unlocked: " + dataLock.error());

    // The backend: a window, or no display at all.
    Engine::HeadlessBackend* headless = nullptr;
    // These two pointers only observe. Exactly one is set below, and the rest of main tests them
    // to tell the two kinds of run apart; the backend itself is owned by the unique_ptr and then
    // by the runtime.
    Engine::SdlBackend* window = nullptr;
    std::unique_ptr<Engine::Backend> backend;
    std::unique_ptr<Engine::OffscreenRenderer> offscreen;
    if (cl->headless) {
        Engine::HeadlessOptions options;
        options.display.width = cl->width;
        options.display.height = cl->height;
        options.display.safeArea = Linkwell::SafeAreaOf(*cl);
        // Without a positive dpi the display options keep their own default.
        if (cl->dpi > 0) options.display.dpi = cl->dpi;
        options.dataDirectory = dataDirectory;
        auto b = std::make_unique<Engine::HeadlessBackend>(options);
        headless = b.get();
        backend = std::move(b);
        // A headless run has no window to draw in, so this renderer supplies the text engine,
        // decodes pictures and makes the screenshots. It is declared before the runtime and so
        // outlives it, which the hooks that refer to it need.
        offscreen = std::make_unique<Engine::OffscreenRenderer>(cl->width, cl->height);
        // Pictures that arrive at run time are drawn by the screenshot renderer.
        headless->imageDecoder = [&offscreen](const std::string& id,
                                              const std::vector<std::uint8_t>& bytes, int& w,
                                              int& h, std::string& why) {
            return Engine::DecodeImageInto(offscreen->ui(), id, bytes, w, h, why);
        };
    } else {
        Engine::SdlOptions options;
        options.width = cl->width;
        options.height = cl->height;
        options.dpi = cl->dpi;
        options.dataDirectory = dataDirectory;
        options.framePacingLog = cl->frameLog;
        auto b = std::make_unique<Engine::SdlBackend>(options);
        // The backend reports failure through ok() rather than by throwing, so this must come
        // before the window is used.
        if (!b->ok()) {
            std::fprintf(stderr, "linkwell: %s\n", b->error().c_str());
            if (b->noDisplay())
                std::fprintf(stderr,
                             "To play without a display, run it under a virtual one "
                             "(xvfb-run -a scripts/play) or with no window at all "
                             "(scripts/play --headless).\n");
            return 1;
        }
        window = b.get();
        backend = std::move(b);
    }
    Engine::TextEngine& text = headless ? offscreen->text() : window->text();

    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.assetsDirectory = cl->assetsDir.value_or(LINKWELL_DEFAULT_ASSETS_DIR);
    // The backend pointer is empty after this move; later code reaches the backend through
    // headless or window.
    Engine::Runtime runtime(std::move(backend), runtimeOptions);

    if (!Linkwell::BuildSceneOf(*cl, error)) {
        std::fprintf(stderr, "linkwell: %s\n", error.c_str());
        return 2;
    }
    // Chinese characters take the glyph forms of the display language.
    auto& localization = Hollowpine::Localization::Instance();
    // The current language is set by hand because the subscription covers only later changes. The
    // callback refers to the text engine, so it is removed by its token before main returns.
    text.SetLanguage(localization.Language());
    auto languageToken = localization.SubscribeLanguageChanged(
        [&text](const std::string& language) { text.SetLanguage(language); });

    // Screenshots: the frame about to be presented, asked for by the script or by --screenshot
    // after the last frame.
    std::vector<std::string> shots;
    // Set by the window's callback or the headless present hook, and read once at the end to
    // choose the exit code.
    bool shotFailed = false;
    // Asks the runtime on each call, so a script sees the present height even after the display
    // has changed size.
    auto displayHeight = [&runtime] { return runtime.display().height; };
    std::optional<Linkwell::ScriptPlayer> player;
    if (script) {
        Linkwell::ScriptPlayer::Sink sink;
        // Scripted input enters through the backend as events, whichever kind is running.
        sink.inject = [&](const Engine::BackendEvent& e) {
            if (headless) headless->Inject(e);
            if (window) window->Inject(e);
        };
        sink.screenshot = [&shots](const std::string& path) { shots.push_back(path); };
        sink.displayHeight = displayHeight;
        sink.now = [] { return Engine::Time::unscaledTime(); };
        sink.locate = [](const std::string& name, int nth) {
            return Linkwell::LocateObject(name, nth);
        };
        sink.locateCell = Linkwell::LocateBoardCell;
        sink.gameBusy = Linkwell::GameShowsLoader;
        // The script is moved into the player here, so from now on only the player may be used.
        player.emplace(std::move(*script), std::move(sink));
    }
    // -1 stands for no limit. A count of 0 or less on the command line means the same.
    long long frames = cl->frames > 0 ? cl->frames : -1;
    // A headless run without a frame count ends with its script, or after ten seconds.
    if (headless && frames < 0 && !player) frames = 600;
    // The order matters: the player steps first because it may ask for a screenshot or a quit,
    // then the last frame is recognised, and then the window is given its next path.
    runtime.afterFrame = [&] {
        if (player) {
            player->Step();
            // Only a headless run without a frame count ends with its script; a window stays open
            // for playing on, and a given count runs to its end.
            if (headless && cl->frames <= 0 && player->finished() && !player->quitRequested())
                Engine::Application::Quit();
        }
        // Read after the player's step, so a quit asked for in this frame can still bring the
        // final --screenshot with it.
        bool last = (frames > 0 && Engine::Time::frameCount() >= frames) ||
                    Engine::Application::quitRequested();
        if (last && cl->screenshot) shots.push_back(*cl->screenshot);
        if (window && !shots.empty()) {
            // The window writes one file per frame; the rest follow in the next frames.
            window->RequestScreenshot(shots.front());
            shots.erase(shots.begin());
        }
    };
    if (window) {
        // A window's screenshot finishes later and reports here, so a failure can only be noted
        // for the exit code.
        window->onScreenshot = [&shotFailed](const std::string&, bool ok, const std::string&) {
            if (!ok) shotFailed = true;
        };
    }
    bool firstFrame = true;
    auto reportFirstFrame = [&] {
        if (!firstFrame) return;
        firstFrame = false;
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startedAt)
                .count();
        Engine::Log::Info("[Linkwell] First frame presented " +
                          std::to_string(static_cast<int>(ms)) + " ms after start");
    };
    if (headless) {
        // Nothing is drawn in a headless run unless a screenshot is waiting. The scene is then
        // rendered once, at the display's present size, and that picture is saved under each
        // waiting path.
        headless->onPresent = [&](Engine::Scene& scene) {
            if (!shots.empty()) {
                offscreen->Resize(runtime.display().width, runtime.display().height);
                offscreen->Render(scene);
                for (const std::string& path : shots) {
                    std::string why;
                    if (offscreen->SavePng(path, why)) {
                        Engine::Log::Info("[Linkwell] Screenshot written to " + path);
                    } else {
                        Engine::Log::Error("[Linkwell] Screenshot failed: " + why);
                        // One failed file does not stop the others from being written.
                        shotFailed = true;
                    }
                }
                shots.clear();
            }
            reportFirstFrame();
        };
    }

    if (headless) {
        Engine::Log::Info("[Linkwell] Headless run, display " + std::to_string(cl->width) + "x" +
                          std::to_string(cl->height));
    }
    long long ran = 0;
    // With a limit of 300 the loop stops after 300 frames, or sooner if the runtime stops; with -1
    // only the runtime ends it.
    while (runtime.running() && (frames <= 0 || ran < frames)) {
        runtime.RunFrame();
        // A window's first frame is reported once RunFrame returns, while a headless run reports
        // it from its present hook.
        if (window) reportFirstFrame();
        ++ran;
    }
    // Shut down here, while the player, the screenshot list and the other locals that the hooks
    // refer to still exist. Destructors alone would run in reverse order of declaration and remove
    // those first.
    runtime.Shutdown();
    localization.UnsubscribeLanguageChanged(languageToken);
    Engine::Log::Info("[Linkwell] Ran " + std::to_string(ran) + " frames");
    // A failed screenshot or script makes the run fail even if every frame ran, so test runs can
    // rely on the exit code.
    if (shotFailed || (player && player->failed())) return 1;
    return 0;
}
