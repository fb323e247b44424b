#pragma once
// A headless runtime and an offscreen frame of the same size, for the benchmarks of what a frame
// costs: the runtime's frame (updates, layout) and the drawing of the interface by SDL's software
// renderer, the one headless screenshots use.

#include <filesystem>
#include <memory>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "headless/HeadlessBackend.h"
#include "sdl/OffscreenRenderer.h"

namespace LinkwellBench {

struct Headless {
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::OffscreenRenderer> frame;
    Engine::HeadlessBackend* backend = nullptr;

    Headless(int w, int h) {
        Engine::Log::SetEchoToStderr(false);
        Engine::HeadlessOptions options;
        options.display = {w, h, 420.0f, {0, 0, static_cast<float>(w), static_cast<float>(h)}};
        options.dataDirectory =
            (std::filesystem::temp_directory_path() / "linkwell-bench").string();
        Engine::RuntimeOptions ro;
        ro.assetsDirectory = LINKWELL_BENCH_ASSETS_DIR;
        auto b = std::make_unique<Engine::HeadlessBackend>(options);
        backend = b.get();
        runtime = std::make_unique<Engine::Runtime>(std::move(b), ro);
        frame = std::make_unique<Engine::OffscreenRenderer>(w, h);
    }
};

}  // namespace LinkwellBench
