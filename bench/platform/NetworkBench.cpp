// What the network services cost: one HTTP request from start to the answer read on the calling
// thread, against a server on 127.0.0.1 (so the client's own overhead: queueing, the worker,
// curl), and reading a remote value as a 64-bit integer (done at every interstitial request).
//
//   build/release/bench/platform/platform_bench --benchmark_repetitions=10
//       --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "LocalHttpServer.h"
#include "platform/http/HttpClient.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace {

void BM_HttpRoundTripOnLoopback(benchmark::State& state) {
    LinkwellTest::LocalHttpServer server;
    server.Serve("/config.json", 200, R"({"inter_time_interval": 45})", "application/json");
    server.Start();
    Platform::HttpClient client;
    const std::string url = server.Url("/config.json");
    for (auto _ : state) {
        auto op = client.Get(url);
        while (!op->IsDone())
            std::this_thread::yield();
        benchmark::DoNotOptimize(op->Response().body.size());
        if (!op->Response().Succeeded()) state.SkipWithError("request failed");
    }
}
BENCHMARK(BM_HttpRoundTripOnLoopback)->Unit(benchmark::kMicrosecond);

void BM_RemoteIntervalRead(benchmark::State& state) {
    Platform::RemoteConfigService service({"", ""}, nullptr);
    service.SetDefaults({{"inter_time_interval", "60"}});
    for (auto _ : state)
        benchmark::DoNotOptimize(service.GetValue("inter_time_interval").AsInt64());
}
BENCHMARK(BM_RemoteIntervalRead);

}  // namespace
