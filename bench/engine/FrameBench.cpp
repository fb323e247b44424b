// One frame of an interface scene of 1,000 objects through the headless runtime: a canvas, nested
// panels with canvas groups and layout, rows of images and texts, a scroll view, and one object in
// ten with a component that changes its element every frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "headless/HeadlessBackend.h"

namespace {

using namespace Engine;

// Turns its element a little and pulses its colour, as an animated icon would.
class Spinner : public Component {
public:
    void Update() override {
        rectTransform().localRotation += 90.0f * Time::deltaTime();
        if (auto* g = GetComponent<Graphic>())
            g->color.a = 0.5f + 0.5f * static_cast<float>((Time::frameCount() % 60)) / 60.0f;
    }
};

struct BenchScene {
    std::filesystem::path data;
    std::unique_ptr<Runtime> runtime;
    HeadlessBackend* headless = nullptr;
    int objects = 0;
    int animated = 0;

    explicit BenchScene(bool collectDrawList) {
        Log::SetEchoToStderr(false);
        data = std::filesystem::temp_directory_path() / "linkwell-engine-bench";
        std::filesystem::create_directories(data);
        HeadlessOptions options;
        options.dataDirectory = data.string();
        auto backend = std::make_unique<HeadlessBackend>(options);
        headless = backend.get();
        if (collectDrawList)
            headless->onPresent = [items = std::vector<UIDrawItem>()](Scene& scene) mutable {
                items.clear();
                CollectDrawItems(scene, items);
                benchmark::DoNotOptimize(items.data());
            };
        runtime = std::make_unique<Runtime>(std::move(backend));
        Build();
        runtime->RunFrame();
    }
    ~BenchScene() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    GameObject& Make(const std::string& name, GameObject* parent) {
        ++objects;
        return GameObject::Create(name, parent);
    }

    void Leaf(GameObject& parent, int index) {
        GameObject& leaf = Make("leaf" + std::to_string(index), &parent);
        if (index % 2) {
            auto& text = leaf.AddComponent<Text>();
            text.text = "Level " + std::to_string(index);
            text.raycastTarget = false;
        } else {
            leaf.AddComponent<Image>().sprite = "cell";
        }
        if (index % 10 == 0) {
            leaf.AddComponent<Spinner>();
            ++animated;
        }
    }

    void Build() {
        GameObject& canvas = Make("Canvas", nullptr);
        canvas.AddComponent<Canvas>();
        Make("EventSystem", nullptr).AddComponent<EventSystem>();
        int leaves = 0;
        // 12 panels of 6 rows of 8 leaves, each row laid out by a horizontal group.
        for (int p = 0; p < 12; ++p) {
            GameObject& panel = Make("panel" + std::to_string(p), &canvas);
            panel.rectTransform().sizeDelta = {1000, 900};
            panel.AddComponent<Image>();
            panel.AddComponent<CanvasGroup>().alpha = 0.9f;
            auto& column = panel.AddComponent<VerticalLayoutGroup>();
            column.spacing = 8;
            for (int r = 0; r < 6; ++r) {
                GameObject& row = Make("row", &panel);
                row.AddComponent<HorizontalLayoutGroup>().spacing = 4;
                for (int l = 0; l < 8; ++l)
                    Leaf(row, leaves++);
            }
        }
        // A scroll view whose list holds the rest.
        GameObject& view = Make("ScrollView", &canvas);
        view.rectTransform().sizeDelta = {1000, 1600};
        view.AddComponent<Image>();
        auto& scroll = view.AddComponent<ScrollRect>();
        GameObject& viewport = Make("Viewport", &view);
        viewport.rectTransform().StretchToParent();
        viewport.AddComponent<RectMask2D>();
        GameObject& content = Make("Content", &viewport);
        content.rectTransform().anchorMin = {0, 1};
        content.rectTransform().anchorMax = {1, 1};
        content.rectTransform().pivot = {0.5f, 1};
        content.rectTransform().sizeDelta = {0, 12000};
        auto& list = content.AddComponent<VerticalLayoutGroup>();
        list.childControlHeight = false;
        list.childForceExpandHeight = false;
        scroll.content = &content;
        scroll.viewport = &viewport;
        while (objects < 1000)
            Leaf(content, leaves++);
    }
};

void BM_InterfaceFrame(benchmark::State& state) {
    BenchScene bench(state.range(0) != 0);
    for (auto _ : state)
        bench.runtime->RunFrame();
    state.counters["objects"] = bench.objects;
    state.counters["animated"] = bench.animated;
}
// 0: the frame alone; 1: with the renderer's walk of the tree in draw order.
BENCHMARK(BM_InterfaceFrame)
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_InterfaceFrameWhileDragging(benchmark::State& state) {
    // A finger drags the list: every frame hit-tests the scene and scrolls.
    BenchScene bench(false);
    bench.headless->PointerDown(540, 960);
    bench.runtime->RunFrame();
    float y = 960;
    for (auto _ : state) {
        y = y > 1500 ? 400 : y + 7;
        bench.headless->PointerMove(540, y);
        bench.runtime->RunFrame();
    }
    state.counters["objects"] = bench.objects;
}
BENCHMARK(BM_InterfaceFrameWhileDragging)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
