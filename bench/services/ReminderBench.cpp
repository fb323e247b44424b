// What going to the background and coming back costs the main thread because of the evening
// reminder: cancelling, looking up the texts, scheduling, and writing the schedule file in the
// data folder atomically (flushed to disk) each time it changes.
//
//   build/release/bench/services/services_bench --benchmark_repetitions=10
//       --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "headless/HeadlessBackend.h"
#include "localization/Localization.h"
#include "localization/LozalizationService.h"
#include "services/notifications/PushNotifications.h"

namespace {

using Hollowpine::Linkwell::PushNotifications;

void BM_ReminderAtBackgroundingAndReturn(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    auto folder = std::filesystem::temp_directory_path() / "linkwell-reminder-bench";
    std::filesystem::create_directories(folder);
    Engine::HeadlessOptions options;
    options.dataDirectory = folder.string();
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.assetsDirectory = LINKWELL_BENCH_ASSETS_DIR;
    Engine::Runtime runtime(std::make_unique<Engine::HeadlessBackend>(options), runtimeOptions);
    Hollowpine::LozalizationService::UseEngineResources();
    Hollowpine::Localization::Instance().Load();
    PushNotifications::UseService(std::make_shared<Platform::LocalNotificationService>(
        (folder / "notifications.json").string(), nullptr));
    auto& push = Engine::GameObject::Create("PushNotifications").AddComponent<PushNotifications>();
    for (auto _ : state) {
        push.OnApplicationPause(true);
        push.OnApplicationPause(false);
    }
    PushNotifications::UseService(nullptr);
    runtime.Shutdown();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReminderAtBackgroundingAndReturn)->Unit(benchmark::kMicrosecond);

}  // namespace
