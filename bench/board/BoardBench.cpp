// The board on a 15 x 15 level with 14 lines: one drag event that reaches a new cell, one release,
// one hint and one SetupLevel.
//
// The views are stood in for by hooks that copy every cell's picture into an array after each
// drawing pass, the work a cell view does when it switches its images to match.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "engine/Random.h"

namespace {

using namespace Hollowpine::Linkwell;

class ViewHooks : public BoardHooks {
public:
    void OnGridBuilt(const BoardModel& model) override {
        views.assign(std::size_t(model.Rows() * model.Cols()), GridCellPicture{});
    }
    void OnLinesDrawn(const BoardModel& model) override {
        std::size_t i = 0;
        for (const auto& row : model.Grid())
            for (const Cell& cell : row)
                views[i++] = cell.gridCell;
        benchmark::DoNotOptimize(views.data());
    }
    std::vector<GridCellPicture> views;
};

struct Fixture {
    Fixture() : rng(7), model(&hooks) {
        level = std::make_shared<LevelData>(
            LevelFile::FromPath(std::string(LINKWELL_TEST_FIXTURES_DIR) +
                                "/levels/grid_15x15_14_lines.txt"),
            "bench", 0);
        solved = std::make_shared<LevelSaveData>();
        solved->placedLineSegments = level->LinePositions();
        model.SetContainerSize(1000.0f, 1000.0f);
        model.SetRandom([this](int n) { return static_cast<int>(rng.Below(std::uint64_t(n))); });
        model.SetupLevel(level, solved);
        // Line 5 pressed at its first end and dragged into its neighbour's cells: the drawn
        // line crosses line 4, whose cells are marked cut and redrawn.
        const PositionList& line = level->LinePositions()[5];
        start = line.front();
        const PositionList& neighbour = level->LinePositions()[4];
        target = neighbour[neighbour.size() / 2];
    }

    Engine::SeededRandom rng;
    ViewHooks hooks;
    BoardModel model;
    std::shared_ptr<LevelData> level;
    std::shared_ptr<LevelSaveData> solved;
    CellPos start;
    CellPos target;
};

// Alternates between a jump into the neighbouring line and a return onto the line's own end,
// so every event reaches a new cell: walk or shortening, cut marking, drawing pass, fill text.
void BM_DragEventToNewCell(benchmark::State& state) {
    Fixture f;
    f.model.OnPointerDown(0, f.start);
    bool out = true;
    for (auto _ : state) {
        f.model.OnDrag(0, out ? f.target : f.start);
        out = !out;
    }
    f.model.OnPointerUp(0);
}
BENCHMARK(BM_DragEventToNewCell);

// A release that cuts the crossed line and commits the move; the board is restored untimed.
void BM_Release(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.model.OnPointerDown(0, f.start);
        f.model.OnDrag(0, f.target);
        const auto begin = std::chrono::steady_clock::now();
        f.model.OnPointerUp(0);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        f.model.UndoLastMove();
    }
}
BENCHMARK(BM_Release)->UseManualTime();

// A hint on a board that shows only end points; taken back untimed by undo.
void BM_Hint(benchmark::State& state) {
    Fixture f;
    f.model.SetupLevel(f.level, std::make_shared<LevelSaveData>());
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        f.model.ShowHint();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        f.model.UndoLastMove();
        f.model.CurrentLevelSaveData()->hintLineIndices.clear();
    }
}
BENCHMARK(BM_Hint)->UseManualTime();

// Setting the level up again and restoring all 14 solved lines from the snapshot.
void BM_SetupLevel(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        f.model.SetupLevel(f.level, f.solved);
}
BENCHMARK(BM_SetupLevel);

}  // namespace
