// What the game's flow costs at 1080 x 1920 on the headless renderer: moving on to the next level
// (the game manager sets the catalogue's largest level up on the board, counts it and reports it)
// followed by its completion (the star, the status, the popup opening), and one frame of the game
// screen with the level-complete popup open over it, drawing included.
//
//   build/release/bench/app/app_bench --benchmark_filter=BM_Game[NF] --benchmark_repetitions=10
//       --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "GameFlow.h"
#include "Managers.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/PopupManager.h"
#include "headless/HeadlessBackend.h"
#include "progression/GameEventManager.h"
#include "progression/GameManager.h"
#include "sdl/OffscreenRenderer.h"

namespace {

using Hollowpine::Linkwell::GameEventManager;
using Hollowpine::Linkwell::GameManager;

struct GameScene {
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::OffscreenRenderer> frame;

    /// The game's screens over an empty home screen, with `pack`'s first level started.
    explicit GameScene(const char* pack) {
        Engine::Log::SetEchoToStderr(false);
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / "linkwell-game-bench";
        std::filesystem::remove_all(data);
        Engine::HeadlessOptions options;
        options.display = {1080, 1920, 420.0f, {0, 0, 1080, 1920}};
        options.dataDirectory = data.string();
        Engine::RuntimeOptions ro;
        ro.assetsDirectory = LINKWELL_BENCH_ASSETS_DIR;
        runtime = std::make_unique<Engine::Runtime>(
            std::make_unique<Engine::HeadlessBackend>(options), ro);
        frame = std::make_unique<Engine::OffscreenRenderer>(1080, 1920);
        Linkwell::BuildManagers("English");
        Linkwell::BuildStandaloneGame(Linkwell::LevelChoice{pack, 1});
        Frames(30);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime->RunFrame();
    }

    static void Complete(int moves) {
        GameEventManager::Instance()->SendEvent(GameEventManager::EventId_ActiveLevelCompleted,
                                                {moves});
    }
};

void BM_GameNextLevelAndItsCompletion(benchmark::State& state) {
    GameScene game("grand_15x15");
    GameManager& manager = *GameManager::Instance();
    manager.unlockAllLevels = true;
    const auto& pack = *manager.FindPackInfo("grand_15x15");
    int level = 0;
    for (auto _ : state) {
        manager.StartLevel(pack, pack.LevelDatas()[static_cast<size_t>(level)]);
        GameScene::Complete(20);
        state.PauseTiming();
        // The popup closes (no choice), ready for the next completion.
        Hollowpine::PopupManager::Instance()->GetPopupById("level_complete")->Hide(true);
        game.Frames(20);
        level = (level + 1) % pack.NumLevels();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameNextLevelAndItsCompletion)->Unit(benchmark::kMillisecond);

void BM_GameFrameWithTheLevelCompletePopup(benchmark::State& state) {
    GameScene game("grand_15x15");
    GameScene::Complete(18);
    game.Frames(120);  // the popup is in, the star and the bar have settled
    game.frame->Render(game.runtime->scene());
    double ui = 0, draw = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        game.runtime->RunFrame();
        const auto t1 = std::chrono::steady_clock::now();
        game.frame->Render(game.runtime->scene());
        ui += std::chrono::duration<double>(t1 - t0).count() +
              game.frame->ui().stats().collectSeconds;
        draw += game.frame->ui().stats().drawSeconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ui_pass_ms"] = ui / n * 1e3;
    state.counters["draw_ms"] = draw / n * 1e3;
}
BENCHMARK(BM_GameFrameWithTheLevelCompletePopup)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
