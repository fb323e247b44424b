// What a frame of the board screen costs at 1080 x 1920 on the headless software renderer, on a
// 15 x 15 level of 14 lines with 13 of them laid by hints: a frame during a drag (the finger
// reaches a new cell every frame, so the line, its tint, the cursor and the fill counter change),
// an idle frame (nothing changes) and a frame drawn whole. Each is the whole frame: the runtime's
// frame (input, updates, layout) and the drawing.
//
//   build/release/bench/app/app_bench --benchmark_filter='BoardDrag|BoardIdle|BoardWhole'
//       --benchmark_repetitions=10 --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BoardScreen.h"
#include "HeadlessFrame.h"
#include "Managers.h"
#include "board/GameGrid.h"
#include "engine/GameObject.h"

namespace {

using Hollowpine::Linkwell::CellPos;
using Hollowpine::Linkwell::GameGrid;

struct BoardFrame {
    LinkwellBench::Headless h{1080, 1920};
    GameGrid* grid = nullptr;
    /// The solution of the line left to draw.
    std::vector<CellPos> path;
    /// Pixels drawn again, summed over the frames.
    double redrawn = 0;

    BoardFrame() {
        Linkwell::BuildManagers("English");
        Linkwell::BuildBoardScreen(std::filesystem::path(LINKWELL_BENCH_FIXTURES_DIR) / "levels" /
                                   "grid_15x15_14_lines.txt");
        h.runtime->RunFrame();
        if (Engine::GameObject* board = h.runtime->scene().Find("Board"))
            grid = board->GetComponent<GameGrid>();
        if (!grid) return;
        const auto& solution = grid->Model().CurrentLevelData()->LinePositions();
        for (size_t i = 0; i + 1 < solution.size(); ++i)
            grid->ShowHint();
        for (const auto& line : grid->Model().PlacedLines())
            if (!line.IsConnected()) path = solution[static_cast<size_t>(line.lineIndex)];
        for (int i = 0; i < 30; ++i)  // artwork, texts and the counters settle
            Frame();
    }

    /// One frame of the runtime and its drawing, in seconds; the drawing alone in `draw`.
    double Frame(double* draw = nullptr) {
        auto t0 = std::chrono::steady_clock::now();
        h.runtime->RunFrame();
        auto t1 = std::chrono::steady_clock::now();
        h.frame->Render(h.runtime->scene());
        auto t2 = std::chrono::steady_clock::now();
        if (draw) *draw += std::chrono::duration<double>(t2 - t1).count();
        redrawn += static_cast<double>(h.frame->ui().stats().redrawnPixels);
        return std::chrono::duration<double>(t2 - t0).count();
    }

    void Report(benchmark::State& state, double total, double draw) const {
        const double n = static_cast<double>(state.iterations());
        state.counters["frame_ms"] = total / n * 1e3;
        state.counters["ui_pass_ms"] = (total - draw) / n * 1e3;
        state.counters["draw_ms"] = draw / n * 1e3;
        state.counters["images"] = h.frame->ui().stats().images;
        // The share of the frame's pixels drawn again, on average.
        state.counters["redrawn_pct"] = redrawn / n / (1080.0 * 1920.0) * 100.0;
    }
};

/// The finger walks the last line's solution up to the cell before its far end and back, one
/// cell a frame, so the line grows and shrinks without ever joining.
void BM_BoardDragFrame(benchmark::State& state) {
    BoardFrame f;
    if (f.path.size() < 3) {
        state.SkipWithError("no line left to draw");
        return;
    }
    auto at = [&f](size_t i) { return f.grid->CellScreenPosition(f.path[i]); };
    Engine::Vector2 p = at(0);
    f.h.backend->PointerDown(p.x, p.y);
    f.Frame();
    const size_t last = f.path.size() - 2;
    size_t i = 0;
    int step = 1;
    double total = 0, draw = 0;
    f.redrawn = 0;
    for (auto _ : state) {
        if (i == last) step = -1;
        if (i == 0) step = 1;
        i = static_cast<size_t>(static_cast<int>(i) + step);
        p = at(i);
        f.h.backend->PointerMove(p.x, p.y);
        total += f.Frame(&draw);
    }
    f.Report(state, total, draw);
}
BENCHMARK(BM_BoardDragFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Frames in which nothing changes, drawn only where they changed (`whole` false) or whole.
void StillFrames(benchmark::State& state, bool whole) {
    BoardFrame f;
    f.h.frame->ui().incremental = !whole;
    double total = 0, draw = 0;
    f.redrawn = 0;
    for (auto _ : state)
        total += f.Frame(&draw);
    f.Report(state, total, draw);
}

void BM_BoardIdleFrame(benchmark::State& state) {
    StillFrames(state, false);
}
BENCHMARK(BM_BoardIdleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The same board drawn whole in every frame: what a frame costs when all of it changes (a fade
/// of the whole screen, a new layout).
void BM_BoardWholeFrame(benchmark::State& state) {
    StillFrames(state, true);
}
BENCHMARK(BM_BoardWholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
