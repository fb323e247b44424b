// What the advertising controller costs the frame that asks it: an interstitial request at a level
// start that the interval holds back (the remote value read, the wait written to the log), and one
// SDK callback (its log line with the local time, its event handed to the dispatcher; the four
// services' own cost is AnalyticsBench's).
//
//   build/release/bench/services/services_bench --benchmark_filter=Ads
//       --benchmark_repetitions=10 --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "headless/HeadlessBackend.h"
#include "platform/ads/AdsSdk.h"
#include "services/ads/ADSController.h"
#include "services/analytics/Analytics.h"

namespace {

using Hollowpine::Linkwell::ADSController;

/// A headless scene with the controller over a seeded SDK, every format loaded.
class LoadedAds {
public:
    LoadedAds() {
        Engine::Log::SetEchoToStderr(false);
        Tarnwick::Analytics::Reset();
        folder_ = std::filesystem::temp_directory_path() / "linkwell-ads-bench";
        std::filesystem::create_directories(folder_);
        Engine::HeadlessOptions options;
        options.dataDirectory = folder_.string();
        Engine::RuntimeOptions runtimeOptions;
        runtimeOptions.assetsDirectory = LINKWELL_BENCH_ASSETS_DIR;
        runtime_.emplace(std::make_unique<Engine::HeadlessBackend>(options), runtimeOptions);
        Platform::AdsSettings settings;
        settings.seed = 3;
        Platform::AdContentSource content;
        content.creative = [](Platform::AdFormat, int) {
            return std::optional<Platform::AdCreative>(Platform::AdCreative{});
        };
        sdk_ = std::make_unique<Platform::AdsSdk>(settings, content);
        ads = &Engine::GameObject::Create("ADSController").AddComponent<ADSController>(*sdk_);
        ads->SDK_KEY = "bench-key";
        ads->adsData = {{"IOS", "i", "r", "b"}, {"Android", "inter", "rewarded", "banner"}};
        for (int i = 0; i < 180; ++i)
            runtime_->RunFrame();
    }
    ~LoadedAds() {
        runtime_.reset();
        sdk_.reset();
        std::filesystem::remove_all(folder_);
    }
    Platform::AdsSdk& sdk() { return *sdk_; }

    ADSController* ads = nullptr;

private:
    std::filesystem::path folder_;
    std::optional<Engine::Runtime> runtime_;
    std::unique_ptr<Platform::AdsSdk> sdk_;
};

void BM_AdsInterstitialRequestHeldBackByTheInterval(benchmark::State& state) {
    LoadedAds scene;
    if (!scene.sdk().IsInterstitialReady("inter")) state.SkipWithError("nothing loaded");
    scene.ads->_lastShowInterstitialAds = std::chrono::system_clock::now();
    for (auto _ : state)
        scene.ads->ShowInter();
}
BENCHMARK(BM_AdsInterstitialRequestHeldBackByTheInterval);

void BM_AdsLoadedCallback(benchmark::State& state) {
    LoadedAds scene;
    for (auto _ : state)
        scene.sdk().onInterstitialLoaded.Invoke("inter");
}
BENCHMARK(BM_AdsLoadedCallback);

}  // namespace
