// What a frame costs on the headless renderer (SDL's software renderer at 1080 x 1920): a game
// screen holding a 15 x 15 board of cell views and 50 texts, split into the UI pass (the
// runtime's frame: updates, layout, and collecting the draw list) and the drawing; the board
// screen itself on a 15 x 15 level of 18 lines, with its texts fitted to their places. Then the
// game binary's start-up to its first presented frame, and the peak memory of a headless run.
//
//   build/release/bench/app/app_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "BoardScreen.h"
#include "Gallery.h"
#include "HeadlessFrame.h"
#include "Managers.h"
#include "Theme.h"
#include "board/GameGrid.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "sdl/Artwork.h"

namespace {

using Engine::GameObject;

constexpr int kBoard = 15;

/// A cell view as the board builds it: every image it can show, of which a cell on a full board
/// shows its background, two to four grid lines or borders, the placed tint and one line piece.
/// With `everything`, every image is shown (the most a cell can cost).
void BuildCell(GameObject& board, int row, int col, float size, bool everything) {
    GameObject& cell = GameObject::Create("Cell", &board);
    auto& rt = cell.rectTransform();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
    rt.anchoredPosition = {static_cast<float>(col) * size, -static_cast<float>(row) * size};
    rt.sizeDelta = {size, size};
    auto add = [&](const std::string& sprite, Engine::Color color, bool shown) {
        GameObject& o = GameObject::Create(sprite, &cell);
        o.rectTransform().StretchToParent();
        auto& image = o.AddComponent<Engine::Image>();
        image.sprite = sprite;
        image.color = color;
        image.raycastTarget = false;
        o.SetActive(shown || everything);
    };
    Engine::Color line = Linkwell::LineColors[static_cast<size_t>((row * 3 + col / 5) % 16)];
    add("cell/background", Linkwell::Theme::Board, true);
    add("cell/block", Linkwell::Theme::Block, false);
    add("cell/topLine", Linkwell::Theme::GridLine, row > 0);
    add("cell/bottomLine", Linkwell::Theme::GridLine, row < kBoard - 1);
    add("cell/leftLine", Linkwell::Theme::GridLine, col > 0);
    add("cell/rightLine", Linkwell::Theme::GridLine, col < kBoard - 1);
    add("cell/topBorder", Linkwell::Theme::Outline, row == 0);
    add("cell/bottomBorder", Linkwell::Theme::Outline, row == kBoard - 1);
    add("cell/leftBorder", Linkwell::Theme::Outline, col == 0);
    add("cell/rightBorder", Linkwell::Theme::Outline, col == kBoard - 1);
    add("cell/topLeftCorner", Linkwell::Theme::Outline, row == 0 && col == 0);
    add("cell/topRightCorner", Linkwell::Theme::Outline, row == 0 && col == kBoard - 1);
    add("cell/bottomLeftCorner", Linkwell::Theme::Outline, row == kBoard - 1 && col == 0);
    add("cell/bottomRightCorner", Linkwell::Theme::Outline, row == kBoard - 1 && col == kBoard - 1);
    add("cell/placed", {line.r, line.g, line.b, Linkwell::Theme::PlacedAlpha}, true);
    int shownPiece = col % 5 == 0 ? 3 : (col % 5 == 4 ? 4 : 6);  // ends and straight runs
    int i = 0;
    for (const char* piece : Engine::Artwork::LinePieceNames())
        add(std::string("line/") + piece, line, i++ == shownPiece);
}

/// The game screen: a header with texts, the board as the hero, counters and buttons with texts.
GameObject& BuildGameScreen(bool everything) {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    GameObject& bg = GameObject::Create("Background", &canvas);
    bg.rectTransform().StretchToParent();
    bg.AddComponent<Engine::Image>().color = Linkwell::Theme::Background;
    GameObject& board = GameObject::Create("Board", &canvas);
    auto& br = board.rectTransform();
    br.sizeDelta = {1000, 1000};
    float size = 1000.0f / kBoard;
    for (int r = 0; r < kBoard; ++r)
        for (int c = 0; c < kBoard; ++c)
            BuildCell(board, r, c, size, everything);
    for (int i = 0; i < 50; ++i) {
        GameObject& t = GameObject::Create("Text", &canvas);
        auto& rt = t.rectTransform();
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.pivot = {0, 1};
        rt.anchoredPosition = {
            40.0f + static_cast<float>(i % 5) * 200.0f,
            -40.0f - static_cast<float>(i / 5) * 40.0f - (i >= 25 ? 1300.0f : 0.0f)};
        rt.sizeDelta = {190, 40};
        auto& text = t.AddComponent<Engine::Text>();
        text.text = "Moves " + std::to_string(i);
        text.fontSize = 30;
        text.color = Linkwell::Theme::TextPrimary;
        text.raycastTarget = false;
    }
    return canvas;
}

using LinkwellBench::Headless;

void BM_GameScreenFrame(benchmark::State& state) {
    bool everything = state.range(0) != 0;
    Headless h(1080, 1920);
    BuildGameScreen(everything);
    h.runtime->RunFrame();
    h.frame->Render(h.runtime->scene());  // artwork and text textures made once, at start
    double ui = 0, collect = 0, draw = 0;
    int images = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        h.runtime->RunFrame();
        auto t1 = std::chrono::steady_clock::now();
        h.frame->Render(h.runtime->scene());
        ui += std::chrono::duration<double>(t1 - t0).count();
        collect += h.frame->ui().stats().collectSeconds;
        draw += h.frame->ui().stats().drawSeconds;
        images = h.frame->ui().stats().images;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["runtime_ms"] = ui / n * 1e3;
    state.counters["collect_ms"] = collect / n * 1e3;
    state.counters["ui_pass_ms"] = (ui + collect) / n * 1e3;
    state.counters["draw_ms"] = draw / n * 1e3;
    state.counters["frame_ms"] = (ui + collect + draw) / n * 1e3;
    state.counters["images_drawn"] = images;
    state.counters["texts"] = h.frame->ui().stats().texts;
}
BENCHMARK(BM_GameScreenFrame)
    ->ArgName("every_image")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// The board screen on the largest level of the catalogue, solved by hints (every cell shows a
/// line piece and its tint), in a language whose counters shrink to fit: one frame of the
/// runtime and its drawing.
void BM_BoardScreenFrame(benchmark::State& state) {
    Headless h(1080, 1920);
    Linkwell::BuildManagers("Portuguese");
    Linkwell::BuildBoardScreen(std::filesystem::path(LINKWELL_BENCH_ASSETS_DIR) / "levels" /
                               "grand_15x15" / "1.txt");
    h.runtime->RunFrame();
    if (auto* board = h.runtime->scene().Find("Board"))
        if (auto* grid = board->GetComponent<Hollowpine::Linkwell::GameGrid>())
            for (size_t i = 0; i < grid->Model().PlacedLines().size(); ++i)
                grid->ShowHint();
    for (int i = 0; i < 60; ++i)  // the banner's animation ends
        h.runtime->RunFrame();
    h.frame->Render(h.runtime->scene());
    double ui = 0, draw = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        h.runtime->RunFrame();
        auto t1 = std::chrono::steady_clock::now();
        h.frame->Render(h.runtime->scene());
        ui += std::chrono::duration<double>(t1 - t0).count() + h.frame->ui().stats().collectSeconds;
        draw += h.frame->ui().stats().drawSeconds;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["ui_pass_ms"] = ui / n * 1e3;
    state.counters["draw_ms"] = draw / n * 1e3;
    state.counters["texts"] = h.frame->ui().stats().texts;
}
BENCHMARK(BM_BoardScreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The gallery in-process: runtime, scene, sounds, artwork and the first frame drawn (the fonts
/// are found once per process, so this is a warm start).
void BM_GalleryWarmStart(benchmark::State& state) {
    for (auto _ : state) {
        Headless h(1080, 1920);
        Linkwell::BuildScene("English");
        h.runtime->RunFrame();
        h.frame->Render(h.runtime->scene());
        benchmark::DoNotOptimize(h.frame->PixelAt(10, 10));
    }
}
BENCHMARK(BM_GalleryWarmStart)->Unit(benchmark::kMillisecond)->UseRealTime();

struct ChildRun {
    double seconds = 0;
    long maxRssKb = 0;
    int status = -1;
};

ChildRun RunBinary(const std::vector<std::string>& args) {
    ChildRun r;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string bin = LINKWELL_BINARY;
        argv.push_back(bin.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stderr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.maxRssKb = usage.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// The game binary from exec to the end of its first presented frame (headless, 1080 x 1920,
/// with a screenshot so that the frame is really drawn), then quitting: a cold start.
void BM_BinaryStartToFirstFrame(benchmark::State& state) {
    std::string shot =
        (std::filesystem::temp_directory_path() / "linkwell-bench-first.png").string();
    for (auto _ : state) {
        ChildRun r = RunBinary(
            {"--headless", "--size", "1080x1920", "--frames", "1", "--screenshot", shot,
             "--data-dir", (std::filesystem::temp_directory_path() / "linkwell-bench").string()});
        if (r.status != 0) state.SkipWithError("the game binary failed");
    }
}
BENCHMARK(BM_BinaryStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

/// Peak resident memory of a headless run of ten seconds of game time at 1080 x 1920, drawing a
/// screenshot at the end.
void BM_HeadlessRunPeakMemory(benchmark::State& state) {
    std::string shot =
        (std::filesystem::temp_directory_path() / "linkwell-bench-last.png").string();
    long peak = 0;
    for (auto _ : state) {
        ChildRun r = RunBinary(
            {"--headless", "--size", "1080x1920", "--frames", "600", "--screenshot", shot,
             "--data-dir", (std::filesystem::temp_directory_path() / "linkwell-bench").string()});
        if (r.status != 0) state.SkipWithError("the game binary failed");
        peak = std::max(peak, r.maxRssKb);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_HeadlessRunPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
