// Frames of the game's menu screens, in the game's own scene at 1080 x 1920: the bundle screen
// sliding from bundle to bundle (a step started again as soon as the last one has finished) and
// the level list of a pack flung up and down. Each is measured as the runtime's frame (updates,
// tweens, the list's window, layout) and, with drawing, drawn too by the headless (software)
// renderer; the slowest frame is reported beside the mean (a slide's first frame draws the new
// bundle's rows). The frames that show a screen are drawn too, before the measuring starts, so
// the renderer's very first frame (the artwork made, the whole frame drawn) is not among them.
//
//   build/release/bench/app/app_bench --benchmark_filter='BundleSlide|LevelListScroll'
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "GameScene.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ScreenManager.h"
#include "headless/HeadlessBackend.h"
#include "progression/GameEventManager.h"
#include "progression/GameManager.h"
#include "progression/screens/BundleScreen.h"
#include "sdl/OffscreenRenderer.h"

namespace {

using Engine::GameObject;
using Hollowpine::Linkwell::GameManager;

/// The game's scene, headless, for a player who has answered the question about ads.
struct Game {
    std::unique_ptr<Engine::OffscreenRenderer> frame;
    std::unique_ptr<Engine::Runtime> runtime;
    bool drawn;
    explicit Game(bool drawnFrames) : drawn(drawnFrames) {
        Engine::Log::SetEchoToStderr(false);
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / "linkwell-menu-bench";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(data / "save.json") << "{\"ads_controller\":{\"ad_consent\":false}}";
        frame = std::make_unique<Engine::OffscreenRenderer>(1080, 1920);
        Engine::HeadlessOptions options;
        options.display = {1080, 1920, 420.0f, {0, 0, 1080, 1920}};
        options.dataDirectory = data.string();
        Engine::RuntimeOptions runtimeOptions;
        runtimeOptions.assetsDirectory = LINKWELL_BENCH_ASSETS_DIR;
        runtime = std::make_unique<Engine::Runtime>(
            std::make_unique<Engine::HeadlessBackend>(options), runtimeOptions);
        std::string error;
        Linkwell::BuildGameScene("English", false, std::nullopt, error);
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    /// One frame; returns its seconds (and draws it when asked).
    double Frame() {
        auto t0 = std::chrono::steady_clock::now();
        runtime->RunFrame();
        if (drawn) frame->Render(runtime->scene());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    Hollowpine::ScreenManager& Screens() { return *Hollowpine::ScreenManager::Instance(); }
    /// Shows a screen and lets its transition finish.
    void Show(const std::string& id) {
        Screens().Show(id);
        Frames(40);
    }
};

void Report(benchmark::State& state, double seconds, double slowest) {
    state.counters["frame_ms"] = seconds / static_cast<double>(state.iterations()) * 1e3;
    state.counters["slowest_ms"] = slowest * 1e3;
}

void BM_BundleSlideFrame(benchmark::State& state) {
    Game game(state.range(0) != 0);
    game.Show("bundles");
    auto* screen = game.runtime->scene()
                       .Find("BundleScreen")
                       ->GetComponent<Hollowpine::Linkwell::BundleScreen>();
    const int bundles = static_cast<int>(GameManager::Instance()->BundleInfos().size());
    int direction = 1;
    double seconds = 0, slowest = 0;
    for (auto _ : state) {
        if (!screen->isAnimatingContainers()) {
            const int next = screen->currentBundleIndex() + direction;
            if (next < 0 || next >= bundles) direction = -direction;
            if (direction > 0)
                screen->OnRightButtonClicked();
            else
                screen->OnLeftButtonClicked();
        }
        const double s = game.Frame();
        seconds += s;
        slowest = std::max(slowest, s);
    }
    Report(state, seconds, slowest);
}
BENCHMARK(BM_BundleSlideFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LevelListScrollFrame(benchmark::State& state) {
    Game game(state.range(0) != 0);
    const auto& pack = GameManager::Instance()->BundleInfos().at(0).packInfos.at(0);
    Hollowpine::Linkwell::GameEventManager::Instance()->SendEvent(
        Hollowpine::Linkwell::GameEventManager::EventId_PackSelected, {pack});
    game.Show("pack_levels");
    auto* scroll = game.runtime->scene().Find("LevelList")->GetComponent<Engine::ScrollRect>();
    Engine::RectTransform& content =
        game.runtime->scene().Find("LevelListContent")->rectTransform();
    const float range =
        std::max(0.0f, scroll->contentBounds().height - scroll->viewBounds().height);
    // Flung down and back up again whenever it slows: rows come and go at both ends.
    float direction = 1.0f;
    double seconds = 0, slowest = 0;
    for (auto _ : state) {
        if (std::abs(scroll->velocity.y) < 1500.0f) {
            if (content.anchoredPosition.y >= range - 1.0f) direction = -1.0f;
            if (content.anchoredPosition.y <= 1.0f) direction = 1.0f;
            scroll->velocity = {0, 4000.0f * direction};
        }
        const double s = game.Frame();
        seconds += s;
        slowest = std::max(slowest, s);
    }
    Report(state, seconds, slowest);
    state.counters["scroll_range"] = range;
}
BENCHMARK(BM_LevelListScrollFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
