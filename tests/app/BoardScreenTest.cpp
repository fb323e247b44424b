// The board screen of the game binary, headless, as a player sees it: the solved banner eases in
// and goes again when the board is unsolved, the undo button looks disabled while it cannot be
// pressed, the cursor shows over the cells, holes show the background with a clean outline, the
// screen lays out on every display shape from the smallest phone to a landscape desktop, its
// texts fit in every language, and the back key quits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BoardScreen.h"
#include "ButtonLook.h"
#include "DisplayShapes.h"
#include "EngineFixture.h"
#include "Managers.h"
#include "NativeDialogs.h"
#include "SolvedBanner.h"
#include "Theme.h"
#include "board/GameGrid.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "localization/Localization.h"
#include "sdl/OffscreenRenderer.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Rect;
using Hollowpine::Linkwell::CellPos;
using Hollowpine::Linkwell::GameGrid;

std::string Level(const std::string& name) {
    return std::string(LINKWELL_TEST_FIXTURES_DIR) + "/levels/" + name + ".txt";
}

int Channel(float v) {
    return static_cast<int>(std::lround(v * 255.0f));
}

::testing::AssertionResult Near(std::uint32_t px, Color c, int tolerance = 3) {
    const int r = static_cast<int>((px >> 16) & 0xFF), g = static_cast<int>((px >> 8) & 0xFF),
              b = static_cast<int>(px & 0xFF);
    if (std::abs(r - Channel(c.r)) <= tolerance && std::abs(g - Channel(c.g)) <= tolerance &&
        std::abs(b - Channel(c.b)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << r << "," << g << "," << b << ") is not (" << Channel(c.r) << ","
           << Channel(c.g) << "," << Channel(c.b) << ")";
}

int Difference(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16})
        d +=
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return d;
}

using LinkwellTest::Display;
using LinkwellTest::Overlap;

class BoardScreenTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {}  // each test opens its own display

    void Open(const std::string& level, Display d = {540, 960, 160.0f},
              const std::string& language = "English") {
        Boot(LinkwellTest::OptionsFor(d));
        display = d;
        Linkwell::BuildManagers(language);
        Linkwell::BuildBoardScreen(Level(level));
        Frames(2);
        grid = scene().Find("Board")->GetComponent<GameGrid>();
    }

    GameObject& Object(const std::string& name) {
        GameObject* o = scene().Find(name);
        EXPECT_TRUE(o) << name;
        return *o;
    }

    /// A point of the display, y down (the PNG's way), from a world point.
    std::pair<int, int> Pixel(Engine::Vector2 world) const {
        return {static_cast<int>(std::floor(world.x)),
                static_cast<int>(std::floor(static_cast<float>(display.height) - world.y))};
    }

    void Tap(const std::string& name) {
        const Engine::Vector2 c = Object(name).rectTransform().WorldRect().center();
        headless->PointerDown(c.x, c.y);
        Frames(1);
        headless->PointerUp(c.x, c.y);
        Frames(1);
    }

    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f)) + 1); }

    /// Solves the level by hints.
    void Solve() {
        for (size_t i = 0; i < grid->Model().PlacedLines().size(); ++i)
            Tap("Hint");
        ASSERT_TRUE(grid->Model().CheckLevelComplete());
    }

    /// Solves the level by drawing every line along its solution, one gesture a line.
    void Draw() {
        for (const auto& path : grid->Model().CurrentLevelData()->LinePositions()) {
            Engine::Vector2 p = grid->CellScreenPosition(path.front());
            headless->PointerDown(p.x, p.y);
            Frames(1);
            for (const CellPos& cell : path) {
                p = grid->CellScreenPosition(cell);
                headless->PointerMove(p.x, p.y);
                Frames(1);
            }
            headless->PointerUp(p.x, p.y);
            Frames(1);
        }
        ASSERT_TRUE(grid->Model().CheckLevelComplete());
    }

    std::uint32_t Render(Engine::Vector2 world) {
        Engine::OffscreenRenderer frame(display.width, display.height);
        frame.Render(scene());
        auto [x, y] = Pixel(world);
        return frame.PixelAt(x, y);
    }

    Display display{};
    GameGrid* grid = nullptr;
};

TEST_F(BoardScreenTest, TheSolvedBannerEasesInAndGoesWhenTheBoardIsNoLongerSolved) {
    Open("five_by_five");
    GameObject& banner = Object("Solved");
    EXPECT_FALSE(banner.activeSelf());
    Solve();
    ASSERT_TRUE(banner.activeSelf());
    auto* group = banner.GetComponent<Engine::CanvasGroup>();
    // Just after the solve it is still fading in and still small: it eases in.
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_LT(banner.rectTransform().localScale.x, 1.0f);
    float largest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        largest = std::max(largest, banner.rectTransform().localScale.x);
    }
    EXPECT_GT(largest, 1.0f) << "it grows a little past its size";
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(banner.rectTransform().localScale.x, 1.0f);

    // It stays clear of the board.
    const Rect cells = Object("Container").rectTransform().WorldRect();
    const Rect plate = banner.rectTransform().WorldRect();
    EXPECT_GE(plate.yMin(), cells.yMax() + 1.0f);

    Tap("Undo");
    Seconds(Linkwell::SolvedBanner::kHideSeconds);
    EXPECT_FALSE(banner.activeSelf()) << "undo unsolved the board";

    Tap("Reset");  // back to the hinted lines, which solve the board again
    Seconds(Linkwell::SolvedBanner::kHideSeconds);
    EXPECT_TRUE(grid->Model().CheckLevelComplete());
    EXPECT_TRUE(banner.activeSelf());

    Open("five_by_five");
    Draw();
    EXPECT_TRUE(Object("Solved").activeSelf());
    Tap("Reset");
    Seconds(Linkwell::SolvedBanner::kHideSeconds);
    EXPECT_FALSE(Object("Solved").activeSelf()) << "reset unsolved the board";
}

TEST_F(BoardScreenTest, TheUndoButtonLooksDisabledUntilThereIsSomethingToUndo) {
    Open("five_by_five");
    GameObject& undo = Object("Undo");
    GameObject& hint = Object("Hint");
    // A point on each round button beside its icon.
    const float r = undo.rectTransform().WorldRect().width * 0.4f;
    auto beside = [r](GameObject& o) {
        return o.rectTransform().WorldRect().center() + Engine::Vector2{r, 0};
    };
    EXPECT_FLOAT_EQ(undo.GetComponent<Linkwell::ButtonLook>()->alpha(),
                    Linkwell::Theme::DisabledAlpha);
    const std::uint32_t enabled = Render(beside(hint));
    EXPECT_TRUE(Near(enabled, Linkwell::Theme::PanelRaised));
    const std::uint32_t disabled = Render(beside(undo));
    EXPECT_GT(Difference(disabled, enabled), 20) << "dimmed towards the background";
    // Its caption dims with it.
    auto* caption = undo.Find("Caption")->GetComponent<Engine::Text>();
    EXPECT_NEAR(caption->EffectiveColor().a, Linkwell::Theme::DisabledAlpha, 1e-3);

    Tap("Hint");  // something to undo now
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(undo.GetComponent<Linkwell::ButtonLook>()->alpha(), 1.0f);
    EXPECT_TRUE(Near(Render(beside(undo)), Linkwell::Theme::PanelRaised));
}

TEST_F(BoardScreenTest, TheCursorShowsOverOpenCellsAndHoles) {
    Open("blocks_and_blanks");
    const auto& line = grid->Model().PlacedLines()[0];
    const CellPos start = line.EndCell1().cellPos;  // (0, 1), next to the hole at (0, 0)
    const Engine::Vector2 at = grid->CellScreenPosition(start);
    const float cell = grid->CellScreenPosition(CellPos(start.row, start.col + 1)).x - at.x;
    // Below the end point's dot, and on the hole beside it.
    const Engine::Vector2 below = at - Engine::Vector2{0, cell * 0.42f};
    const Engine::Vector2 hole = at - Engine::Vector2{cell * 0.55f, 0};
    const std::uint32_t plainCell = Render(below), plainHole = Render(hole);
    EXPECT_TRUE(Near(plainCell, Linkwell::Theme::Board));
    EXPECT_TRUE(Near(plainHole, Linkwell::Theme::Background));

    headless->PointerDown(at.x, at.y);
    Frames(1);
    headless->PointerMove(at.x + 2, at.y);  // the mouse moves within the end point's cell
    Frames(1);
    EXPECT_GT(Difference(Render(below), plainCell), 40) << "the cursor covers the cell";
    EXPECT_GT(Difference(Render(hole), plainHole), 40) << "and the hole beside";
    headless->PointerUp(at.x + 2, at.y);
    Frames(1);
    EXPECT_TRUE(Near(Render(below), Linkwell::Theme::Board)) << "gone with the finger";
}

TEST_F(BoardScreenTest, HolesShowTheBackgroundInsideACleanOutline) {
    Open("blocks_and_blanks", {1080, 1920, 160.0f});
    const Engine::Vector2 c11 = grid->CellScreenPosition(CellPos(1, 1));
    const Engine::Vector2 c00 = grid->CellScreenPosition(CellPos(0, 0));
    const Engine::Vector2 c22 = grid->CellScreenPosition(CellPos(2, 2));  // open, no end point
    const float cell = c11.x - c00.x;
    Engine::OffscreenRenderer frame(display.width, display.height);
    frame.Render(scene());
    auto at = [&](Engine::Vector2 p) {
        auto [x, y] = Pixel(p);
        return frame.PixelAt(x, y);
    };
    EXPECT_TRUE(Near(at(c00), Linkwell::Theme::Background)) << "the hole in the corner";
    EXPECT_TRUE(Near(at(c22), Linkwell::Theme::Board)) << "an open cell";
    // Cell (1, 1) is diagonal to the hole: where the borders of (0, 1) and (1, 0) meet, in its
    // top-left corner, the outline goes on round the hole's corner.
    const Engine::Vector2 corner = c11 + Engine::Vector2{-cell * 0.47f, cell * 0.47f};
    EXPECT_TRUE(Near(at(corner), Linkwell::Theme::Outline, 6));
}

TEST_F(BoardScreenTest, TheBoardTakesTheLevelsShapeAndTheBackKeyQuits) {
    // A level of 3 columns by 2 rows gets a panel of that shape, not a square one.
    Open("example_2x3");
    const Rect cells = Object("Container").rectTransform().WorldRect();
    EXPECT_NEAR(cells.width / cells.height, 1.5f, 0.01f);
    const Rect touch = Object("Board").rectTransform().WorldRect();
    EXPECT_NEAR(touch.width - cells.width, touch.height - cells.height, 1.0f)
        << "the touch area is the cells and an even margin";

    // With a dialog open the back key closes the dialog; the next one quits.
    auto dialogs = std::make_shared<Linkwell::DesktopNativeUI>("");
    dialogs->ShowDialog("Title", "Message", "OK");
    Frames(2);
    ASSERT_TRUE(Linkwell::DesktopNativeUI::IsDialogOpen());
    headless->PressBack();
    Frames(1);
    EXPECT_FALSE(Linkwell::DesktopNativeUI::IsDialogOpen());
    EXPECT_FALSE(Engine::Application::quitRequested());
    Frames(30);
    headless->PressBack();
    Frames(1);
    EXPECT_TRUE(Engine::Application::quitRequested());
}

// ---- Every display, every language ---------------------------------------------------------

TEST_F(BoardScreenTest, EveryDisplayShapeGetsALayoutThatFits) {
    for (const char* level : {"five_by_five", "example_2x3", "grid_15x15_14_lines", "hint_push"})
        for (const LinkwellTest::Shape& shape : LinkwellTest::kDisplayShapes) {
            SCOPED_TRACE(std::string(level) + " on the " + shape.what);
            Open(level, shape.display);
            const Display d = shape.display;
            const Rect screen{0, 0, static_cast<float>(d.width), static_cast<float>(d.height)};
            auto rect = [&](const std::string& path) {
                GameObject* o = scene().Find(path);
                return o ? o->rectTransform().WorldRect() : Rect{};
            };
            // Everything the player reads or taps, which must neither leave the display nor
            // overlap; the banner is shown for the check.
            Object("Solved").SetActive(true);
            Frames(1);
            std::vector<std::pair<std::string, Rect>> parts = {
                {"Title", rect("Title")}, {"Moves", rect("Moves")},   {"Lines", rect("Lines")},
                {"Fill", rect("Fill")},   {"Solved", rect("Solved")}, {"cells", rect("Container")},
            };
            for (const char* tool : {"Undo", "Hint", "Reset"}) {
                parts.push_back({tool, rect(tool)});
                parts.push_back({std::string(tool) + " caption",
                                 Object(tool).Find("Caption")->rectTransform().WorldRect()});
            }
            for (size_t i = 0; i < parts.size(); ++i) {
                const auto& [name, r] = parts[i];
                EXPECT_GT(r.width, 0.0f) << name;
                EXPECT_GE(r.xMin(), screen.xMin() - 0.5f) << name;
                EXPECT_LE(r.xMax(), screen.xMax() + 0.5f) << name;
                EXPECT_GE(r.yMin(), screen.yMin() - 0.5f) << name;
                EXPECT_LE(r.yMax(), screen.yMax() + 0.5f) << name;
                for (size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(Overlap(r, parts[j].second)) << name << " and " << parts[j].first;
            }
            // Touch targets of at least 44 dp (dp: pixels at 160 dpi).
            const float dp = d.dpi / 160.0f;
            for (const char* tool : {"Undo", "Hint", "Reset"})
                EXPECT_GE(rect(tool).width, 44.0f * dp - 0.5f) << tool;
            // The board is the largest thing on the screen and the group is centred.
            const Rect cells = rect("Container");
            EXPECT_GT(cells.width * cells.height, 0.3f * screen.width * screen.height * 0.3f);
            float left = screen.xMax(), right = 0;
            for (const auto& [name, r] : parts) {
                left = std::min(left, r.xMin());
                right = std::max(right, r.xMax());
            }
            EXPECT_NEAR((left + right) * 0.5f, screen.center().x, 2.0f);
        }
}

TEST_F(BoardScreenTest, EveryTextFitsInEveryLanguageOnEveryDisplay) {
    const char* languages[] = {"English", "Arabic",     "Chinese", "French",
                               "German",  "Greek",      "Italian", "Japanese",
                               "Korean",  "Portuguese", "Russian", "Spanish"};
    for (const LinkwellTest::Shape& shape : LinkwellTest::kDisplayShapes) {
        SCOPED_TRACE(shape.what);
        Open("grid_15x15_14_lines", shape.display);
        Object("Solved").SetActive(true);
        Engine::OffscreenRenderer frame(shape.display.width, shape.display.height);
        auto& localization = Hollowpine::Localization::Instance();
        for (const char* language : languages) {
            SCOPED_TRACE(language);
            localization.SetLanguage(language);
            frame.text().SetLanguage(language);
            // The longest each counter gets.
            auto show = [&](const char* name, const char* key, const char* value) {
                Object(name).GetComponent<Engine::Text>()->text =
                    localization.Localize(key, false) + " " + value;
            };
            show("Moves", "GameInfo.Moves", "999");
            show("Lines", "GameInfo.Lines", "18/18");
            show("Fill", "GameInfo.Fill", "100%");
            Frames(1);
            frame.Render(scene());
            for (const std::string& name : frame.ui().stats().overflowing)
                ADD_FAILURE() << name << " does not fit";
        }
    }
}

}  // namespace
