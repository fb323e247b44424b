// Solver and generator speed: solving the shipped packs (median and worst level), generating
// levels with a proven unique solution on one core, and checking the whole shipped set.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>

#include "levelgen/Batch.h"
#include "levelgen/Check.h"
#include "levelgen/Files.h"
#include "solver/Generator.h"
#include "solver/Level.h"
#include "solver/Solver.h"

namespace {

namespace fs = std::filesystem;
using namespace Hollowpine::Linkwell;

// Registers Google Benchmark cases that drive the solver and the generator library. Each
// registration passes an index into kPacks or kSizes as its argument, so the order and length of
// those tables and the ranges given at registration must change together. Packs are loaded once
// through PackPuzzles and then only solved, while generation turns a Size into parameters through
// ParamsOf and counts what comes out. Results are reported as labels and counters beside the
// library's own times.
const char* const kPacks[] = {"classic_5x5",  "classic_7x7", "classic_9x9", "classic_10x10",
                              "shapes_ruins", "grand_8x12",  "grand_12x12", "grand_13x13",
                              "grand_14x14",  "grand_15x15"};

// Loads a pack on first use and serves later calls from a static map, so repeated runs of a
// benchmark don't read the files again. The returned reference stays valid as other packs are
// added, because a std::map never moves its elements. Files that fail to read are left out, and a
// pack that yields no puzzles gives an empty list.
const std::vector<Levels::Puzzle>& PackPuzzles(const std::string& pack) {
    static std::map<std::string, std::vector<Levels::Puzzle>> cache;
    auto it = cache.find(pack);
    if (it != cache.end()) return it->second;
    std::vector<LevelGen::Problem> missing;
    std::vector<Levels::Puzzle> puzzles;
    for (const auto& file :
         LevelGen::FindLevelFiles({fs::path(LINKWELL_ASSETS_DIR) / "levels" / pack}, missing)) {
        Levels::Level level;
        std::string error;
        if (Levels::ReadLevelFile(file, level, error)) puzzles.push_back(Levels::PuzzleOf(level));
    }
    return cache[pack] = puzzles;
}

void BM_SolveShippedPack(benchmark::State& state) {
    const std::string pack = kPacks[state.range(0)];
    const auto& puzzles = PackPuzzles(pack);
    // Also protects the statistics below: with no puzzles there would be no times, and the median
    // and maximum would index an empty vector.
    if (puzzles.empty()) {
        state.SkipWithError("pack not found");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        for (const auto& p : puzzles) {
            // Each solve is timed by hand because the library times only a whole pass over the
            // pack, which would hide the median and the worst level.
            const auto start = std::chrono::steady_clock::now();
            auto result = Levels::Solve(p);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            benchmark::DoNotOptimize(result);
        }
    }
    std::sort(times.begin(), times.end());
    state.SetLabel(pack);
    state.counters["levels"] = static_cast<double>(puzzles.size());
    // The samples cover all iterations: 30 puzzles over 2 iterations give 60 times, and index 30
    // picks the upper of the two middle ones.
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["max_ms"] = times.back();
}
BENCHMARK(BM_SolveShippedPack)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->Iterations(2);

struct Size {
    int rows, cols, minLines, maxLines;
    std::uint64_t proofLimit;  // 0: the generator's default
};
// The catalogue's sizes, and 20 x 20 at its density (about 14 cells a line).
const Size kSizes[] = {{5, 5, 4, 6, 0},     {7, 7, 6, 8, 0},        {9, 9, 8, 10, 0},
                       {10, 10, 9, 11, 0},  {12, 12, 10, 13, 0},    {14, 14, 12, 15, 0},
                       {15, 15, 13, 18, 0}, {20, 20, 23, 32, 20000}};

Levels::GeneratorParams ParamsOf(const Size& s) {
    Levels::GeneratorParams params;
    params.rows = s.rows;
    params.cols = s.cols;
    params.lines = {s.minLines, s.maxLines};
    params.nodeLimit = s.proofLimit;
    return params;
}

// One level with a proven unique solution per iteration, on this thread alone.
void BM_GenerateOneCore(benchmark::State& state) {
    const Size s = kSizes[state.range(0)];
    const Levels::GeneratorParams params = ParamsOf(s);
    // Lives outside the timed loop so that each level continues with the next attempt number;
    // starting again at 0 would ask for the same candidates every iteration.
    std::uint64_t attempt = 0;
    std::uint64_t candidates = 0;
    for (auto _ : state) {
        for (;;) {
            ++candidates;
            if (Levels::GenerateCandidate(params, 12345, attempt++).outcome ==
                Levels::Outcome::Accepted)
                break;
        }
    }
    state.SetLabel(std::to_string(s.cols) + "x" + std::to_string(s.rows));
    state.counters["levels_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Rejected candidates count too: 250 tried for 100 levels gives 2.5.
    state.counters["candidates_per_level"] =
        static_cast<double>(candidates) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GenerateOneCore)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
// (A hundred levels: which candidates a seed gives decides a small sample's rate.)
BENCHMARK(BM_GenerateOneCore)->DenseRange(4, 6)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_GenerateOneCore)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(3);

// The tool's batch on every core.
void BM_GenerateBatchAllCores(benchmark::State& state) {
    const Size s = kSizes[state.range(0)];
    const Levels::GeneratorParams params = ParamsOf(s);
    int made = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        LevelGen::BatchOptions options;
        options.count = 20;
        // A new seed for each batch, and below a fresh set, so no iteration starts from what an
        // earlier one left in it.
        options.seed = seed++;
        std::set<std::string> seen;
        // Adds the levels actually returned rather than the 20 asked for, so the rate stays true
        // if a batch comes back short.
        made += static_cast<int>(LevelGen::GenerateBatch(params, options, seen).levels.size());
    }
    state.SetLabel(std::to_string(s.cols) + "x" + std::to_string(s.rows) + ", " +
                   std::to_string(LevelGen::DefaultThreads()) + " threads");
    state.counters["levels_per_s"] = benchmark::Counter(made, benchmark::Counter::kIsRate);
}
// Arguments 2, 5 and 7 are the 9 x 9, 14 x 14 and 20 x 20 entries of kSizes. Wall-clock time is
// used because the library's default CPU time covers only the calling thread, not the workers.
BENCHMARK(BM_GenerateBatchAllCores)
    ->Arg(2)
    ->Arg(5)
    ->Arg(7)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

// `levelgen check assets/levels` with two threads, as on a small CI machine.
void BM_CheckShippedLevelsTwoThreads(benchmark::State& state) {
    std::vector<LevelGen::Problem> missing;
    // The directory search happens before the loop, so only the checking is timed.
    const auto files =
        LevelGen::FindLevelFiles({fs::path(LINKWELL_ASSETS_DIR) / "levels"}, missing);
    for (auto _ : state) {
        auto problems = LevelGen::CheckLevelFiles(files, 2);
        if (!problems.empty()) state.SkipWithError("shipped levels have problems");
    }
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_CheckShippedLevelsTwoThreads)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
