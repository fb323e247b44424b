// The save manager's whole write (sections, text, temporary file, flush, rename) and the sound
// manager's per-frame cost with many one-shots playing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "framework/SaveManager.h"
#include "framework/SoundManager.h"
#include "headless/HeadlessBackend.h"

namespace {

namespace fs = std::filesystem;
using Hollowpine::JsonArray;
using Hollowpine::JsonObject;

// A headless runtime in a temporary data folder.
struct Game {
    fs::path folder;
    std::unique_ptr<Engine::Runtime> runtime;

    Game() {
        std::random_device rd;
        // The random number gives each instance its own folder, so a run does not pick up files
        // left by another one.
        folder = fs::temp_directory_path() / ("linkwell-bench-" + std::to_string(rd()));
        fs::create_directories(folder);
        Engine::HeadlessOptions options;
        options.dataDirectory = folder.string();
        runtime =
            std::make_unique<Engine::Runtime>(std::make_unique<Engine::HeadlessBackend>(options));
        Engine::Log::SetEchoToStderr(false);
    }
    ~Game() {
        // The runtime is destroyed before its data folder is removed, so nothing it does while
        // shutting down finds the folder already gone.
        runtime.reset();
        // With an error code, remove_all reports a failed deletion instead of throwing, and an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// A progress section of `packs` packs of 50 levels.
class Progress : public Engine::Component, public Hollowpine::ISaveable {
public:
    // AddComponent constructs the component without arguments, so the size is assigned afterwards
    // and has to be set before the first Save.
    int packs = 1;
    std::string SaveId() const override { return "game"; }
    JsonObject Save() override {
        JsonArray statuses;
        for (int p = 0; p < packs; ++p) {
            std::string levels;
            // Every level counts as completed with status 1: the string starts 0_1_1_1_2_1, and
            // only level 0 goes without a leading separator.
            for (int l = 0; l < 50; ++l)
                levels += (l ? "_" : "") + std::to_string(l) + "_1";
            statuses.push_back(
                JsonObject{{"pack_id", "pack_" + std::to_string(p)}, {"level_statuses", levels}});
        }
        return JsonObject{{"star_amount", packs * 50}, {"pack_level_statuses", statuses}};
    }
};

void BM_SaveManagerSave(benchmark::State& state) {
    Game game;
    auto& object = Engine::GameObject::Create("managers");
    auto& manager = object.AddComponent<Hollowpine::SaveManager>();
    auto& progress = object.AddComponent<Progress>();
    progress.packs = static_cast<int>(state.range(0));
    manager.Register(progress);
    object.AddComponent<Hollowpine::SoundManager>();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.Save());
    // Read after the loop, so this is the size left by the last save. The file must exist by then,
    // since this overload of file_size throws when it does not.
    state.counters["bytes"] = static_cast<double>(fs::file_size(game.folder / "save.json"));
}
BENCHMARK(BM_SaveManagerSave)->Arg(1)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// Frames with overlapping one-shots: each frame plays four and cleans up the ended ones.
void BM_SoundManagerFrame(benchmark::State& state) {
    Game game;
    auto& object = Engine::GameObject::Create("SoundManager");
    auto& sound = object.AddComponent<Hollowpine::SoundManager>();
    // Four one-shots a frame, each lasting `n` / 4 frames.
    const double length = static_cast<double>(state.range(0)) / 4.0 / 60.0;
    // A silent clip made in code needs no sound file. Its id has to match the one passed to Play
    // below.
    sound.soundInfos = {{"tile-placed", Engine::AudioClip::Silent("tile", length),
                         Hollowpine::SoundType::SoundEffect, false, 1.0f}};
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i)
            sound.Play("tile-placed");
        game.runtime->RunFrame();
    }
    // A count taken after the last frame, not an average over the run. It shows whether the
    // overlap came near the requested number.
    state.counters["playing"] = static_cast<double>(sound.playingAudioSources().size());
}
BENCHMARK(BM_SoundManagerFrame)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
