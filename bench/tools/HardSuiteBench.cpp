// The solver's search against the SAT solver on a fixed suite of hard boards (bench/tools/suite:
// 12 x 12 to 14 x 14, made once by generator version 1, whose proofs needed the SAT solver, with
// seeds no shipped pack uses; some with blocks and holes). Both prove every board from scratch,
// in one run, and must give the same answer.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "levelgen/Files.h"
#include "solver/Level.h"
#include "solver/Solver.h"

namespace {

namespace fs = std::filesystem;
using namespace Hollowpine::Linkwell;

struct Board {
    std::string name;
    Levels::Puzzle puzzle;
};

const std::vector<Board>& Suite() {
    static const std::vector<Board> boards = [] {
        std::vector<Board> out;
        std::vector<LevelGen::Problem> missing;
        for (const auto& file : LevelGen::FindLevelFiles({fs::path(LINKWELL_SUITE_DIR)}, missing)) {
            Levels::Level level;
            std::string error;
            if (Levels::ReadLevelFile(file, level, error))
                out.push_back({file.stem().string(), Levels::PuzzleOf(level)});
        }
        return out;
    }();
    return boards;
}

double TimeMs(const Levels::Puzzle& puzzle, Levels::Method method, int threads,
              Levels::Verdict& verdict) {
    Levels::SolveOptions options;
    options.method = method;
    options.threads = threads;
    const auto start = std::chrono::steady_clock::now();
    verdict = Levels::Solve(puzzle, options).verdict;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The whole suite by both methods: sums, share and the slowest board of each (the median of three
// runs). The argument is the search's threads (the SAT solver has one).
void BM_HardSuiteSearchAgainstSat(benchmark::State& state) {
    const auto& suite = Suite();
    if (suite.size() < 2) {
        state.SkipWithError("suite not found");
        return;
    }
    double search = 0;
    double sat = 0;
    double slowest = 0;
    double slowestSat = 0;
    std::string slowestName;
    for (auto _ : state) {
        for (const Board& b : suite) {
            Levels::Verdict bySearch;
            Levels::Verdict bySat;
            const double s = TimeMs(b.puzzle, Levels::Method::Search,
                                    static_cast<int>(state.range(0)), bySearch);
            const double t = TimeMs(b.puzzle, Levels::Method::Sat, 1, bySat);
            if (bySearch != bySat) {
                state.SkipWithError(("the methods disagree on " + b.name).c_str());
                return;
            }
            search += s;
            sat += t;
            slowestSat = std::max(slowestSat, t);
            if (s > slowest) {
                slowest = s;
                slowestName = b.name;
            }
        }
    }
    state.SetLabel(std::to_string(suite.size()) +
                   " boards, slowest for the search: " + slowestName);
    state.counters["search_sum_ms"] = search;
    state.counters["sat_sum_ms"] = sat;
    state.counters["search_share"] = search / sat;
    state.counters["search_max_ms"] = slowest;
    state.counters["sat_max_ms"] = slowestSat;
}
BENCHMARK(BM_HardSuiteSearchAgainstSat)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
