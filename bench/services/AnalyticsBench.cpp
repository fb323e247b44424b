// What one analytics event costs the frame that reports it: the catalogue call, the dispatcher,
// the four providers and their services up to the hand-over to the event writer's thread, which
// writes the four files meanwhile. And what going to the background costs: the flush that waits
// for the disk.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/analytics/AnalyticsSdks.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/providers/GameProviders.h"

namespace {

namespace fs = std::filesystem;
using Linkwell::Analytics::AnalyticsEvents;
using Platform::Analytics::AnalyticsSdks;

/// The four services on a fresh folder, and the four providers registered.
class Services {
public:
    Services() {
        std::random_device rd;
        folder_ = fs::temp_directory_path() / ("linkwell-bench-" + std::to_string(rd()));
        Platform::Analytics::AnalyticsSdkOptions options;
        options.folder = folder_.string();
        options.files.maxFileBytes = 8ull << 20;
        options.files.queueCapacity = 1 << 16;
        options.socialAppId = "318604257719342";
        AnalyticsSdks& sdks = AnalyticsSdks::Start(options);
        sdks.Device().Activate("6f3b2c91-4d7e-4a58-b0c3-9e21d8f47a65");
        sdks.Social().Init();
        Tarnwick::Analytics::Reset();
        Kestrel::Analytics::RegisterGameProviders("K7R2WQ9M4TZ8B3XN6P1D5HVJ0C8LYF2G");
    }
    ~Services() {
        AnalyticsSdks::Shutdown();
        Tarnwick::Analytics::Reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    std::uint64_t Dropped() const { return AnalyticsSdks::Current()->Writer().DroppedLines(); }

private:
    fs::path folder_;
};

void BM_LevelStartedToTheFourServices(benchmark::State& state) {
    Services services;
    int counter = 0;
    for (auto _ : state)
        AnalyticsEvents::LevelStarted("Classic", ++counter, 7);
    state.counters["dropped_lines"] = static_cast<double>(services.Dropped());
}
BENCHMARK(BM_LevelStartedToTheFourServices);

void BM_EventWithoutParametersToTheFourServices(benchmark::State& state) {
    Services services;
    for (auto _ : state)
        AnalyticsEvents::RewardedHint();
    state.counters["dropped_lines"] = static_cast<double>(services.Dropped());
}
BENCHMARK(BM_EventWithoutParametersToTheFourServices);

// Going to the background: one event's four lines, then the wait until they are with the
// operating system.
void BM_EventThenFlushOnPause(benchmark::State& state) {
    Services services;
    for (auto _ : state) {
        AnalyticsEvents::GameAppMinimized();
        AnalyticsSdks::Current()->Flush();
    }
}
BENCHMARK(BM_EventThenFlushOnPause)->Unit(benchmark::kMicrosecond);

}  // namespace
