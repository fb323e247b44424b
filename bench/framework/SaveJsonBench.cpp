// Writing and reading back the save file at sizes from a new player's to a completionist's.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "framework/JsonValue.h"
#include "framework/Utilities.h"
#include "platform/JsonNode.h"

namespace {

using Hollowpine::JsonArray;
using Hollowpine::JsonObject;
using Hollowpine::JsonValue;
using Hollowpine::Utilities;

// The "game" section for `packs` packs of 50 completed levels each, with 20 levels in
// progress, as the progress section lays it out.
JsonObject MakeSave(int packs) {
    // These three arrays run in parallel: each pack adds one entry to each of them under the same
    // pack_id.
    JsonArray stars;
    JsonArray lastCompleted;
    JsonArray statuses;
    for (int p = 0; p < packs; ++p) {
        const std::string packId = "pack_" + std::to_string(p);
        stars.push_back(JsonObject{{"pack_id", packId}, {"num_stars_earned", 40}});
        lastCompleted.push_back(JsonObject{{"pack_id", packId}, {"last_completed_level", 49}});
        std::string levels;
        for (int l = 0; l < 50; ++l) {
            // Level number and status alternate in one string with a single separator between them
            // all, so the text starts 0_0_1_1_2_0_3_1 and ends 49_1. That makes 100 numbers and
            // 239 characters for a pack.
            if (l > 0) levels += '_';
            levels += std::to_string(l) + "_" + std::to_string(l % 2);
        }
        statuses.push_back(JsonObject{{"pack_id", packId}, {"level_statuses", levels}});
    }
    JsonArray snapshots;
    // The number of snapshots is fixed at 20 whatever `packs` is, so they make up most of a
    // one-pack save and only a small share of a 200-pack one.
    for (int s = 0; s < 20; ++s) {
        JsonArray segments;
        for (int line = 0; line < 6; ++line) {
            JsonArray cells;
            for (int c = 0; c < 8; ++c) {
                cells.push_back(line);
                cells.push_back(c);
            }
            segments.push_back(cells);
        }
        snapshots.push_back(JsonObject{{"placed_line_segments", segments},
                                       {"num_moves", 12},
                                       {"hints", JsonArray{0, 3}},
                                       {"id", "level_" + std::to_string(s)}});
    }
    // star_amount agrees with the per-pack entries above, which hold 40 each: 20 packs give 800.
    // BM_ReadSaveFile looks up several of these keys by name, so a key renamed here must be
    // renamed there as well.
    JsonObject game{{"num_stars_earned", stars},  {"last_completed", lastCompleted},
                    {"level_statuses", statuses}, {"level_save_datas", snapshots},
                    {"star_amount", packs * 40},  {"ads_unlocked_packs", JsonArray{"pack_3"}},
                    {"hint_amount", 5},           {"num_levels_till_ad", -2}};
    return JsonObject{
        {"game", game},
        {"sound_manager", JsonObject{{"is_music_on", true}, {"is_sound_effects_on", true}}}};
}

void BM_WriteSaveFile(benchmark::State& state) {
    const JsonObject save = MakeSave(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Utilities::ConvertToJsonString(save, false);
        // The size is added up pass by pass, so the total is already the bytes of the whole run
        // and is not multiplied by the iteration count below.
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteSaveFile)->Arg(1)->Arg(20)->Arg(200);

// Parsing alone, with the text prepared before the loop. The parsed result is a temporary, so
// releasing it is timed as well. Set against BM_ReadSaveFile at the same size, the difference is
// roughly the cost of walking the tree.
void BM_ParseSaveFile(benchmark::State& state) {
    const std::string text =
        Utilities::ConvertToJsonString(MakeSave(static_cast<int>(state.range(0))), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(Platform::JsonNode::Parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseSaveFile)->Arg(1)->Arg(20)->Arg(200);

void BM_ReadSaveFile(benchmark::State& state) {
    const std::string text =
        Utilities::ConvertToJsonString(MakeSave(static_cast<int>(state.range(0))), false);
    for (auto _ : state) {
        auto root = Platform::JsonNode::Parse(text);
        const Platform::JsonNode game = (*root)["game"];
        // Everything read below is folded into this one sum, which is handed to DoNotOptimize at
        // the end, so the compiler can't drop the reads as unused.
        std::int64_t sum = game["star_amount"].AsInt();
        for (const Platform::JsonNode& pack : game["level_statuses"]) {
            sum += static_cast<std::int64_t>(pack["pack_id"].AsString().size() +
                                             pack["level_statuses"].AsString().size());
        }
        // This walk visits 20 snapshots of 6 segments with 16 numbers each, 1,920 integers a pass
        // at every size. Only the loop over packs above grows with the argument.
        for (const Platform::JsonNode& snapshot : game["level_save_datas"]) {
            for (const Platform::JsonNode& segment : snapshot["placed_line_segments"]) {
                for (const Platform::JsonNode& n : segment)
                    sum += n.AsInt();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadSaveFile)->Arg(1)->Arg(20)->Arg(200);

// The keys are made before the loop so that formatting them is not timed. They are all different,
// so no Add meets a key that is already there. Throughput is counted per added key, which lets the
// sizes from 8 to 10,000 be compared directly: a falling rate means that an Add costs more as the
// object grows.
void BM_JsonObjectAdd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back("level_" + std::to_string(i));
    for (auto _ : state) {
        JsonObject object;
        for (int i = 0; i < count; ++i)
            object.Add(keys[static_cast<std::size_t>(i)], i);
        benchmark::DoNotOptimize(object);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_JsonObjectAdd)->Arg(8)->Arg(16)->Arg(64)->Arg(1024)->Arg(10000);

}  // namespace
