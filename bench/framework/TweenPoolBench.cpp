// Frame cost of many running tweens, pool hand-outs of board-sized pools, and draining the
// main-thread queue.

#include <benchmark/benchmark.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/InvokeOnMainThread.h"
#include "framework/ObjectPool.h"
#include "framework/UIAnimation.h"
#include "headless/HeadlessBackend.h"

namespace {

using Engine::GameObject;
using Hollowpine::UIAnimation;

// Three benchmarks each take their own headless runtime from MakeRuntime and hold it for the whole
// function, because the objects they create live in its scene. The tween and queue benchmarks do
// their work through RunFrame, while the pool benchmark calls the pool directly and runs no frame.
// Setup stays outside the timed loops.
std::unique_ptr<Engine::Runtime> MakeRuntime() {
    Engine::Log::SetEchoToStderr(false);
    Engine::HeadlessOptions options;
    options.dataDirectory = std::filesystem::temp_directory_path().string();
    return std::make_unique<Engine::Runtime>(std::make_unique<Engine::HeadlessBackend>(options));
}

// One frame with N elements each running a looping position and alpha tween.
void BM_TweenFrame(benchmark::State& state) {
    auto runtime = MakeRuntime();
    for (int i = 0; i < state.range(0); ++i) {
        auto& element = GameObject::Create("element " + std::to_string(i));
        auto& group = element.AddComponent<Engine::CanvasGroup>();
        // The two tweens last 0.5 and 0.3 seconds, so their ends seldom fall in the same frame and
        // the looping work is spread out.
        UIAnimation& move = UIAnimation::PositionX(element.rectTransform(), 0.0f, 100.0f, 0.5f);
        // Both tweens must loop: the iteration count is open-ended, and tweens that finished would
        // leave later frames with nothing to measure.
        move.loopType = UIAnimation::LoopType::Reverse;
        move.style = UIAnimation::Style::EaseOut;
        move.Play();
        UIAnimation& fade = UIAnimation::Alpha(group, 0.0f, 1.0f, 0.3f);
        fade.loopType = UIAnimation::LoopType::Repeat;
        fade.Play();
    }
    for (auto _ : state)
        runtime->RunFrame();
    // One item is one tween in one frame, hence the factor 2: 100 elements over 10 frames count as
    // 2,000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) * 2);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

// Handing out every instance of a pool of N board cells and putting them all back.
void BM_PoolHandOutAll(benchmark::State& state) {
    auto runtime = MakeRuntime();
    GameObject& container = Hollowpine::ObjectPool::CreatePoolContainer(nullptr, "cells");
    GameObject& grid = GameObject::Create("grid");
    const int n = static_cast<int>(state.range(0));
    // Each instance is two objects, the cell and its line child, so handing one out moves a small
    // hierarchy and not a lone object.
    Hollowpine::ObjectPool pool(
        [](GameObject* parent) -> GameObject& {
            auto& cell = GameObject::Create("cell", parent);
            GameObject::Create("line", &cell);
            return cell;
        },
        n, &container, Hollowpine::PoolBehaviour::Deactivate);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(&pool.GetObject(&grid));
        // Everything must be back before the next pass, which again asks for n instances;
        // otherwise the requests would go beyond the pool's size.
        pool.ReturnAllObjectsToPool();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}
BENCHMARK(BM_PoolHandOutAll)->Arg(81)->Arg(400);

// Queuing N actions and running them in one frame.
void BM_MainThreadDrain(benchmark::State& state) {
    auto runtime = MakeRuntime();
    // The instance is created before the first Action call and outside the timed loop.
    Hollowpine::InvokeOnMainThread::CreateInstance();
    // Each frame adds 0 + 1 + ... + 999 = 499,500, which would overflow a 32-bit int after some
    // 4,300 frames.
    long long sum = 0;
    for (auto _ : state) {
        // Queuing is timed along with running. The argument must stay an int, since any_cast<int>
        // throws on any other type. The actions may capture sum by reference because RunFrame runs
        // them while it is still in scope.
        for (int i = 0; i < state.range(0); ++i)
            Hollowpine::InvokeOnMainThread::Action(
                [&sum](std::any arg) { sum += std::any_cast<int>(arg); }, i);
        runtime->RunFrame();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MainThreadDrain)->Arg(1000);

}  // namespace
