// Start-up work of progression: reading and checking the shipped catalogue, and the save
// section of a player far into the game, written and read back.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/Utilities.h"
#include "platform/JsonNode.h"
#include "progression/Catalogue.h"
#include "progression/GameProgress.h"

namespace {

using Hollowpine::Linkwell::BundleInfo;
using Hollowpine::Linkwell::Catalogue;
using Hollowpine::Linkwell::GameProgress;
using Hollowpine::Linkwell::PackInfo;

// Measures loading the shipped catalogue, and writing and reading the save section of a game in
// which all of it is completed. ShippedCatalogue points Resources at the assets folder and must
// run before anything else loads. Its bundles feed FinishedGame, whose progress is saved to JSON
// text in one benchmark, and parsed once and loaded repeatedly in another.
std::vector<BundleInfo> ShippedCatalogue() {
    Engine::Log::SetEchoToStderr(false);
    Engine::Resources::SetRoot(LINKWELL_ASSETS_DIR);
    return Catalogue::Load();
}

void BM_LoadShippedCatalogue(benchmark::State& state) {
    // Called for its side effects, the resource root and the quiet log; the result is dropped. It
    // also means that the first timed load is not the first read of the files.
    ShippedCatalogue();
    for (auto _ : state) {
        std::vector<BundleInfo> bundles = Catalogue::Load();
        benchmark::DoNotOptimize(bundles);
    }
}
BENCHMARK(BM_LoadShippedCatalogue)->Unit(benchmark::kMillisecond);

// Every level of the shipped catalogue completed, with a snapshot in every pack.
GameProgress FinishedGame(const std::vector<BundleInfo>& bundles) {
    GameProgress progress;
    progress.unlockAllLevels = true;
    for (const BundleInfo& bundle : bundles)
        for (const PackInfo& pack : bundle.PackInfos()) {
            // Levels with an odd index pass 1 and those with an even index 0, so the save holds a
            // mix of both values.
            for (const auto& level : pack.LevelDatas())
                progress.RecordLevelComplete(*level, level->LevelIndex() % 2);
            // Runs after the pack's levels are recorded, so the snapshot belongs to a level that
            // is already complete. Calling front() requires every pack to have at least one level.
            progress.GetOrCreateLevelSaveData(*pack.LevelDatas().front())->numMoves = 3;
        }
    progress.SetHintAmount(12);
    return progress;
}

void BM_SaveSectionOfAFinishedGame(benchmark::State& state) {
    GameProgress progress = FinishedGame(ShippedCatalogue());
    for (auto _ : state) {
        // Both steps are timed, building the node tree in Save and turning it into text.
        std::string text = Hollowpine::Utilities::ConvertToJsonString(progress.Save(), false);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SaveSectionOfAFinishedGame)->Unit(benchmark::kMicrosecond);

void BM_LoadSectionOfAFinishedGame(benchmark::State& state) {
    GameProgress saved = FinishedGame(ShippedCatalogue());
    // Parsed once before the loop, so the timing covers LoadSave without the JSON parsing.
    const std::optional<Platform::JsonNode> section =
        Platform::JsonNode::Parse(Hollowpine::Utilities::ConvertToJsonString(saved.Save(), false));
    for (auto _ : state) {
        // A fresh object for each pass, so no load meets the state left by an earlier one;
        // constructing and destroying it is part of the time.
        GameProgress progress;
        benchmark::DoNotOptimize(progress.LoadSave(*section));
    }
}
BENCHMARK(BM_LoadSectionOfAFinishedGame)->Unit(benchmark::kMicrosecond);

}  // namespace
