// What destroying many objects costs: a board of N cell views (an object with an image and a
// behaviour each) under one container, among a few hundred other components, destroyed at the
// end of a frame one by one (leaving a level) or all at once (quitting).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"

namespace {

using namespace Engine;

class CellBehaviour : public Component {};

struct BoardScene {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    GameObject* container = nullptr;

    explicit BoardScene(int cells) {
        // The rest of a game screen, created first as it is in the game.
        for (int i = 0; i < 300; ++i)
            GameObject::Create("screen" + std::to_string(i)).AddComponent<CellBehaviour>();
        container = &GameObject::Create("GridContainer");
        for (int i = 0; i < cells; ++i) {
            GameObject& cell = GameObject::Create("cell", container);
            cell.AddComponent<Image>();
            cell.AddComponent<CellBehaviour>();
        }
    }
};

void Report(benchmark::State& state) {
    state.counters["objects"] = static_cast<double>(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Every cell destroyed by its own call, gone at the end of the frame.
void BM_DestroyCellsAtEndOfFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    const int cells = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        BoardScene board(cells);
        state.ResumeTiming();
        for (int i = board.container->childCount() - 1; i >= 0; --i)
            Destroy(board.container->GetChild(i));
        board.scene->EndFrame();
        benchmark::DoNotOptimize(board.scene->componentCount());
        state.PauseTiming();
        board.scene.reset();
        state.ResumeTiming();
    }
    Report(state);
}
BENCHMARK(BM_DestroyCellsAtEndOfFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The whole scene at once, as when the application quits.
void BM_DestroyWholeScene(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    const int cells = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        BoardScene board(cells);
        state.ResumeTiming();
        board.scene.reset();
    }
    Report(state);
}
BENCHMARK(BM_DestroyWholeScene)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
