// Drawing the interface tree into an offscreen frame: placement, tint, canvas-group alpha, order,
// rotation, scale, pivots, clipping, sliced panels, texts and the text cache.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "EngineFixture.h"
#include "UiBox.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "sdl/OffscreenRenderer.h"
#include "sdl/TextEngine.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using LinkwellTest::Box;

// Draws small scenes of boxes, sprites and texts and compares single pixels of the result with
// colours worked out by hand. The fixture boots a headless engine, then makes an offscreen
// renderer and a root canvas of the same size, so positions in a test are pixel positions. A test
// builds its objects under root, calls Draw to run an engine frame and render it, and reads pixels
// through At, which counts y from the bottom. The renderer's counters cover what pixels cannot
// show, such as skipped graphics and reused texts.
constexpr int kSize = 200;
// The channels 16, 32 and 48 differ from one another and from the colours the tests draw, so a
// bare pixel cannot pass for a painted one.
constexpr Color kClear = Color::FromRgb(0x102030);

struct Rgb {
    int r, g, b;
};

// Red comes from bits 16 to 23, green from 8 to 15, blue from the lowest eight. The top byte is
// dropped, so alpha plays no part in a comparison: 0xE03040 gives 224, 48, 64 whatever stands
// above it.
Rgb Split(std::uint32_t px) {
    return {static_cast<int>((px >> 16) & 0xFF), static_cast<int>((px >> 8) & 0xFF),
            static_cast<int>(px & 0xFF)};
}

// Rounds to the nearest step, halves away from zero: 0.5 gives 127.5 and so 128. Values outside 0
// to 1 are not clamped.
int Channel(float v) {
    return static_cast<int>(std::lround(v * 255.0f));
}

::testing::AssertionResult Near(std::uint32_t px, Color c, int tolerance = 2) {
    // Each channel is judged on its own, so a pixel passes only if all three are within the
    // tolerance; the slack absorbs the rounding of 8-bit blending.
    Rgb p = Split(px);
    if (std::abs(p.r - Channel(c.r)) <= tolerance && std::abs(p.g - Channel(c.g)) <= tolerance &&
        std::abs(p.b - Channel(c.b)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << p.r << "," << p.g << "," << p.b << ") is not (" << Channel(c.r) << ","
           << Channel(c.g) << "," << Channel(c.b) << ")";
}

/// A 200 x 200 display whose canvas has one canvas unit per pixel.
class RendererTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        Engine::HeadlessOptions options;
        options.display = {kSize, kSize, 160.0f, {0, 0, kSize, kSize}};
        Boot(options);
        frame = std::make_unique<Engine::OffscreenRenderer>(kSize, kSize);
        frame->ui().clearColor = kClear;
        root = &GameObject::Create("Canvas");
        root->AddComponent<Engine::Canvas>().referenceResolution = {kSize, kSize};
    }
    // The runtime is let go first by hand. Left to the destructors, frame, a member of this class,
    // would go before the inherited runtime.
    void TearDown() override {
        runtime.reset();
        frame.reset();
    }

    // The engine frame comes before the rendering, so what a test changed since the last call has
    // been through an update when it is drawn.
    void Draw() {
        Frames(1);
        frame->Render(scene());
    }
    /// The pixel at screen coordinates (origin bottom-left), the way the game counts.
    std::uint32_t At(int x, int y) const { return frame->PixelAt(x, kSize - 1 - y); }

    std::unique_ptr<Engine::OffscreenRenderer> frame;
    GameObject* root = nullptr;
};

TEST_F(RendererTest, ImagesLandWhereTheirRectanglesAreInTheirColour) {
    const Color red = Color::FromRgb(0xE03040);
    // Covers x 20 to 69 and y 30 to 69. The probes sit one pixel inside two opposite corners and
    // just beyond each of the four sides.
    Box(*root, 20, 30, 50, 40, red);
    Draw();
    EXPECT_TRUE(Near(At(21, 31), red));
    EXPECT_TRUE(Near(At(68, 68), red));
    EXPECT_TRUE(Near(At(19, 50), kClear));
    EXPECT_TRUE(Near(At(71, 50), kClear));
    EXPECT_TRUE(Near(At(40, 71), kClear));
    EXPECT_TRUE(Near(At(40, 28), kClear));
    EXPECT_EQ(frame->ui().stats().images, 1);
}

TEST_F(RendererTest, LaterSiblingsAndChildrenDrawOnTop) {
    GameObject& back = Box(*root, 0, 0, 100, 100, Color::FromRgb(0x0000FF));
    Box(back, 0, 0, 50, 50, Color::FromRgb(0x00FF00));  // child of back, at back's corner
    // Spans 40 to 139 both ways, so all three boxes overlap at (45, 45). Red must win there: a
    // later sibling covers the whole subtree of an earlier one, not just its parent box.
    Box(*root, 40, 40, 100, 100, Color::FromRgb(0xFF0000));
    Draw();
    EXPECT_TRUE(Near(At(20, 20), Color::FromRgb(0x00FF00)));
    EXPECT_TRUE(Near(At(45, 45), Color::FromRgb(0xFF0000)));
    EXPECT_TRUE(Near(At(20, 80), Color::FromRgb(0x0000FF)));
}

TEST_F(RendererTest, CanvasGroupAlphaBlendsTheSubtree) {
    GameObject& group = GameObject::Create("group", root);
    group.rectTransform().StretchToParent();
    group.AddComponent<Engine::CanvasGroup>().alpha = 0.5f;
    Box(group, 0, 0, 100, 100, Color::White());
    // 0.5 from the group times 0.5 of its own leaves 0.25. Over the clear colour's red of 16 that
    // gives 16 + 239 / 4, about 76, against about 136 for the box beside it.
    Box(group, 100, 0, 100, 100, Color{1, 1, 1, 0.5f});  // its own alpha multiplies in
    Draw();
    Color half = Color::LerpUnclamped(kClear, Color::White(), 0.5f);
    Color quarter = Color::LerpUnclamped(kClear, Color::White(), 0.25f);
    EXPECT_TRUE(Near(At(50, 50), half, 3));
    EXPECT_TRUE(Near(At(150, 50), quarter, 3));
}

TEST_F(RendererTest, RotationScaleAndPivotPlaceTheQuad) {
    // A bar 120 x 10 centred on the screen, turned 90 degrees: it stands upright.
    GameObject& bar = Box(*root, 100, 100, 120, 10, Color::White());
    auto& rt = bar.rectTransform();
    // The position names where the pivot goes, so centring the pivot puts the bar's middle at
    // (100, 100). Turned, it spans about x 95 to 105 and y 40 to 160; lying flat it would have
    // covered (150, 100).
    rt.pivot = {0.5f, 0.5f};
    rt.localRotation = 90.0f;
    // A square scaled twice about its bottom-left pivot.
    GameObject& grown = Box(*root, 10, 10, 20, 20, Color::FromRgb(0xFF0000));
    // Twenty units become forty, from 10 to 50: (45, 45) is red only if the scale applies, and
    // (52, 20) stays clear only if the bottom-left corner stayed put.
    grown.rectTransform().localScale = {2, 2, 1};
    Draw();
    EXPECT_TRUE(Near(At(100, 150), Color::White()));
    EXPECT_TRUE(Near(At(100, 50), Color::White()));
    EXPECT_TRUE(Near(At(150, 100), kClear)) << "no longer lying flat";
    EXPECT_TRUE(Near(At(45, 45), Color::FromRgb(0xFF0000)));
    EXPECT_TRUE(Near(At(52, 20), kClear));
}

TEST_F(RendererTest, MasksClipWhatIsBelowThem) {
    GameObject& viewport = Box(*root, 50, 50, 60, 60, Color::FromRgb(0x202020));
    viewport.AddComponent<Engine::RectMask2D>();
    // Placed relative to the viewport's corner, it would reach from 10 to beyond the screen. The
    // probes at x 40 and x 120 lie inside it but outside the viewport's 50 to 110, so only
    // clipping keeps them clear.
    Box(viewport, -40, -40, 200, 200, Color::FromRgb(0x00FF00));
    // A mask that hides its own graphic still clips.
    GameObject& hidden = Box(*root, 150, 150, 40, 40, Color::FromRgb(0xFF0000));
    hidden.AddComponent<Engine::Mask>().showMaskGraphic = false;
    // Starts at (160, 160), which leaves (155, 155) inside the mask but free of the child, and
    // runs past the mask's edge at 190, which (195, 195) checks.
    Box(hidden, 10, 10, 100, 100, Color::FromRgb(0x0000FF));
    Draw();
    EXPECT_TRUE(Near(At(80, 80), Color::FromRgb(0x00FF00)));
    EXPECT_TRUE(Near(At(40, 80), kClear));
    EXPECT_TRUE(Near(At(120, 80), kClear));
    EXPECT_TRUE(Near(At(155, 155), kClear)) << "the mask's own graphic is hidden";
    EXPECT_TRUE(Near(At(170, 170), Color::FromRgb(0x0000FF)));
    EXPECT_TRUE(Near(At(195, 195), kClear));
}

TEST_F(RendererTest, SlicedPanelsKeepTheirCornersWhenStretched) {
    // ui/panel has a 40-unit rounded border; stretched to 180 x 90 the corner radius stays 40.
    Box(*root, 10, 10, 180, 90, Color::White(), "ui/panel");
    Draw();
    // With a radius of 40 the arc here is centred on (50, 50), about 55 units from this pixel, so
    // it falls outside the curve. (14, 96) is tested the same way against the centre (50, 60).
    EXPECT_TRUE(Near(At(11, 11), kClear)) << "the corner is cut round";
    EXPECT_TRUE(Near(At(100, 11), Color::White())) << "the bottom edge is straight";
    EXPECT_TRUE(Near(At(100, 55), Color::White()));
    EXPECT_TRUE(Near(At(60, 98), Color::White())) << "40 units in, the top edge is straight";
    EXPECT_TRUE(Near(At(14, 96), kClear));
}

TEST_F(RendererTest, SpritesAreTintedAndUnknownOnesShowAsPlainRectangles) {
    LinkwellTest::LogCapture log;
    const Color blue = Color::FromRgb(0x3060F0);
    Box(*root, 0, 0, 96, 96, blue, "line/straightHorizontal");
    Box(*root, 100, 100, 50, 50, Color::White(), "no-such-art");
    Draw();
    // The second drawing meets the unknown name again; without it the count of one below would not
    // show that the warning is held back.
    Draw();
    EXPECT_TRUE(Near(At(48, 48), blue));
    EXPECT_TRUE(Near(At(48, 5), kClear)) << "above and below the pipe is see-through";
    EXPECT_TRUE(Near(At(125, 125), Color::White()));
    EXPECT_EQ(log.CountContaining("No artwork named 'no-such-art'"), 1) << "warned once";
}

TEST_F(RendererTest, TextsAreDrawnWhereTheirAlignmentPutsThem) {
    auto label = [&](Engine::TextAnchor anchor) {
        GameObject& o = GameObject::Create("text", root);
        o.rectTransform().StretchToParent();
        auto& t = o.AddComponent<Engine::Text>();
        t.text = "Hi";
        t.fontSize = 40;
        t.alignment = anchor;
        t.color = Color::White();
        return &o;
    };
    // Counts bright pixels in a half-open rectangle, x1 and y1 excluded. The clear colour's red is
    // 16, far below 128, so an empty area counts zero, and faint edge pixels of the letters are
    // left out too.
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += Split(At(x, y)).r > 128;
        return n;
    };
    GameObject* upperLeft = label(Engine::TextAnchor::UpperLeft);
    Draw();
    EXPECT_GT(inkIn(0, 140, 60, 200), 30);
    EXPECT_EQ(inkIn(100, 0, 200, 100), 0);
    // The first label has to go before the second is drawn, or its ink would still stand in the
    // upper left corner that must now be empty.
    Engine::Destroy(*upperLeft);
    label(Engine::TextAnchor::LowerRight);
    Draw();
    EXPECT_EQ(inkIn(0, 140, 60, 200), 0);
    EXPECT_GT(inkIn(140, 0, 200, 60), 30);
}

TEST_F(RendererTest, UnchangedTextIsRasterisedOnce) {
    GameObject& o = GameObject::Create("text", root);
    o.rectTransform().StretchToParent();
    auto& t = o.AddComponent<Engine::Text>();
    t.text = "Moves 3";
    t.fontSize = 30;
    Draw();
    // Taken after the first drawing, so the checks compare differences and do not depend on how
    // many renderings that one needed.
    long long first = frame->text().renderCount();
    for (int i = 0; i < 10; ++i) {
        t.color = Color{1, 1, static_cast<float>(i) / 10.0f, 1};          // a colour tween
        o.rectTransform().anchoredPosition = {static_cast<float>(i), 0};  // and a slide
        Draw();
    }
    // Eleven drawings with changing colour and position cost no new rendering, so neither may be
    // part of what identifies a cached text.
    EXPECT_EQ(frame->text().renderCount(), first);
    t.text = "Moves 4";
    Draw();
    EXPECT_EQ(frame->text().renderCount(), first + 1);
    // The old string's texture is still held beside the new one at this point; it is dropped only
    // after going unused for a while.
    EXPECT_EQ(frame->ui().cachedTexts(), 2);
    // A text no longer shown gives its texture back after a few seconds.
    for (int i = 0; i < 300; ++i)
        Draw();
    EXPECT_EQ(frame->ui().cachedTexts(), 1);
}

TEST_F(RendererTest, InvisibleAndOffscreenGraphicsAreSkipped) {
    Box(*root, 0, 0, 50, 50, Color{1, 1, 1, 0});
    // Lies wholly beyond the 200-pixel display. Together with the fully transparent box above it
    // makes up the two skipped graphics.
    Box(*root, 500, 500, 50, 50, Color::White());
    Box(*root, 10, 10, 10, 10, Color::White());
    Draw();
    EXPECT_EQ(frame->ui().stats().skipped, 2);
    EXPECT_TRUE(Near(At(15, 15), Color::White()));
    // Inside the transparent box but outside the small white one, so a zero-alpha graphic that was
    // painted after all would show here.
    EXPECT_TRUE(Near(At(30, 30), kClear));
}

TEST_F(RendererTest, FramesAreWrittenAsPng) {
    Box(*root, 0, 0, 100, 200, Color::FromRgb(0xFF8000));
    Draw();
    // The test does not make the "shots" folder itself, so saving has to create it on the way.
    std::string path = (data.path() / "shots" / "frame.png").string();
    std::string error;
    ASSERT_TRUE(frame->SavePng(path, error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    // A folder that cannot be made is an error with a message, not a crash.
    std::ofstream(data.path() / "blocker") << "a file, not a folder";
    // Emptied so that the text searched below can only come from the failing save.
    error.clear();
    EXPECT_FALSE(frame->SavePng((data.path() / "blocker" / "y.png").string(), error));
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

}  // namespace
