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

// Arguments: the number of cells; 0 when every cell is destroyed by its own call and gone at the
// end of the frame, 1 when the whole scene goes at once, as when the application quits.
void BM_DestroyCells(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    const int cells = static_cast<int>(state.range(0));
    const bool wholeScene = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        BoardScene board(cells);
        state.ResumeTiming();
        if (wholeScene) {
            board.scene.reset();
            continue;
        }
        for (int i = board.container->childCount() - 1; i >= 0; --i)
            Destroy(board.container->GetChild(i));
        board.scene->EndFrame();
        benchmark::DoNotOptimize(board.scene->componentCount());
        state.PauseTiming();
        board.scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(cells);
    state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(BM_DestroyCells)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
