// What the ads' pictures cost: building the picture of the largest level (15 x 15 cell views, as a
// full-screen ad does when it appears), and a frame of the runtime while a rewarded video of that
// level plays, the level solving itself a little further every frame.
//
//   build/release/bench/app/app_bench --benchmark_filter='Ad|Rewarded' --benchmark_repetitions=10
//       --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "AdContent.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "headless/HeadlessBackend.h"
#include "platform/ads/AdsSdk.h"

namespace {

std::unique_ptr<Engine::Runtime> HeadlessRuntime() {
    Engine::Log::SetEchoToStderr(false);
    Engine::HeadlessOptions options;
    options.dataDirectory = std::filesystem::temp_directory_path().string();
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.assetsDirectory = LINKWELL_BENCH_ASSETS_DIR;
    return std::make_unique<Engine::Runtime>(std::make_unique<Engine::HeadlessBackend>(options),
                                             runtimeOptions);
}

void BM_AdPictureOfTheLargestLevel(benchmark::State& state) {
    auto runtime = HeadlessRuntime();
    for (auto _ : state) {
        Engine::GameObject& frame = Engine::GameObject::Create("AdArtwork");
        frame.rectTransform().sizeDelta = {800, 800};
        benchmark::DoNotOptimize(Linkwell::DrawLevelThumbnail(
            frame, Hollowpine::Linkwell::LevelFile::FromResource("levels/grand_15x15/1.txt")));
        Engine::Destroy(frame);
        runtime->RunFrame();
    }
    runtime->Shutdown();
}
BENCHMARK(BM_AdPictureOfTheLargestLevel)->Unit(benchmark::kMicrosecond);

void BM_FrameWithARewardedVideoOfTheLargestLevel(benchmark::State& state) {
    auto owned = HeadlessRuntime();
    Engine::Runtime& runtime = *owned;
    Hollowpine::Linkwell::PackInfo pack;
    pack.packId = "grand_15x15";
    pack.packName = "Summit";
    pack.packDescription = "15x15";
    pack.levelFiles.push_back(
        Hollowpine::Linkwell::LevelFile::FromResource("levels/grand_15x15/1.txt"));
    Platform::AdsSettings settings;
    settings.sdkKey = "bench";
    settings.initLatencySeconds = 0;
    settings.loadLatencySeconds = 0;
    settings.rewardedSeconds = 1e6;  // plays for the whole run
    settings.seed = 1;
    Platform::AdsSdk sdk(settings, Linkwell::GameAdContent({pack}));
    sdk.InitializeSdk();
    runtime.RunFrame();
    runtime.RunFrame();
    sdk.LoadRewardedAd("rewarded");
    runtime.RunFrame();
    runtime.RunFrame();
    sdk.ShowRewardedAd("rewarded");
    if (!sdk.IsFullscreenAdShowing()) state.SkipWithError("the video is not on screen");
    for (auto _ : state)
        runtime.RunFrame();
    runtime.Shutdown();
}
BENCHMARK(BM_FrameWithARewardedVideoOfTheLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
