// The board on a 15 x 15 level with 14 lines: one drag event that reaches a new cell, one release,
// one hint and one SetupLevel; the solution's replay on the solved board: its start, and one frame
// of it (a 60 Hz frame, whether or not a cell changes).
//
// The model benchmarks stand the views in by hooks that copy every cell's picture into an array
// after each drawing pass. The "WithViews" drag runs the real GameGrid on a headless runtime: the
// pointer event through the component, 225 pooled GridCell views switching their images, the
// cursor and the counters.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "board/GameGrid.h"
#include "board/SolutionReplay.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "headless/HeadlessBackend.h"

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

// The same drag through the game screen's component and its views.
void BM_DragEventToNewCellWithViews(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    Engine::HeadlessOptions options;
    options.dataDirectory = std::filesystem::temp_directory_path().string();
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.assetsDirectory = LINKWELL_TEST_ASSETS_DIR;
    Engine::Runtime runtime(std::make_unique<Engine::HeadlessBackend>(options), runtimeOptions);
    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& boardObject = Engine::GameObject::Create("Board", &canvas);
    boardObject.rectTransform().sizeDelta = {1000.0f, 1000.0f};
    boardObject.AddComponent<Engine::Image>();
    GameGrid& grid = boardObject.AddComponent<GameGrid>();
    Engine::GameObject& container = Engine::GameObject::Create("Container", &boardObject);
    container.rectTransform().sizeDelta = {1000.0f, 1000.0f};
    grid.gridContainer = &container;
    Engine::GameObject& cursor = Engine::GameObject::Create("Cursor", &container);
    grid.cursorImage = &cursor.AddComponent<Engine::Image>();
    for (const char* name : {"Moves", "Lines", "Fill"}) {
        Engine::Text& text = Engine::GameObject::Create(name, &canvas).AddComponent<Engine::Text>();
        if (std::string(name) == "Moves") grid.moveAmountText = &text;
        if (std::string(name) == "Lines") grid.lineAmountText = &text;
        if (std::string(name) == "Fill") grid.fillAmountText = &text;
    }
    grid.Initialize();
    runtime.RunFrame();

    Fixture f;
    grid.SetupLevel(f.level, f.solved);
    Engine::PointerEventData down;
    down.position = grid.CellScreenPosition(f.start);
    grid.OnPointerDown(down);
    Engine::PointerEventData out = down;
    out.position = grid.CellScreenPosition(f.target);
    bool away = true;
    for (auto _ : state) {
        grid.OnDrag(away ? out : down);
        away = !away;
    }
    grid.OnPointerUp(down);
}
BENCHMARK(BM_DragEventToNewCellWithViews);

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

// The replay's start on the solved board: its own copy of the level set up, the lines timed.
void BM_SolutionReplayStart(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        SolutionReplay replay(f.model);
        benchmark::DoNotOptimize(replay.Duration());
    }
}
BENCHMARK(BM_SolutionReplayStart);

// One frame of the replay, all the way through it at 60 frames a second and round again.
void BM_SolutionReplayFrame(benchmark::State& state) {
    Fixture f;
    SolutionReplay replay(f.model);
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(replay.ShowAt(t));
        t += 1.0f / 60.0f;
        if (t > replay.Duration()) t = 0.0f;
    }
}
BENCHMARK(BM_SolutionReplayFrame);

}  // namespace
