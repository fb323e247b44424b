// The renderer draws only where a frame changed and keeps the rest of the last frame: every frame
// of a sequence of changes, drawn that way, equals the same frame drawn whole, pixel for pixel.
// A frame at rest draws nothing, and a small change redraws a small part of the frame. The
// board played through and the gallery scrolled, flung and showing its ads are checked the same
// way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "BoardScreen.h"
#include "EngineFixture.h"
#include "Gallery.h"
#include "GameScene.h"
#include "InputScript.h"
#include "Managers.h"
#include "ReturningPlayer.h"
#include "UiBox.h"
#include "board/GameGrid.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ScreenManager.h"
#include "progression/GameEventManager.h"
#include "progression/GameManager.h"
#include "progression/screens/BundleScreen.h"
#include "sdl/OffscreenRenderer.h"
#include "sdl/UiRenderer.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Hollowpine::Linkwell::CellPos;
using Hollowpine::Linkwell::GameGrid;
using LinkwellTest::Box;

/// The pixels where two frames differ, and by how much at most (summed over red, green, blue).
::testing::AssertionResult SameFrame(const Engine::OffscreenRenderer& cached,
                                     const Engine::OffscreenRenderer& whole) {
    int differing = 0, worst = 0, firstX = -1, firstY = -1;
    const int width = whole.width();
    for (int y = 0; y < whole.height(); ++y) {
        const std::uint32_t *ours = cached.Row(y), *theirs = whole.Row(y);
        if (std::memcmp(ours, theirs, static_cast<size_t>(width) * 4) == 0) continue;
        for (int x = 0; x < width; ++x) {
            std::uint32_t a = ours[x], b = theirs[x];
            if (a == b) continue;
            int d = 0;
            for (int shift : {0, 8, 16})
                d += std::abs(static_cast<int>((a >> shift) & 0xFF) -
                              static_cast<int>((b >> shift) & 0xFF));
            if (d == 0) continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
            worst = std::max(worst, d);
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, by up to " << worst
                                         << ", the first at (" << firstX << ", " << firstY << ")";
}

/// One scene drawn by two renderers: one keeping its frames and drawing only what changed, one
/// drawing every frame whole.
class FrameCacheTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {}

    void Open(int width, int height, float dpi = 160.0f) {
        Engine::HeadlessOptions options;
        options.display = {
            width, height, dpi, {0, 0, static_cast<float>(width), static_cast<float>(height)}};
        Boot(options);
        cached = std::make_unique<Engine::OffscreenRenderer>(width, height);
        whole = std::make_unique<Engine::OffscreenRenderer>(width, height);
        whole->ui().incremental = false;
    }
    void TearDown() override {
        runtime.reset();
        cached.reset();
        whole.reset();
    }

    /// Runs a frame, draws it both ways and compares them.
    ::testing::AssertionResult Step() {
        Frames(1);
        cached->Render(scene());
        whole->Render(scene());
        ++frames;
        if (!cached->ui().stats().full) ++partial;
        return SameFrame(*cached, *whole);
    }

    /// Plays an input script to its end, drawing every frame the cached way and comparing every
    /// `every`-th frame with the whole one.
    void PlayScript(const std::string& name, const std::string& text, int every) {
        std::string error;
        auto script = Linkwell::InputScript::Parse(text, name, error);
        ASSERT_TRUE(script) << error;
        Linkwell::ScriptPlayer::Sink sink;
        sink.inject = [this](const Engine::BackendEvent& e) { headless->Inject(e); };
        sink.screenshot = [](const std::string&) {};
        sink.displayHeight = [this] { return runtime->display().height; };
        sink.now = [] { return Engine::Time::unscaledTime(); };
        Linkwell::ScriptPlayer player(std::move(*script), std::move(sink));
        runtime->afterFrame = [&player] { player.Step(); };
        for (int i = 0; !player.finished() && runtime->running(); ++i) {
            Frames(1);
            cached->Render(scene());
            ++frames;
            if (!cached->ui().stats().full) ++partial;
            if (i % every != 0) continue;
            whole->Render(scene());
            ASSERT_TRUE(SameFrame(*cached, *whole)) << name << ", frame " << i;
        }
        runtime->afterFrame = nullptr;
    }

    std::unique_ptr<Engine::OffscreenRenderer> cached, whole;
    int frames = 0;
    int partial = 0;
};

TEST_F(FrameCacheTest, EveryKindOfChangeDrawnInPiecesEqualsTheWholeFrame) {
    Open(320, 320);
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Engine::Canvas>().referenceResolution = {320, 320};
    Box(root, 0, 0, 320, 320, Color::FromRgb(0x1B2230));
    // Cells whose pieces come and go and change colour, stretched from their artwork.
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 16; ++i) {
        float x = 21.5f + static_cast<float>(i % 4) * 37.0f, y = 241.5f - (i / 4) * 37.0f;
        Box(root, x, y, 37, 37, Color::FromRgb(0x2E3850), "cell/background");
        pieces.push_back(&Box(root, x, y, 37, 37, Color::FromRgb(0xE04050),
                              i % 2 ? "line/straightHorizontal" : "line/cornerTopRight"));
    }
    GameObject& panel = Box(root, 195, 220, 90, 60, Color::FromRgb(0x4F8CFF), "ui/panel");
    GameObject& spinner = Box(root, 225, 135, 50, 50, Color::White(), "icon/hint");
    // A window onto a strip that slides inside it, clipped.
    GameObject& window = Box(root, 30, 30, 120, 80, Color::FromRgb(0x242C3D));
    window.AddComponent<Engine::RectMask2D>();
    GameObject& strip = Box(window, -40, 25, 200, 30, Color::FromRgb(0xFFC83D), "ui/button");
    // Two overlapping squares that trade places in the drawing order.
    GameObject& under = Box(root, 195, 35, 50, 50, Color::FromRgb(0x30C060));
    Box(root, 215, 55, 50, 50, Color(0.9f, 0.3f, 0.9f, 0.8f));
    GameObject& label = GameObject::Create("Label", &root);
    label.rectTransform().anchorMin = label.rectTransform().anchorMax = {0, 0};
    label.rectTransform().anchoredPosition = {160, 300};
    label.rectTransform().sizeDelta = {300, 30};
    auto& text = label.AddComponent<Engine::Text>();
    text.fontSize = 22;
    text.color = Color::White();
    // A group that fades, and a picture hanging off the edge of the frame.
    GameObject& group = GameObject::Create("Group", &root);
    group.rectTransform().StretchToParent();
    auto& fade = group.AddComponent<Engine::CanvasGroup>();
    Box(group, 130, 130, 60, 60, Color::FromRgb(0xF2566B), "star");
    GameObject& edge = Box(root, 280, -10, 60, 60, Color::White(), "gift/base");
    // A picture larger than the frame, too large to keep stretched: SDL stretches it as it draws
    // it, and a change over part of it must still come out as in the whole frame.
    GameObject& huge = Box(root, -90, -90, 500, 500, Color(1, 1, 1, 0.2f), "ui/circle");
    huge.SetActive(false);

    using Change = std::function<void(int)>;
    const std::vector<std::pair<const char*, Change>> changes = {
        {"nothing", [](int) {}},
        {"a piece goes",
         [&](int i) { pieces[static_cast<size_t>(i % 16)]->SetActive(i % 3 != 0); }},
        {"a piece's colour",
         [&](int i) {
             pieces[static_cast<size_t>((i * 5) % 16)]->GetComponent<Image>()->color =
                 Color::FromRgb(i % 2 ? 0x4F8CFF : 0xFFC83D);
         }},
        {"the panel grows",
         [&](int i) {
             panel.rectTransform().sizeDelta = {90.0f + static_cast<float>(i) * 3.0f, 60};
         }},
        {"the spinner turns",
         [&](int i) { spinner.rectTransform().localRotation = static_cast<float>(i) * 17.0f; }},
        {"the strip slides",
         [&](int i) {
             strip.rectTransform().anchoredPosition = {-40.0f - static_cast<float>(i) * 7.0f, 25};
         }},
        {"the squares trade places",
         [&](int i) { under.SetSiblingIndex(i % 2 ? root.childCount() - 1 : 1); }},
        {"the label changes",
         [&](int i) {
             text.text = "Moves " + std::to_string(i);
             text.color = Color(1, 1, static_cast<float>(i % 4) / 4.0f, 1);
         }},
        {"the group fades", [&](int i) { fade.alpha = 1.0f - static_cast<float>(i % 5) / 5.0f; }},
        {"the edge moves",
         [&](int i) {
             edge.rectTransform().anchoredPosition = {270.0f + static_cast<float>(i % 4) * 9.0f,
                                                      -10};
         }},
        {"a huge picture comes and goes", [&](int i) { huge.SetActive(i % 4 == 1); }},
    };
    ASSERT_TRUE(Step()) << "the first frame";
    for (int round = 0; round < 4; ++round)
        for (const auto& [what, change] : changes) {
            change(round * 7 + 3);
            ASSERT_TRUE(Step()) << what << ", round " << round;
            ASSERT_TRUE(Step()) << what << ", the frame after, round " << round;
        }
    EXPECT_GT(partial, frames / 2) << "most frames are drawn in pieces";
}

TEST_F(FrameCacheTest, AFrameAtRestDrawsNothingAndASmallChangeLittle) {
    Open(320, 320);
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Engine::Canvas>().referenceResolution = {320, 320};
    Box(root, 0, 0, 320, 320, Color::FromRgb(0x1B2230));
    GameObject& dot = Box(root, 90, 90, 20, 20, Color::White(), "ui/circle");
    ASSERT_TRUE(Step());
    EXPECT_TRUE(cached->ui().stats().full);
    ASSERT_TRUE(Step());
    EXPECT_EQ(cached->ui().stats().redrawnPixels, 0);
    EXPECT_EQ(cached->ui().stats().commandsDrawn, 0);
    dot.rectTransform().anchoredPosition = {94, 90};
    ASSERT_TRUE(Step());
    EXPECT_FALSE(cached->ui().stats().full);
    EXPECT_GT(cached->ui().stats().redrawnPixels, 0);
    EXPECT_LT(cached->ui().stats().redrawnPixels, 40 * 40) << "where the dot was and is";
    // A new clear colour shows everywhere.
    cached->ui().clearColor = whole->ui().clearColor = Color::FromRgb(0x400000);
    ASSERT_TRUE(Step());
    EXPECT_TRUE(cached->ui().stats().full);
}

TEST_F(FrameCacheTest, ContentThatMovesIsMovedAndDrawsLikeAFreshFrame) {
    Open(320, 320);
    // The same frames kept the way a window keeps them: in a texture, moved through another.
    Engine::OffscreenRenderer windowed(320, 320, Engine::FrameTarget::LosesPixels);
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Engine::Canvas>().referenceResolution = {320, 320};
    Box(root, 0, 0, 320, 320, Color::FromRgb(0x1B2230));
    // A list window: rows of artwork and text, a turned icon, a strip clipped by a mask of its
    // own that moves with the rows, and a scroll bar that stays.
    GameObject& view = Box(root, 20, 20, 260, 280, Color::FromRgb(0x242C3D));
    view.AddComponent<Engine::RectMask2D>();
    GameObject& content = Box(view, 0, -200, 260, 680, Color(0, 0, 0, 0));
    content.rectTransform().pixelSnapped = true;
    for (int i = 0; i < 8; ++i) {
        const float y = 600.0f - static_cast<float>(i) * 85.0f;
        Box(content, 10.5f, y, 230, 70, Color::FromRgb(i % 2 ? 0x2E3850 : 0x4F8CFF), "ui/panel");
        Box(content, 20.3f, y + 15.6f, 40, 40, Color::White(), "star");
        GameObject& label = GameObject::Create("Label", &content);
        label.rectTransform().anchorMin = label.rectTransform().anchorMax = {0, 0};
        label.rectTransform().anchoredPosition = {150.4f, y + 35.2f};
        label.rectTransform().sizeDelta = {150, 30};
        auto& text = label.AddComponent<Engine::Text>();
        text.text = "Row " + std::to_string(i + 1);
        text.fontSize = 20;
    }
    Box(content, 200, 330, 30, 30, Color::White(), "icon/hint").rectTransform().localRotation =
        30.0f;
    GameObject& inner = Box(content, 30, 250, 120, 40, Color::FromRgb(0x30C060));
    inner.AddComponent<Engine::RectMask2D>();
    Box(inner, -20, 5, 200, 30, Color::FromRgb(0xFFC83D), "ui/button");
    Box(view, 250, 40, 6, 200, Color(1, 1, 1, 0.5f));
    // Over it, a badge half off the window and a veil over everything.
    Box(root, 250, 250, 60, 60, Color::FromRgb(0xF2566B), "ui/circle");
    Box(root, 0, 0, 320, 320, Color(0.1f, 0.2f, 0.3f, 0.15f));

    auto step = [&](const std::string& what) {
        Frames(1);
        cached->Render(scene());
        windowed.Render(scene());
        whole->Render(scene());
        ASSERT_TRUE(SameFrame(*cached, *whole)) << what;
        ASSERT_TRUE(SameFrame(windowed, *whole)) << what << ", kept as a window keeps it";
    };
    ASSERT_NO_FATAL_FAILURE(step("the first frame"));
    // Scrolled by fractions of a pixel up and down, slid sideways and both at once.
    const Engine::Vector2 moves[] = {{0, 7.3f},  {0, 7.3f},     {0, 12.6f},   {0, -4.4f},
                                     {5.7f, 0},  {-11.2f, 0},   {3.5f, 6.5f}, {0, 90.0f},
                                     {0, -0.3f}, {-2.2f, -9.9f}};
    int moved = 0;
    for (const Engine::Vector2& d : moves) {
        content.rectTransform().anchoredPosition += d;
        const std::string what = "moved by " + std::to_string(d.x) + ", " + std::to_string(d.y);
        ASSERT_NO_FATAL_FAILURE(step(what));
        const Engine::RenderStats& stats = cached->ui().stats();
        EXPECT_EQ(windowed.ui().stats().movedPixels, stats.movedPixels) << what;
        if (stats.movedPixels == 0) continue;
        ++moved;
        EXPECT_FALSE(stats.full) << what;
        EXPECT_LT(stats.redrawnPixels, 320 * 320 / 2) << what << ": more drawn than moved";
    }
    EXPECT_GE(moved, 8) << "most moves move the pixels";
}

TEST_F(FrameCacheTest, ABoardPlayedThroughDrawsLikeAFreshFrameEveryFrame) {
    Open(540, 960);
    Linkwell::BuildManagers("English");
    Linkwell::BuildBoardScreen(std::string(LINKWELL_TEST_FIXTURES_DIR) +
                               "/levels/grid_15x15_14_lines.txt");
    ASSERT_TRUE(Step());
    ASSERT_TRUE(Step());
    GameGrid* grid = scene().Find("Board")->GetComponent<GameGrid>();
    const auto& solution = grid->Model().CurrentLevelData()->LinePositions();
    auto at = [&](CellPos c) { return grid->CellScreenPosition(c); };
    auto check = [&](const std::string& what) {
        ASSERT_TRUE(Step()) << what << " (frame " << frames << ")";
    };
    // Line 0 drawn along its solution and on into line 1, cutting it, then released.
    Engine::Vector2 p = at(solution[0].front());
    headless->PointerDown(p.x, p.y);
    check("pressed");
    std::vector<CellPos> route(solution[0].begin(), solution[0].end() - 1);
    route.push_back(solution[1][solution[1].size() / 2]);
    for (const CellPos& cell : route) {
        p = at(cell);
        headless->PointerMove(p.x, p.y);
        check("dragged to " + std::to_string(cell.row) + "_" + std::to_string(cell.col));
    }
    headless->PointerUp(p.x, p.y);
    check("released");
    GameObject* undo = scene().Find("Undo");
    ASSERT_TRUE(undo);
    Engine::Vector2 u = undo->rectTransform().WorldRect().center();
    headless->PointerDown(u.x, u.y);
    check("undo pressed");
    headless->PointerUp(u.x, u.y);
    check("undone");
    // Solved by hints: the banner eases in over the board's frames.
    for (size_t i = 0; i < solution.size(); ++i) {
        grid->ShowHint();
        check("hint " + std::to_string(i));
    }
    for (int i = 0; i < 40; ++i)
        check("the banner eases in");
    grid->ResetBoard();
    for (int i = 0; i < 10; ++i)
        check("reset");
    EXPECT_GT(partial, frames * 3 / 4);
}

TEST_F(FrameCacheTest, TheGalleryScrolledThroughAndItsAdsDrawLikeAFreshFrame) {
    Open(540, 960);
    LinkwellTest::AnsweredAdConsent(data.path());  // the taps below reach the gallery's buttons
    Linkwell::BuildScene("English");
    // The banner, then an interstitial over everything with its countdown.
    PlayScript("ads", "wait 2.5\ntap 140 210\nwait 1.5\ntap 390 210\nwait 2\n", 3);
    std::ifstream list(std::string(LINKWELL_TEST_FIXTURES_DIR) + "/scripts/gallery_level_list.txt");
    std::stringstream text;
    text << list.rdbuf();
    PlayScript("gallery_level_list.txt", text.str(), 3);
    EXPECT_GT(partial, frames / 2);
}

TEST_F(FrameCacheTest, TheMenusSlidAndFlungMoveTheirPixelsAndDrawLikeAFreshFrame) {
    // Right to left, so the bundles slide the other way.
    Open(720, 1280, 320.0f);
    LinkwellTest::AnsweredAdConsent(data.path());
    std::string error;
    ASSERT_TRUE(Linkwell::BuildGameScene("Arabic", false, std::nullopt, error)) << error;
    Frames(2);  // the home screen
    auto* screens = Hollowpine::ScreenManager::Instance();
    auto settle = [&](const std::string& what) {
        for (int i = 0; i < 40; ++i)
            ASSERT_TRUE(Step()) << what << ", frame " << i;
    };
    int moved = 0;
    auto count = [&] {
        const Engine::RenderStats& stats = cached->ui().stats();
        if (stats.movedPixels == 0) return;
        ++moved;
        EXPECT_LT(stats.redrawnPixels, stats.movedPixels) << "more drawn than moved";
    };
    screens->Show("bundles");
    ASSERT_NO_FATAL_FAILURE(settle("the bundles shown"));
    auto* bundles =
        scene().Find("BundleScreen")->GetComponent<Hollowpine::Linkwell::BundleScreen>();
    for (int delta : {1, 1, -1}) {
        delta > 0 ? bundles->OnRightButtonClicked() : bundles->OnLeftButtonClicked();
        for (int i = 0; i < 60 && bundles->isAnimatingContainers(); ++i) {
            ASSERT_TRUE(Step()) << "sliding by " << delta << ", frame " << i;
            count();
        }
        ASSERT_FALSE(bundles->isAnimatingContainers());
    }
    EXPECT_GT(moved, 10) << "the slides move their pixels";

    const auto& pack =
        Hollowpine::Linkwell::GameManager::Instance()->BundleInfos().at(0).packInfos.at(0);
    Hollowpine::Linkwell::GameEventManager::Instance()->SendEvent(
        Hollowpine::Linkwell::GameEventManager::EventId_PackSelected, {pack});
    screens->Show("pack_levels");
    ASSERT_NO_FATAL_FAILURE(settle("the level list shown"));
    auto* scroll = scene().Find("LevelList")->GetComponent<Engine::ScrollRect>();
    moved = 0;
    // Flung down, past the end, and back up past the top: it springs back at both.
    for (float speed : {3000.0f, -6000.0f}) {
        scroll->velocity = {0, speed};
        for (int i = 0; i < 90; ++i) {
            ASSERT_TRUE(Step()) << "flung at " << speed << ", frame " << i;
            count();
        }
    }
    EXPECT_GT(moved, 20) << "the list's fling moves its pixels";
}

}  // namespace
