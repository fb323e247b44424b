// Sending a game event: the declaration check and synchronous delivery to its handlers.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "headless/HeadlessBackend.h"
#include "progression/GameEventManager.h"

namespace {

using Hollowpine::Linkwell::EventData;
using Hollowpine::Linkwell::GameEventManager;
using Hollowpine::Linkwell::PackInfo;

// Measures how long SendEvent takes with a varying number of handlers and with a small or a large
// argument. Bus builds a runtime and a GameEventManager, registers counting handlers for two
// events and runs one frame before any event is sent. Delivery is synchronous, so the time of a
// send includes its handlers, which do no more than raise the shared counter.
struct Bus {
    std::unique_ptr<Engine::Runtime> runtime;
    // Not owned: the component belongs to its GameObject in the runtime's scene, so the pointer is
    // good only as long as runtime lives.
    GameEventManager* bus = nullptr;
    long long delivered = 0;

    explicit Bus(int handlers) {
        Engine::Log::SetEchoToStderr(false);
        runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::HeadlessBackend>());
        bus = &Engine::GameObject::Create("GameEventManager").AddComponent<GameEventManager>();
        for (int i = 0; i < handlers; ++i) {
            // The handlers capture this, so a Bus must stay where it was built; a moved one would
            // leave them counting into the old object.
            bus->RegisterEventHandler(
                "ActiveLevelCompleted",
                [this](const std::string&, const EventData&) { ++delivered; });
            bus->RegisterEventHandler(
                "PackSelected", [this](const std::string&, const EventData&) { ++delivered; });
        }
        runtime->RunFrame();
    }
};

void BM_SendMoves(benchmark::State& state) {
    Bus bus(static_cast<int>(state.range(0)));
    // The argument list is built anew for each send and is part of the measured time.
    for (auto _ : state)
        bus.bus->SendEvent("ActiveLevelCompleted", {42});
    benchmark::DoNotOptimize(bus.delivered);
}
// With 8, Bus registers 16 handlers, but only the 8 for this event name are called per send.
BENCHMARK(BM_SendMoves)->Arg(1)->Arg(8);

void BM_SendPack(benchmark::State& state) {
    Bus bus(1);
    PackInfo pack;
    pack.packId = "classic_5x5";
    pack.packName = "Classic";
    pack.packDescription = "Fifty levels on a five by five grid";
    // Gives the pack 50 level files, numbered from 1, so that the event carries a payload of
    // realistic size.
    for (int i = 1; i <= 50; ++i)
        pack.levelFiles.push_back(Hollowpine::Linkwell::LevelFile::FromResource(
            "levels/classic_5x5/" + std::to_string(i) + ".txt"));
    for (auto _ : state)
        bus.bus->SendEvent("PackSelected", {pack});
    benchmark::DoNotOptimize(bus.delivered);
}
BENCHMARK(BM_SendPack);

}  // namespace
