// Frames of the framework's moving interface at 1080 x 1920: a recyclable list of 1,000 rows
// being flung up and down (how many item views exist is reported), and a popup zooming in over a
// game screen of 15 x 15 cells. Each is measured as the runtime's frame (updates, tweens, the
// list's window, layout) and, with drawing, the frame drawn too by the headless (software)
// renderer.
//
//   build/release/bench/framework/framework_bench --benchmark_filter='Fling|Zoom'
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only   (one line)

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Popup.h"
#include "framework/PopupManager.h"
#include "framework/RecyclableListHandler.h"
#include "headless/HeadlessBackend.h"
#include "sdl/OffscreenRenderer.h"

namespace {

using Engine::GameObject;

// Two benchmarks build a UI scene by hand and time single frames of it. Headless owns the runtime
// and the off-screen renderer, and each benchmark constructs it before creating any GameObject.
// Child, Picture and Label assemble the objects; one drawn frame then runs uncounted before the
// loop. Inside the loop, Headless::Frame returns the seconds of each frame, which are summed and
// divided by the iteration count for the frame_ms counter. The fling keeps a list of 1,000 rows
// moving, while the zoom shows its popup again whenever it is no longer in the Showing state.
struct Headless {
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::OffscreenRenderer> frame;
    Headless() {
        Engine::Log::SetEchoToStderr(false);
        Engine::HeadlessOptions options;
        options.display = {1080, 1920, 420.0f, {0, 0, 1080, 1920}};
        options.dataDirectory =
            (std::filesystem::temp_directory_path() / "linkwell-bench").string();
        runtime =
            std::make_unique<Engine::Runtime>(std::make_unique<Engine::HeadlessBackend>(options));
        frame = std::make_unique<Engine::OffscreenRenderer>(1080, 1920);
    }
    /// One frame; returns its seconds (and draws it when asked).
    double Frame(bool drawn) {
        // The clock spans both the update and the optional drawing, so subtracting the undrawn
        // run's frame_ms from the drawn run's gives roughly the cost of Render.
        auto t0 = std::chrono::steady_clock::now();
        runtime->RunFrame();
        // Drawing comes after RunFrame, so the picture shows the state this frame has just
        // produced, not the one before.
        if (drawn) frame->Render(runtime->scene());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

GameObject& Child(const std::string& name, GameObject& parent, Engine::Vector2 size,
                  Engine::Vector2 position = {}) {
    GameObject& o = GameObject::Create(name, &parent);
    o.rectTransform().sizeDelta = size;
    o.rectTransform().anchoredPosition = position;
    return o;
}

// Switches raycastTarget off, so these decorative images are no targets for pointer hits.
// RowPrefab adds the row's own image directly instead, which leaves that flag at its default on
// the object that also carries the Button.
Engine::Image& Picture(GameObject& o, const char* sprite, Engine::Color color) {
    auto& image = o.AddComponent<Engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

Engine::Text& Label(GameObject& o, const std::string& text, int size) {
    auto& t = o.AddComponent<Engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.raycastTarget = false;
    return t;
}

// ---- the list --------------------------------------------------------------------------------

class Row : public Hollowpine::RecyclableListItem<int> {
public:
    // A weak reference does not keep the text alive, so Setup has to test it before each use.
    Engine::WeakRef<Engine::Text> label;
    // Rewrites only the text, because the badge and star look the same in each row. The string is
    // built anew on every call, and that cost is part of the measured frame whenever the list sets
    // up a row during it.
    void Setup(const int& level) override {
        if (Engine::Text* t = label.Get()) t->text = "Level " + std::to_string(level);
    }
};

// Handed to the list handler as the function that makes an item view. The row is 134 high while
// the handler is given slots of 150, which leaves 16 units between neighbouring rows.
GameObject& RowPrefab(GameObject* parent) {
    GameObject& row = GameObject::Create("row", parent);
    row.rectTransform().sizeDelta = {1000, 134};
    row.AddComponent<Engine::Image>().sprite = "ui/panel";
    row.AddComponent<Engine::Button>();
    auto& view = row.AddComponent<Row>();
    Picture(Child("badge", row, {96, 96}, {-420, 0}), "ui/circle", Engine::Color(0.3f, 0.5f, 1));
    // The label child has to exist before the first Setup call; with the reference unset, Setup
    // would leave the text empty.
    view.label = &Label(Child("label", row, {600, 60}, {0, 0}), "", 44);
    Picture(Child("star", row, {64, 64}, {440, 0}), "star/outline",
            Engine::Color(0.6f, 0.6f, 0.7f));
    return row;
}

void BM_ListFlingFrame(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    Headless h;
    GameObject& canvas = GameObject::Create("canvas");
    canvas.AddComponent<Engine::Canvas>();
    GameObject& scroll = Child("list", canvas, {1080, 1700});
    auto& scrollRect = scroll.AddComponent<Engine::ScrollRect>();
    GameObject& content = Hollowpine::BuildListViewport(scrollRect);
    auto& cr = content.rectTransform();
    // Holds the level numbers 1 to 1000, so index 0 reads "Level 1".
    std::vector<int> levels(1000);
    for (int i = 0; i < 1000; ++i)
        levels[static_cast<size_t>(i)] = i + 1;
    // The slot height of 150 is repeated by hand in the turning point and in rows_per_frame below;
    // change all three together.
    Hollowpine::RecyclableListHandler<int> list(levels, RowPrefab, {1000, 150}, content,
                                                scrollRect);
    list.Setup();
    // Its time is thrown away, and it is drawn even in the undrawn run, so first-frame work stays
    // out of the counters of both.
    h.Frame(true);

    // Flung at 12,000 units a second and again whenever it slows below half that: a row or more
    // a frame, down the list and back up.
    float direction = 1.0f;
    double seconds = 0, travelled = 0;
    for (auto _ : state) {
        // The direction is reconsidered only when the list has slowed below 6,000, so a fast list
        // is left to run on. A list at rest passes the test too.
        if (std::abs(scrollRect.velocity.y) < 6000.0f) {
            // The content's y grows on the way down the list. The turn upwards comes beyond 1000 *
            // 150 - 3000 = 147,000 and the turn downwards below 3,000; between the two the last
            // direction is kept.
            if (cr.anchoredPosition.y > 1000 * 150 - 3000) direction = -1.0f;
            if (cr.anchoredPosition.y < 3000) direction = 1.0f;
            scrollRect.velocity = {0, 12000.0f * direction};
        }
        const float before = cr.anchoredPosition.y;
        seconds += h.Frame(drawn);
        // The absolute distance is added, since upward and downward travel would otherwise cancel
        // out.
        travelled += std::abs(cr.anchoredPosition.y - before);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = seconds / frames * 1e3;
    // Distance per frame in slots: 20,000 units over 100 frames are 200 a frame, and 200 / 150
    // gives 1.33 rows.
    state.counters["rows_per_frame"] = travelled / frames / 150.0;
    // This and the next counter are read once after the loop, so they describe the list as the
    // last frame left it, not a peak or an average.
    state.counters["item_views"] = list.ItemViewCount();
    state.counters["rows_in_view"] = list.FilledSlotCount();
}
BENCHMARK(BM_ListFlingFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- the popup -------------------------------------------------------------------------------

/// A game screen's weight: 15 x 15 cells of background, placed tint and line piece, and texts.
void BuildGameScreen(GameObject& canvas) {
    Picture(Child("background", canvas, {1080, 1920}), "", Engine::Color(0.07f, 0.09f, 0.12f));
    GameObject& board = Child("board", canvas, {1000, 1000});
    // A cell is 66.67 units wide. Column 0 is centred at -7 * 66.67 = -466.7 and column 14 at
    // 466.7, so with half a cell on either side the grid fills the board's 1,000 units exactly.
    // Row 0 gets the largest y.
    const float cell = 1000.0f / 15.0f;
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c) {
            // Each cell is a parent with three image children, making 225 * 4 = 900 objects and
            // 675 images for the whole board.
            GameObject& view =
                Child("cell", board, {cell, cell},
                      {(static_cast<float>(c) - 7) * cell, (7 - static_cast<float>(r)) * cell});
            Picture(Child("bg", view, {cell, cell}), "cell/background",
                    Engine::Color(0.1f, 0.13f, 0.19f));
            Picture(Child("placed", view, {cell, cell}), "cell/placed",
                    Engine::Color(0.9f, 0.3f, 0.3f, 0.34f));
            Picture(Child("line", view, {cell, cell}), "line/straightHorizontal",
                    Engine::Color(0.9f, 0.3f, 0.3f));
        }
    // Three columns at x = -380, 0 and 380. The first 15 texts run from y = 860 down to 620; from
    // i = 15 a further 1,300 is taken off, so that row lands at 860 - 300 - 1300 = -740, clear of
    // the board between 500 and -500.
    for (int i = 0; i < 30; ++i)
        Label(Child("text", canvas, {300, 50},
                    {-380.0f + static_cast<float>(i % 3) * 380.0f,
                     860.0f - static_cast<float>(i / 3) * 60.0f - (i >= 15 ? 1300.0f : 0.0f)}),
              "Moves " + std::to_string(i), 32);
}

void BM_PopupZoomFrame(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    Headless h;
    GameObject& canvas = GameObject::Create("canvas");
    canvas.AddComponent<Engine::Canvas>();
    BuildGameScreen(canvas);
    GameObject& root = Child("popup", canvas, {1080, 1920});
    Picture(Child("backdrop", root, {1080, 1920}), "", Engine::Color(0, 0, 0, 0.66f));
    GameObject& card = Child("card", root, {900, 1000});
    Picture(card, "ui/panel", Engine::Color(0.11f, 0.13f, 0.19f));
    Label(Child("title", card, {800, 96}, {0, 400}), "Settings", 60);
    for (int i = 0; i < 3; ++i) {
        // The three rows sit at y = 220, 50 and -120: steps of 170 for a height of 150, so 20
        // units stay free between them.
        GameObject& row =
            Child("row", card, {780, 150}, {0, 220.0f - 170.0f * static_cast<float>(i)});
        Picture(row, "ui/panel", Engine::Color(0.14f, 0.17f, 0.24f));
        Picture(Child("icon", row, {84, 84}, {-300, 0}), "icon/music-on", Engine::Color::White());
        Label(Child("label", row, {400, 60}), "Music", 42);
        Picture(Child("switch", row, {176, 88}, {260, 0}), "ui/button",
                Engine::Color(0.3f, 0.5f, 1));
    }
    auto& popups = GameObject::Create("managers").AddComponent<Hollowpine::PopupManager>();
    auto& popup = root.AddComponent<Hollowpine::Popup>();
    // The container to animate is the card, not the root, because the root also holds the
    // full-screen backdrop.
    popup.animContainer = &card;
    popup.animDuration = 0.28f;
    popups.AddPopup("settings", popup);
    h.Frame(true);

    double seconds = 0;
    for (auto _ : state) {
        // Also true on the first iteration, as nothing has shown the popup yet. Restarting here
        // keeps settled frames out of the average, and pausing the timer keeps the restart out of
        // the library's own time; the seconds sum covers Frame alone anyway.
        if (popup.state() != Hollowpine::Popup::State::Showing) {
            state.PauseTiming();
            popup.Initialize();
            popups.Show("settings");
            state.ResumeTiming();
        }
        seconds += h.Frame(drawn);
    }
    state.counters["frame_ms"] = seconds / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_PopupZoomFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
