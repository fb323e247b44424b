// Linkwell: starts the engine on a backend and builds the scene.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "headless/HeadlessBackend.h"

#ifndef LINKWELL_DEFAULT_ASSETS_DIR
#define LINKWELL_DEFAULT_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = Linkwell::ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "linkwell: %s\n%s", error.c_str(), Linkwell::Usage().c_str());
        return 2;
    }
    if (cl->help) {
        std::printf("%s", Linkwell::Usage().c_str());
        return 0;
    }
    if (!cl->headless)
        Engine::Log::Warning("[Linkwell] This build has no window backend yet; running headless");

    Engine::HeadlessOptions options;
    if (cl->sizeGiven) {
        options.display.width = cl->width;
        options.display.height = cl->height;
    }
    options.display.safeArea = {0, 0, static_cast<float>(options.display.width),
                                static_cast<float>(options.display.height)};
    if (cl->dpi > 0) options.display.dpi = cl->dpi;
    options.dataDirectory = cl->dataDir.value_or(
        (std::filesystem::temp_directory_path() / "linkwell-headless").string());

    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.assetsDirectory = cl->assetsDir.value_or(LINKWELL_DEFAULT_ASSETS_DIR);
    Engine::Runtime runtime(std::make_unique<Engine::HeadlessBackend>(options), runtimeOptions);
    Engine::Log::Info("[Linkwell] Headless run, display " + std::to_string(options.display.width) +
                      "x" + std::to_string(options.display.height));
    long long frames = runtime.Run(cl->frames > 0 ? cl->frames : 600);
    Engine::Log::Info("[Linkwell] Ran " + std::to_string(frames) + " frames");
    return 0;
}
