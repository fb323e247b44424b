// Linkwell in a web browser: the game on the page's canvas (engine/backends/web), with the scene
// the page's address asks for (see WebQuery.h) in place of a command line.

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "FileArguments.h"
#include "GameScene.h"
#include "WebProbes.h"
#include "WebQuery.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "localization/Localization.h"
#include "web/WebBackend.h"
#include "web/WebJs.h"
#include "web/WebText.h"

namespace {

// The game lives as long as the page: the browser calls its frames after main() has returned.
std::unique_ptr<Engine::Runtime> runtime;
int languageToken = 0;
bool firstFrame = true;

// clang-format off
EM_JS(char*, linkwell_page_query, (), {
    var query = window.location.search || "";
    var size = lengthBytesUTF8(query) + 1;
    var out = _malloc(size);
    stringToUTF8(query, out, size);
    return out;
});

EM_JS(char*, linkwell_browser_language, (), {
    var language = navigator.language || "";
    var size = lengthBytesUTF8(language) + 1;
    var out = _malloc(size);
    stringToUTF8(language, out, size);
    return out;
});

EM_JS(void, linkwell_page_error, (const char* message), {
    var text = UTF8ToString(message);
    console.error("[Linkwell] " + text);
    var box = document.getElementById("linkwell-error");
    if (box) { box.textContent = text; box.hidden = false; }
});
// clang-format on

std::string Take(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

constexpr const char* kAssets = "/assets";

bool Frame() {
    bool running = runtime->RunFrame();
    if (firstFrame) {
        firstFrame = false;
        Engine::Log::Info("[Linkwell] First frame presented " +
                          std::to_string(static_cast<int>(lw_page_time())) +
                          " ms after the page began loading");
    }
    // Quit: the scene is gone (its save written); the runtime and its backend stay with the page,
    // which says the game has closed.
    if (!running) Hollowpine::Localization::Instance().UnsubscribeLanguageChanged(languageToken);
    return running;
}

}  // namespace

int main() {
    std::string error;
    auto query = Linkwell::ParseWebQuery(Take(linkwell_page_query()), kAssets, error);
    // The HTTP client's switch for test runs, which a page has no environment to carry.
    if (query && query->loopbackOnly) setenv("LINKWELL_LOOPBACK_ONLY", "1", 1);
    std::optional<Linkwell::CommandLine> cl;
    if (query) cl = Linkwell::ParseCommandLine(query->arguments, error);
    if (cl && !Linkwell::CheckFileArguments(*cl, error)) cl.reset();
    if (!cl) {
        linkwell_page_error(error.c_str());
        return 1;
    }
    // No language in the address: the browser's chooses.
    if (!cl->lang) {
        std::string browser = Take(linkwell_browser_language());
        if (!browser.empty()) cl->lang = browser;
    }

    Engine::WebOptions options;
    options.painter = query->painter == "2d"      ? Engine::WebPainter::Canvas2D
                      : query->painter == "webgl" ? Engine::WebPainter::WebGL
                                                  : Engine::WebPainter::Automatic;
    auto backend = std::make_unique<Engine::WebBackend>(options);
    Engine::WebBackend* web = backend.get();
    for (const std::string& key : query->ignored)
        Engine::Log::Info("[Linkwell] The address's '" + key +
                          "' is not one of the game's; left out");

    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.assetsDirectory = kAssets;
    runtime = std::make_unique<Engine::Runtime>(std::move(backend), runtimeOptions);
    if (!Linkwell::BuildSceneOf(*cl, error)) {
        linkwell_page_error(error.c_str());
        return 1;
    }

    // Chinese characters take the glyph forms of the display language.
    auto& localization = Hollowpine::Localization::Instance();
    web->text().SetLanguage(localization.Language());
    languageToken = localization.SubscribeLanguageChanged(
        [web](const std::string& language) { web->text().SetLanguage(language); });

    Linkwell::InstallWebProbes();

    // Hidden or closed: one frame at once, so the game sees its pause and writes its save.
    web->RunLoop(Frame, [] {
        if (runtime) runtime->RunFrame();
    });
    return 0;
}
