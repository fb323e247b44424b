// The small widgets: the on/off button, the progress bar and ring, the sliding switch, the
// phone-or-tablet check, the link button, the loading overlay and the timed spawner.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/GameUIAreaController.h"
#include "framework/LoaderController.h"
#include "framework/ObjectSpawner.h"
#include "framework/OpenLinkButton.h"
#include "framework/ProgressBar.h"
#include "framework/SettingsButton.h"
#include "framework/ToggleSlider.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;

// A 1080 x 1920 display (one pixel per canvas unit), frames of 0.1 s, an event system.
class WidgetsTest : public LinkwellTest::EngineTest {
protected:
    // The base set-up comes first because it provides `headless`. The event system object is there
    // so that the pointer events sent by the tests reach the widgets.
    void SetUp() override {
        EngineTest::SetUp();
        headless->SetFrameStep(0.1);
        canvas = &GameObject::Create("canvas");
        canvas->AddComponent<Engine::Canvas>();
        GameObject::Create("events").AddComponent<Engine::EventSystem>();
    }
    // Creates a widget under the canvas. The canvas has to exist already, so a derived fixture
    // calls this after WidgetsTest::SetUp.
    GameObject& Child(const std::string& name, Vector2 size, Vector2 position = {}) {
        GameObject& o = GameObject::Create(name, canvas);
        o.rectTransform().sizeDelta = size;
        o.rectTransform().anchoredPosition = position;
        return o;
    }
    /// Screen point of a rectangle's local point.
    static Vector2 At(GameObject& o, Vector2 local) {
        return o.rectTransform().TransformPoint(local);
    }
    // Press and release are sent in separate frames, so one tap advances time by 0.2 s. Tests that
    // count frames have to include that.
    void Tap(Vector2 p) {
        headless->PointerDown(p.x, p.y);
        Frames(1);
        headless->PointerUp(p.x, p.y);
        Frames(1);
    }

    GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, SettingsButtonFlipsOnReleaseAndAlwaysReports) {
    GameObject& o = Child("music", {300, 120});
    o.AddComponent<Engine::Image>();
    auto& button = o.AddComponent<Hollowpine::SettingsButton>();
    // Collects what the listener receives, so the test sees repeated reports as well as the final
    // state.
    std::vector<bool> reported;
    button.OnValueChanged.AddListener([&](bool on) { reported.push_back(on); });
    Frames(1);

    const Vector2 c = At(o, {0, 0});
    headless->PointerDown(c.x, c.y);
    Frames(1);
    EXPECT_TRUE(reported.empty()) << "pressing does nothing";
    headless->PointerUp(c.x, c.y);
    Frames(1);
    EXPECT_TRUE(button.IsOn);
    Tap(c);
    EXPECT_FALSE(button.IsOn);
    button.SetState(false);
    // The first true comes from the release, the first false from the tap and the second false
    // from SetState, although the button was off already. Listeners therefore must tolerate a
    // report without a change.
    EXPECT_EQ(reported, (std::vector<bool>{true, false, false})) << "the same state is reported";

    // Under a group that takes no input it stays as it is.
    o.AddComponent<Engine::CanvasGroup>().interactable = false;
    Tap(c);
    // The button was off before this tap, so a tap that got through would have switched it on.
    EXPECT_FALSE(button.IsOn);
}

TEST_F(WidgetsTest, ProgressBarWidths) {
    GameObject& area = Child("fill area", {800, 40});
    GameObject& barObject = GameObject::Create("bar", &area);
    barObject.rectTransform().sizeDelta = {0, 40};
    auto& bar = area.AddComponent<Hollowpine::ProgressBar>();
    bar.barFillArea = &area;
    bar.bar = &barObject;
    bar.minSize = 40.0f;
    struct Case {
        float progress, width;
    };
    // The width is minSize + progress * (area - minSize): for 0.5 that is 40 + 0.5 * 760 = 420.
    // Progress is not clamped, so 1.2 gives 40 + 912 = 952, wider than the area.
    for (Case c : {Case{0.0f, 40.0f}, Case{1.0f, 800.0f}, Case{1.2f, 952.0f}, Case{0.5f, 420.0f}})
        EXPECT_FLOAT_EQ(bar.GetBarWidth(c.progress), c.width) << c.progress;

    bar.SetProgress(0.5f);
    EXPECT_EQ(barObject.rectTransform().sizeDelta.x, 0.0f) << "set at the end of the frame";
    Frames(1);
    EXPECT_FLOAT_EQ(barObject.rectTransform().sizeDelta.x, 420.0f);
    // The width alone is set; the height keeps the 40 from the set-up.
    EXPECT_FLOAT_EQ(barObject.rectTransform().sizeDelta.y, 40.0f);

    // Animated: it jumps to the start at once, waits out the delay, then grows linearly.
    bar.SetProgressAnimated(0.0f, 1.0f, 0.4f, 0.2f);
    EXPECT_FLOAT_EQ(barObject.rectTransform().sizeDelta.x, 40.0f);
    // These two frames are the 0.2 s delay, during which the bar stays at its starting width.
    Frames(2);
    EXPECT_FLOAT_EQ(barObject.rectTransform().sizeDelta.x, 40.0f);
    Frames(2);
    // Two of the four frames of growth have passed, so the bar is halfway between 40 and 800. The
    // tolerance allows for small sums of frame times.
    EXPECT_NEAR(barObject.rectTransform().sizeDelta.x, 40.0f + 760.0f * 0.5f, 0.5f);
    // Two frames finish the growth and the third shows that the bar stops at the full width.
    Frames(3);
    EXPECT_FLOAT_EQ(barObject.rectTransform().sizeDelta.x, 800.0f);
}

TEST_F(WidgetsTest, ProgressRingHalves) {
    GameObject& ring = Child("ring", {200, 200});
    GameObject& first = GameObject::Create("first", &ring);
    GameObject& second = GameObject::Create("second", &ring);
    auto& r = ring.AddComponent<Hollowpine::ProgressRing>();
    r.firstHalf = &first;
    r.secondHalf = &second;
    // An arbitrary angle, to show that the ring sets its own starting position on the first frame,
    // whatever was left in the scene.
    first.rectTransform().localRotation = 33.0f;
    Frames(1);
    EXPECT_EQ(first.rectTransform().localRotation, 180.0f) << "it starts empty";
    struct Case {
        float progress, first, second;
    };
    // A half is hidden at 180 degrees and fully turned in at 0. The first half covers progress 0
    // to 0.5 and the second 0.5 to 1: at 0.25 the first is at 90, and at 0.75 the second is.
    // Unlike the bar, the ring clamps, so 1.5 looks like 1 and -1 like 0.
    for (Case c : {Case{0.0f, 180, 180}, Case{0.25f, 90, 180}, Case{0.5f, 0, 180},
                   Case{0.75f, 0, 90}, Case{1.0f, 0, 0}, Case{1.5f, 0, 0}, Case{-1.0f, 180, 180}}) {
        r.SetProgress(c.progress);
        EXPECT_FLOAT_EQ(first.rectTransform().localRotation, c.first) << c.progress;
        EXPECT_FLOAT_EQ(second.rectTransform().localRotation, c.second) << c.progress;
    }
}

// A switch 300 wide with a 200-wide slide area (the handle travels from -100 to +100).
class ToggleSliderTest : public WidgetsTest {
protected:
    // Runs no frame, so a test can still change the start settings, such as defaultIsOn, before
    // the slider reads them on its first frame.
    void SetUp() override {
        WidgetsTest::SetUp();
        GameObject& o = Child("switch", {300, 100});
        o.AddComponent<Engine::Image>();
        slider = &o.AddComponent<Hollowpine::ToggleSlider>();
        area = &GameObject::Create("area", &o);
        // Half of this width is the reach of the handle to either side. The handle's own width of
        // 90 is not subtracted.
        area->rectTransform().sizeDelta = {200, 100};
        knob = &GameObject::Create("handle", area);
        knob->rectTransform().sizeDelta = {90, 90};
        knobImage = &knob->AddComponent<Engine::Image>();
        knob->AddComponent<Hollowpine::ToggleSliderHandle>();
        onLabel = &GameObject::Create("on", &o).AddComponent<Engine::Text>();
        offLabel = &GameObject::Create("off", &o).AddComponent<Engine::Text>();
        slider->handle = knob;
        slider->handleSlideArea = area;
        slider->handleColorGraphic = knobImage;
        slider->handleOffColor = Engine::Color(0, 0, 0, 1);
        slider->handleOnColor = Engine::Color(1, 1, 1, 1);
        slider->onText = onLabel;
        slider->offText = offLabel;
        slider->handleAnimSpeed = 0.3f;
        // Registered before the first frame, so the report of the starting state lands in
        // `reported` as well.
        slider->OnValueChanged.AddListener([this](bool on) { reported.push_back(on); });
    }
    float KnobX() const { return knob->rectTransform().anchoredPosition.x; }
    Vector2 AreaPoint(float x) { return At(*area, {x, 0}); }

    Hollowpine::ToggleSlider* slider = nullptr;
    GameObject* area = nullptr;
    GameObject* knob = nullptr;
    Engine::Image* knobImage = nullptr;
    Engine::Text* onLabel = nullptr;
    Engine::Text* offLabel = nullptr;
    std::vector<bool> reported;
};

TEST_F(ToggleSliderTest, StartsAtItsDefaultWithTheMatchingLook) {
    // Has to be set before the first frame, when the slider takes its starting state from it.
    slider->defaultIsOn = true;
    Frames(1);
    EXPECT_TRUE(slider->IsOn);
    EXPECT_EQ(KnobX(), 100.0f);
    EXPECT_EQ(knobImage->color, Engine::Color(1, 1, 1, 1));
    EXPECT_EQ(onLabel->color.a, 1.0f);
    EXPECT_EQ(offLabel->color.a, 0.0f);

    // The second argument turns the animation off, so the handle and the colours are at their end
    // values without another frame.
    slider->SetToggle(false, false);
    EXPECT_EQ(KnobX(), -100.0f);
    EXPECT_EQ(knobImage->color, Engine::Color(0, 0, 0, 1));
    // The leading true was reported by the start itself and not by a user action.
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

TEST_F(ToggleSliderTest, ToggleSlidesTheHandleAndTheLookFollowsIt) {
    Frames(1);
    slider->Toggle();
    // The state flips at once, while the handle still has its way to go. Code that reads IsOn does
    // not have to wait for the slide.
    EXPECT_TRUE(slider->IsOn);
    EXPECT_TRUE(slider->isHandleAnimating);
    Frames(1);
    const float x = KnobX();
    // Between the ends just the range is checked, so the test does not depend on the exact curve
    // of the slide.
    EXPECT_GT(x, -100.0f);
    EXPECT_LT(x, 100.0f);
    // The label's alpha is the handle's share of the way from -100 to 100: at x = 0 it would be
    // 0.5.
    EXPECT_NEAR(onLabel->color.a, (x + 100.0f) / 200.0f, 1e-5f) << "the look follows the handle";
    Frames(3);
    EXPECT_EQ(KnobX(), 100.0f);
    EXPECT_FALSE(slider->isHandleAnimating);
    EXPECT_EQ(onLabel->color.a, 1.0f);

    slider->handleAnimSpeed = 0.0f;  // no animation
    slider->Toggle();
    EXPECT_EQ(KnobX(), -100.0f);
    EXPECT_FALSE(slider->isHandleAnimating);
}

TEST_F(ToggleSliderTest, PointerGestures) {
    struct Case {
        const char* name;
        bool startOn;
        bool follows;
        // The first entry is the press, the last is the release and those between are moves. Two
        // equal entries are therefore a plain tap.
        std::vector<float> path;  // slide-area x of down, moves, up
        bool endOn;
        std::vector<bool> reported;  // after the start
    };
    // With following on, the side of the release decides: the drag that reaches 80 but is let go
    // at -20 ends off. Position 0 belongs to the off side. A gesture that ends in the state it
    // began with reports nothing.
    const std::vector<Case> cases = {
        {"tap on the right switches on", false, true, {60, 60}, true, {true}},
        {"tap on the left of an on switch switches off", true, true, {-30, -30}, false, {false}},
        {"tap on its own side changes nothing", true, true, {50, 50}, true, {}},
        {"drag across and let go", false, true, {-90, -40, 20, 80, 80}, true, {true}},
        {"drag across and back", false, true, {-90, 40, 80, -20, -20}, false, {}},
        {"the middle counts as off", true, true, {0, 0}, false, {false}},
        {"without following, down decides", false, false, {70, 70}, true, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a new switch for each case, because the default state is read just once, at the
        // start. The test framework has already run SetUp before the first case, so there it runs
        // a second time.
        SetUp();
        slider->defaultIsOn = c.startOn;
        slider->handleFollowsMouse = c.follows;
        Frames(1);
        // Drops the report made by the start. SetUp does not empty this list, so without the line
        // the reports of earlier cases would remain in it too.
        reported.clear();
        for (size_t i = 0; i < c.path.size(); ++i) {
            Vector2 p = AreaPoint(c.path[i]);
            if (i == 0)
                headless->PointerDown(p.x, p.y);
            else if (i + 1 == c.path.size())
                headless->PointerUp(p.x, p.y);
            else
                headless->PointerMove(p.x, p.y);
            Frames(1);
            // Checked for the moves alone: after the press or the release the handle may be
            // sliding towards an end by itself.
            if (c.follows && i > 0 && i + 1 < c.path.size()) {
                EXPECT_NEAR(KnobX(), c.path[i], 1e-3f) << "the handle follows the finger";
            }
        }
        // Gives the handle time to finish its slide, so that the checks below see it at rest.
        Frames(5);
        EXPECT_EQ(slider->IsOn, c.endOn);
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(KnobX(), c.endOn ? 100.0f : -100.0f) << "the handle comes to rest";
        EXPECT_FALSE(slider->isHandleMoving);
    }
}

TEST_F(WidgetsTest, PhoneOrTablet) {
    struct Case {
        int width, height;
        float dpi;
        float inches;
        bool tablet;
    };
    // The size is the pixel diagonal divided by the dpi. For 1560 x 2080 the diagonal is 2600, and
    // 2600 / 400 = 6.5; a tablet has to be larger than that.
    const Case cases[] = {
        {1080, 1920, 420, 5.245f, false},
        {1600, 2560, 240, 12.579f, true},
        {1560, 2080, 400, 6.5f, false},  // exactly 6.5 inches is a phone
        {1536, 2048, 264, 9.697f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::HeadlessOptions options;
        options.display = {c.width, c.height, c.dpi, {0, 0, float(c.width), float(c.height)}};
        // The display is fixed at boot, so each device needs a fresh one, and the objects below
        // are created after it.
        Boot(options);
        EXPECT_NEAR(Hollowpine::GameUIAreaController::DeviceDiagonalSizeInInches(), c.inches,
                    1e-3f);
        EXPECT_EQ(Hollowpine::GameUIAreaController::isTablet(), c.tablet);
        GameObject& area = GameObject::Create("game area");
        auto& fitter = area.AddComponent<Engine::AspectRatioFitter>();
        auto& controller = area.AddComponent<Hollowpine::GameUIAreaController>();
        controller.gameUIAreaContainer = &area;
        controller.aspectRatioForPhone = 0.5f;
        controller.aspectRatioForTablet = 0.75f;
        // The controller writes its chosen ratio into the fitter during this frame, so the fields
        // above have to be set before it.
        Frames(1);
        EXPECT_EQ(fitter.aspectRatio, c.tablet ? 0.75f : 0.5f);
    }
}

TEST_F(WidgetsTest, LinkButtonOpensItsAddress) {
    GameObject& o = Child("link", {300, 120});
    o.AddComponent<Engine::Image>();
    o.AddComponent<Engine::Button>();
    o.AddComponent<Hollowpine::OpenLinkButton>().url = "https://example.org/privacy";
    Frames(1);
    Tap(At(o, {0, 0}));
    // The engine keeps the address it was last asked to open, which is how the test sees the
    // effect of the tap.
    EXPECT_EQ(Engine::Application::lastOpenedUrl(), "https://example.org/privacy");
}

TEST_F(WidgetsTest, LoaderOverlayShowsAndHides) {
    GameObject& overlay = Child("loader", {1080, 1920});
    // The controller sits on a different object from the overlay. Hiding deactivates the overlay,
    // and the controller stays active to show it again.
    auto& loader = GameObject::Create("managers").AddComponent<Hollowpine::LoaderController>();
    loader.loader = &overlay;
    // The instance is available straight after AddComponent, before a frame has run.
    EXPECT_EQ(Hollowpine::LoaderController::Instance(), &loader);
    Hollowpine::LoaderController::Instance()->Hide();
    EXPECT_FALSE(overlay.activeSelf());
    Hollowpine::LoaderController::Instance()->Show();
    EXPECT_TRUE(overlay.activeSelf());
}

/// Fades in when spawned and out again after a while.
class Spark : public Hollowpine::SpawnObject {
public:
    // Shared by the instances of this class and kept between tests, so a test has to reset it
    // before counting.
    static inline int spawned = 0;
    // Runs each time the object is handed out, reused or new, so `spawned` counts spawns and not
    // instances.
    void Spawned() override {
        ++spawned;
        FadeIn(0.1f);
        StartRoutine(Later());
    }

private:
    Engine::Routine Later() {
        // Frames are 0.1 s long, so the wait of 0.45 s ends on the fifth one. With the fade of 0.1
        // s after it, a spark is in use for about 0.6 s.
        co_await Engine::WaitForSeconds{0.45f};
        FadeOut(0.1f);
    }
};

TEST_F(WidgetsTest, SpawnerSpawnsOnItsFirstFrameAndThenAtItsRateReusingInstances) {
    Spark::spawned = 0;
    GameObject& o = Child("sparks", {400, 400});
    auto& spawner = o.AddComponent<Hollowpine::ObjectSpawner>();
    // Counts the calls of the template, that is the instances really built, to compare with the
    // number of spawns.
    int made = 0;
    spawner.spawnObjectTemplate = [&made](GameObject* parent) -> GameObject& {
        ++made;
        GameObject& spark = GameObject::Create("spark", parent);
        spark.AddComponent<Spark>();
        spark.AddComponent<Engine::Image>();
        return spark;
    };
    // 0.25 s is not a multiple of the 0.1 s frame, so a spawn comes on every third frame, when 0.3
    // s have passed.
    spawner.spawnRate = 0.25f;
    Frames(1);
    EXPECT_EQ(Spark::spawned, 1) << "the first spawn is on the first frame";
    // Fatal, because the lines below use the pool through this pointer.
    ASSERT_TRUE(spawner.spawnObjectPool());
    EXPECT_EQ(spawner.spawnObjectPool()->poolBehaviour(), Hollowpine::PoolBehaviour::CanvasGroup);
    Frames(3);
    EXPECT_EQ(Spark::spawned, 2);
    Frames(30);
    // 34 frames have run, with spawns on frames 1, 4, 7 and so on up to 34: 33 / 3 + 1 = 12.
    EXPECT_EQ(Spark::spawned, 12);
    // Each spark lives about 0.6 s and one comes every 0.3 s (three frames): a few instances
    // serve them all.
    EXPECT_LE(made, 3);
    // Reused instances stay direct children of the spawner's object, whether they are in use or
    // waiting in the pool.
    for (Hollowpine::PoolObject* p : spawner.spawnObjectPool()->poolObjects())
        EXPECT_EQ(p->gameObject().parent(), &o);
}

}  // namespace
