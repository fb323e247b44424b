// The helpers of Utilities that need the running engine.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/Utilities.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Hollowpine::TextureDescription;
using Hollowpine::Utilities;
using LinkwellTest::LogCapture;

// Boots the engine with a display size chosen by the test, for helpers whose result depends on the
// screen.
class UtilitiesEngineTest : public LinkwellTest::EngineTest {
protected:
    void BootWithDisplay(int width, int height) {
        Engine::HeadlessOptions options;
        options.display.width = width;
        options.display.height = height;
        Boot(options);
    }
};

TEST_F(UtilitiesEngineTest, ScreenScalesAndWorldSize) {
    struct Case {
        int width, height;
        float xScale, yScale;
    };
    // The factors are width / 1080 and height / 1920: 540 / 1080 = 0.5 and 1440 / 1080 = 4/3. The
    // last case has 720 / 1080 = 2/3 beside 1920 / 1920 = 1, which shows that the two axes are
    // scaled independently.
    const Case cases[] = {{1080, 1920, 1.0f, 1.0f},
                          {540, 960, 0.5f, 0.5f},
                          {1440, 2560, 4.0f / 3.0f, 4.0f / 3.0f},
                          {720, 1920, 2.0f / 3.0f, 1.0f}};
    for (const Case& c : cases) {
        // The engine is booted again for each size, so the helpers are read against the new
        // display and not the one from the case before.
        BootWithDisplay(c.width, c.height);
        EXPECT_FLOAT_EQ(Utilities::XScale(), c.xScale) << c.width;
        EXPECT_FLOAT_EQ(Utilities::YScale(), c.yScale) << c.height;
        // World size is the display size itself, one unit per pixel, without the scale factors
        // checked above.
        EXPECT_FLOAT_EQ(Utilities::WorldWidth(), static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(Utilities::WorldHeight(), static_cast<float>(c.height));
    }
}

TEST_F(UtilitiesEngineTest, PointerStateThroughTheFrames) {
    struct Seen {
        Vector2 position;
        bool down, up, none;
    };
    std::vector<Seen> seen;
    // Samples the pointer from inside Update, where game code would read it, because the down and
    // up states last for a single frame. `out` has to be set before the first frame, as Update
    // uses it without a check.
    struct Probe : Engine::Component {
        std::vector<Seen>* out = nullptr;
        void Update() override {
            out->push_back({Utilities::MousePosition(), Utilities::MouseDown(),
                            Utilities::MouseUp(), Utilities::MouseNone()});
        }
    };
    GameObject::Create("probe").AddComponent<Probe>().out = &seen;

    Frames(1);
    // Pointer events are sent between frames and show up in the next one, so entry n of `seen`
    // reflects what was sent just before frame n + 1.
    headless->PointerDown(100, 200);
    Frames(1);
    headless->PointerMove(150, 250);
    Frames(1);
    headless->PointerUp(160, 260);
    Frames(1);
    // A frame without new input, to see the state after the released touch has gone.
    Frames(1);

    ASSERT_EQ(seen.size(), 5u);
    // Nothing pressed: no touch, position (0, 0).
    EXPECT_EQ(seen[0].position, Vector2(0, 0));
    EXPECT_TRUE(seen[0].none);
    EXPECT_FALSE(seen[0].down);
    // Pressed this frame.
    EXPECT_EQ(seen[1].position, Vector2(100, 200));
    EXPECT_TRUE(seen[1].down);
    // Down and up are separate states: the frame of the press does not report a release as well.
    EXPECT_FALSE(seen[1].up);
    EXPECT_FALSE(seen[1].none);
    // Held and moved.
    EXPECT_EQ(seen[2].position, Vector2(150, 250));
    EXPECT_FALSE(seen[2].down);
    EXPECT_FALSE(seen[2].none);
    // Released this frame: the touch is still there, ending.
    EXPECT_EQ(seen[3].position, Vector2(160, 260));
    // The release frame counts as up and not as none, so code can still read the final position
    // (160, 260) in it.
    EXPECT_TRUE(seen[3].up);
    EXPECT_FALSE(seen[3].none);
    // Gone.
    EXPECT_EQ(seen[4].position, Vector2(0, 0));
    EXPECT_TRUE(seen[4].none);
    EXPECT_FALSE(seen[4].up);
}

TEST_F(UtilitiesEngineTest, SecondFingerDoesNotCountAsTheFirst) {
    // The third argument tells the fingers apart. Starting with 3 shows that the first touch is
    // found by its place among the touches and not by a particular number.
    headless->PointerDown(10, 10, 3);
    Frames(1);
    EXPECT_EQ(Utilities::MousePosition(), Vector2(10, 10));  // the only touch is the first one
    EXPECT_TRUE(Utilities::MouseDown());
    headless->PointerDown(50, 50, 4);
    Frames(1);
    // The first finger is still held, so the position stays at (10, 10) and does not jump to (50,
    // 50).
    EXPECT_EQ(Utilities::MousePosition(), Vector2(10, 10));
    EXPECT_FALSE(Utilities::MouseDown());  // the second finger began, not the first
}

TEST_F(UtilitiesEngineTest, PrintListJoinsTextForms) {
    // Has to exist before the calls, since the checks read the entries it collects while they run.
    LogCapture log;
    Utilities::PrintList(std::vector<int>{1, 2, 3});
    Utilities::PrintList(std::vector<std::string>{"a", "b c"});
    Utilities::PrintList(std::vector<float>{0.5f, 2.0f});
    Utilities::PrintList(std::vector<Vector2>{{1, 2}, {3.5f, -4}});
    Utilities::PrintList(std::vector<Color>{Color(1, 0, 0.5f, 1)});
    // std::vector<bool> hands out proxy objects instead of real bools, so this call also checks
    // that the text form copes with them.
    Utilities::PrintList(std::vector<bool>{true, false});
    Utilities::PrintList(std::vector<int>{});
    // Seven calls give seven entries: a list is joined into one message, and the empty list logs
    // one too.
    ASSERT_EQ(log.entries.size(), 7u);
    EXPECT_EQ(log.entries[0].message, "1, 2, 3");
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Info);
    EXPECT_EQ(log.entries[1].message, "a, b c");
    // Floats are written without trailing zeros, so 2.0f becomes "2".
    EXPECT_EQ(log.entries[2].message, "0.5, 2");
    // The comma inside a vector's own brackets looks like the separator between elements, so the
    // output cannot simply be split at commas again.
    EXPECT_EQ(log.entries[3].message, "(1, 2), (3.5, -4)");
    EXPECT_EQ(log.entries[4].message, "(1, 0, 0.5, 1)");
    EXPECT_EQ(log.entries[5].message, "true, false");
    EXPECT_EQ(log.entries[6].message, "");
}

TEST_F(UtilitiesEngineTest, SetAlphaKeepsTheColour) {
    auto& image = GameObject::Create("i").AddComponent<Engine::Image>();
    image.color = Color(0.1f, 0.2f, 0.3f, 0.4f);
    Utilities::SetAlpha(image, 0.9f);
    // The alpha is replaced, not multiplied: the result is 0.9 and not 0.4 * 0.9 = 0.36.
    EXPECT_EQ(image.color, Color(0.1f, 0.2f, 0.3f, 0.9f));
}

TEST_F(UtilitiesEngineTest, SetLayerOnObjectOrWholeSubtree) {
    auto& root = GameObject::Create("root");
    auto& child = GameObject::Create("child", &root);
    auto& grandchild = GameObject::Create("grandchild", &child);
    auto& other = GameObject::Create("other");
    Utilities::SetLayer(root, 5, false);
    EXPECT_EQ(root.layer(), 5);
    // Without the flag the layer stays on the object itself and its child keeps layer 0.
    EXPECT_EQ(child.layer(), 0);
    Utilities::SetLayer(root, 7, true);
    EXPECT_EQ(root.layer(), 7);
    EXPECT_EQ(child.layer(), 7);
    // The grandchild shows that the whole depth is covered, not just the direct children.
    EXPECT_EQ(grandchild.layer(), 7);
    EXPECT_EQ(other.layer(), 0);
}

TEST_F(UtilitiesEngineTest, DestroyAllChildrenLastFirstAtTheEndOfTheFrame) {
    // Static because member functions of the local struct Tracker cannot use an automatic variable
    // of the test. It therefore outlives one run of the test and is cleared first, so that a
    // repeated run does not see old names.
    static std::vector<std::string> destroyed;
    destroyed.clear();
    struct Tracker : Engine::Component {
        void OnDestroy() override { destroyed.push_back(gameObject().name()); }
    };
    auto& list = GameObject::Create("list");
    for (const char* name : {"a", "b", "c"})
        GameObject::Create(name, &list).AddComponent<Tracker>();
    Utilities::DestroyAllChildren(list);
    EXPECT_EQ(list.childCount(), 3);  // still there until the frame ends
    Frames(1);
    EXPECT_EQ(list.childCount(), 0);
    // The children were created as a, b, c and OnDestroy ran in the opposite order.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c", "b", "a"}));
    // The parent itself survives; just its children are removed.
    EXPECT_NE(scene().Find("list"), nullptr);
}

TEST_F(UtilitiesEngineTest, CanvasAboveAnElementAndNoCamera) {
    auto& root = GameObject::Create("ui");
    auto& canvas = root.AddComponent<Engine::Canvas>();
    auto& panel = GameObject::Create("panel", &root);
    auto& nested = GameObject::Create("popup", &panel);
    auto& nestedCanvas = nested.AddComponent<Engine::Canvas>();
    auto& button = GameObject::Create("button", &nested);
    auto& loose = GameObject::Create("loose");

    // The search begins at the element itself, so an object that carries a canvas finds its own.
    EXPECT_EQ(Utilities::GetCanvas(root.rectTransform()), &canvas);
    EXPECT_EQ(Utilities::GetCanvas(panel.rectTransform()), &canvas);
    // The button sits below two canvases and gets the nearer one, on "popup", not the one at the
    // root.
    EXPECT_EQ(Utilities::GetCanvas(button.rectTransform()), &nestedCanvas);
    EXPECT_EQ(Utilities::GetCanvas(loose.rectTransform()), nullptr);
    // Both lookups give null, but for different reasons: the button has a canvas without a camera,
    // while "loose" has no canvas at all. Callers cannot tell the two cases apart from this
    // result.
    EXPECT_EQ(Utilities::GetCanvasCamera(button.rectTransform()), nullptr);
    EXPECT_EQ(Utilities::GetCanvasCamera(loose.rectTransform()), nullptr);
}

TEST_F(UtilitiesEngineTest, CreateTextureRecordsSizeFormatAndPixels) {
    std::shared_ptr<TextureDescription> texture =
        Utilities::CreateTexture(3, 2, Color::FromRgb(0x336699, 0x80));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 3);
    EXPECT_EQ(texture->height, 2);
    EXPECT_FALSE(texture->mipmaps);
    EXPECT_EQ(texture->filter, TextureDescription::Filter::Point);
    // 3 * 2 = 6 pixels, each packed with the alpha in the highest byte: 0x80 followed by 0x336699
    // gives 0x80336699.
    EXPECT_EQ(texture->pixels, std::vector<std::uint32_t>(6, 0x80336699u));

    LogCapture log;
    // A zero or negative side gives null and one logged message per call, hence the count of 2
    // below, so callers have to check the pointer.
    EXPECT_EQ(Utilities::CreateTexture(0, 4, Color::White()), nullptr);
    EXPECT_EQ(Utilities::CreateTexture(4, -1, Color::White()), nullptr);
    EXPECT_EQ(log.CountContaining("[Utilities] CreateTexture: a texture needs a positive size"), 2);
}

TEST_F(UtilitiesEngineTest, SwitchToRectTransformGivesThePivotInTheOtherRectangle) {
    auto& root = GameObject::Create("root");  // a root's parent space is the screen
    root.rectTransform().anchoredPosition = {500, 800};
    auto& from = GameObject::Create("from", &root);
    from.rectTransform().anchoredPosition = {40, -60};
    // The pivot is the point being converted. Moving it to a corner and giving the rectangle a
    // size shows that neither shifts the result.
    from.rectTransform().pivot = {0, 1};
    from.rectTransform().sizeDelta = {200, 50};

    auto& to = GameObject::Create("to");
    to.rectTransform().anchoredPosition = {300, 700};
    to.rectTransform().localScale = {2, 2, 1};
    to.rectTransform().pivot = {1, 0};

    // from's pivot sits at (540, 740) on screen; `to` has its pivot at (300, 700) and doubles
    // everything, so the point is (120, 20) in its local space.
    Vector2 p = Utilities::SwitchToRectTransform(from.rectTransform(), to.rectTransform());
    // The offset on screen is (540 - 300, 740 - 700) = (240, 40), and the scale of 2 halves it to
    // (120, 20).
    EXPECT_NEAR(p.x, 120.0f, 1e-3f);
    EXPECT_NEAR(p.y, 20.0f, 1e-3f);

    to.rectTransform().localRotation = 90.0f;  // counter-clockwise: screen +x is local -y
    p = Utilities::SwitchToRectTransform(from.rectTransform(), to.rectTransform());
    // Undoing the 90 degree turn maps (x, y) to (y, -x): the offset (240, 40) becomes (40, -240),
    // and halving it gives (20, -120).
    EXPECT_NEAR(p.x, 20.0f, 1e-3f);
    EXPECT_NEAR(p.y, -120.0f, 1e-3f);
}

TEST_F(UtilitiesEngineTest, CallExternalAndroidLogsOneLineOnTheDesktop) {
    LogCapture log;
    Utilities::CallExternalAndroid("showToast", {std::any(std::string("hi"))});
    // The typed forms still return a value when nothing was called: the default of the requested
    // type. A caller cannot distinguish this 0 from a real answer of 0.
    EXPECT_EQ(Utilities::CallExternalAndroid<int>("getBatteryLevel"), 0);
    EXPECT_EQ(Utilities::CallExternalAndroid<std::string>("getLocale", {}), "");
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Info);
    EXPECT_EQ(log.entries[0].message,
              "[Utilities] CallExternalAndroid: no Android activity on this platform; showToast "
              "was not called.");
    // The message contains the name of the requested method, so the log shows which call had no
    // effect.
    EXPECT_EQ(log.CountContaining("getBatteryLevel"), 1);
}

}  // namespace
