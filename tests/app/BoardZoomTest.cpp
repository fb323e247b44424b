// Big boards on small displays, on the board screen as a player uses it: which boards zoom on
// which display and how far, a pinch and a two-finger pan that draw nothing, a double tap that
// zooms around the tapped cell, taps that land on the cell under the finger once zoomed, a long
// line drawn to the visible edge that pans the board along, the wheel, the board kept inside its
// place, and boards that fit comfortably behaving as they always have.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "BoardScreen.h"
#include "DisplayShapes.h"
#include "EngineFixture.h"
#include "Managers.h"
#include "Theme.h"
#include "board/GameGrid.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Mask.h"
#include "sdl/OffscreenRenderer.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Hollowpine::Linkwell::CellPos;
using Hollowpine::Linkwell::GameGrid;
using LinkwellTest::Display;

std::string Shipped(const std::string& pack) {
    return std::string(LINKWELL_SOURCE_DIR) + "/assets/levels/" + pack + "/1.txt";
}

constexpr Display kSmallPhone{720, 1280, 320.0f};

class BoardZoomTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {}  // each test opens its own display

    void Open(const std::string& levelFile, Display d = kSmallPhone) {
        Boot(LinkwellTest::OptionsFor(d));
        display = d;
        Linkwell::BuildManagers("English");
        Linkwell::BuildBoardScreen(levelFile);
        Frames(2);
        grid = scene().Find("Board")->GetComponent<GameGrid>();
        ASSERT_NE(grid, nullptr);
    }

    /// A 20 x 20 board with one line straight across row 10.
    std::string OneLongRow() {
        std::string cells, path;
        for (int r = 0; r < 20; ++r)
            cells += std::string(r ? "," : "") + "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]";
        for (int c = 0; c < 20; ++c)
            path += std::string(c ? "," : "") + "10," + std::to_string(c);
        const std::string file = (dir.path() / "long_row.txt").string();
        std::ofstream(file) << "long_row\n{\"rows\":20,\"cols\":20,\"cells\":[" << cells
                            << "],\"line_coords\":[[" << path << "]]}\n";
        return file;
    }

    Vector2 At(CellPos cell) const { return grid->CellScreenPosition(cell); }
    /// The board's visible place on the display.
    Engine::Rect Place() const { return grid->gameObject().rectTransform().WorldRect(); }
    float CellPixels() const { return Vector2::Distance(At({0, 0}), At({0, 1})); }
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f)) + 1); }
    void Tap(Vector2 p) {
        headless->PointerDown(p.x, p.y);
        Frames(1);
        headless->PointerUp(p.x, p.y);
        Frames(1);
    }
    void DoubleTap(Vector2 p) {
        Tap(p);
        Frames(3);
        Tap(p);
        Seconds(0.8f);
    }
    /// Two fingers from `gap` apart to `gap * spread` apart around `middle`, moved by `shift`.
    void TwoFingers(Vector2 middle, float gap, float spread, Vector2 shift) {
        headless->PointerDown(middle.x - gap / 2, middle.y, 1);
        Frames(1);
        headless->PointerDown(middle.x + gap / 2, middle.y, 2);
        Frames(1);
        for (int i = 1; i <= 12; ++i) {
            const float t = static_cast<float>(i) / 12.0f;
            const float half = gap * (1.0f + (spread - 1.0f) * t) / 2;
            const Vector2 m = middle + shift * t;
            headless->PointerMove(m.x - half, m.y, 1);
            headless->PointerMove(m.x + half, m.y, 2);
            Frames(1);
        }
        const Vector2 end = middle + shift;
        headless->PointerUp(end.x - gap * spread / 2, end.y, 1);
        headless->PointerUp(end.x + gap * spread / 2, end.y, 2);
        Seconds(0.5f);
    }
    bool NothingDrawn() const {
        for (const auto& line : grid->Model().PlacedLines())
            if (line.Count() > 2) return false;
        return grid->Model().NumMoves() == 0 && !grid->Model().IsPointerActive();
    }

    Display display{};
    GameGrid* grid = nullptr;
    LinkwellTest::TempDir dir;
};

TEST_F(BoardZoomTest,
       OnlyBigBoardsOnSmallDisplaysZoomAndThenToCellsOfATouchTargetOrSevenCellsInView) {
    struct Case {
        const char* pack;
        Display display;
        bool zooms;
    } cases[] = {
        // The smallest display, 320 x 480 dp, at two densities.
        {"classic_5x5", {640, 960, 320}, false},
        {"classic_10x10", {640, 960, 320}, false},
        {"grand_12x12", {640, 960, 320}, true},
        {"grand_14x14", {640, 960, 320}, true},
        {"jumbo_20x20", {640, 960, 320}, true},
        {"jumbo_20x20", {320, 480, 160}, true},
        // Phones.
        {"grand_15x15", {720, 1280, 320}, false},
        {"jumbo_18x18", {720, 1280, 320}, true},
        {"jumbo_20x20", {720, 1280, 320}, true},
        {"grand_14x14", {1080, 1920, 420}, false},
        {"jumbo_18x18", {1080, 1920, 420}, true},
        {"jumbo_20x20", {1080, 1920, 420}, true},
        // A tablet and a desktop window lying down.
        {"jumbo_20x20", {1536, 2048, 320}, false},
        {"jumbo_20x20", {1920, 1080, 160}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pack << " on " << c.display.width << "x"
                                        << c.display.height << " at " << c.display.dpi);
        Open(Shipped(c.pack), c.display);
        const float fitDp = CellPixels() * 160.0f / c.display.dpi;
        EXPECT_EQ(grid->Viewport().Zoomable(), c.zooms) << fitDp << " dp at fit";
        EXPECT_EQ(grid->gameObject().GetComponent<Engine::RectMask2D>() != nullptr, c.zooms);
        if (c.zooms) {
            // Zoomed all the way in, a cell is a whole touch target, 44 dp, unless the board's
            // place is so small that it would then show fewer than seven cells across.
            const float zoomedDp = fitDp * grid->Viewport().MaxZoom();
            const float across = std::min(Place().width, Place().height) /
                                 (CellPixels() * grid->Viewport().MaxZoom());
            EXPECT_TRUE(std::abs(zoomedDp - 44.0f) < 0.1f ||
                        (zoomedDp < 44.0f && std::abs(across - 7.0f) < 0.01f))
                << zoomedDp << " dp, " << across << " cells across";
            EXPECT_GE(across, 6.99f);
        } else {
            EXPECT_GE(fitDp, 14.0f) << "a board that does not zoom can still be drawn on";
        }
        runtime.reset();
    }
}

TEST_F(BoardZoomTest, APinchAndATwoFingerPanMoveTheBoardAndDrawNothing) {
    Open(Shipped("jumbo_20x20"));
    const Vector2 middle = Place().center();
    TwoFingers(middle, 150.0f, 2.5f, {0.0f, 0.0f});
    EXPECT_GT(grid->Viewport().Zoom(), 2.0f);
    EXPECT_TRUE(NothingDrawn());
    EXPECT_FALSE(grid->cursorImage->gameObject().activeSelf());

    // Two fingers moving together pan by their movement, and no further than the board's edge.
    const Vector2 before = grid->Viewport().Pan();
    const float zoom = grid->Viewport().Zoom();
    TwoFingers(middle, 200.0f, 1.0f, {60.0f, -40.0f});
    EXPECT_NEAR(grid->Viewport().Zoom(), zoom, 1e-3f);
    const Vector2 moved = grid->Viewport().Pan() - before;
    EXPECT_GT(moved.x, 0.0f);
    EXPECT_LT(moved.y, 0.0f);
    EXPECT_TRUE(NothingDrawn());
    for (int i = 0; i < 6; ++i) {
        TwoFingers(middle, 200.0f, 1.0f, {300.0f, 300.0f});
    }
    const Vector2 limit = grid->Viewport().PanLimit(grid->Viewport().Zoom());
    EXPECT_NEAR(grid->Viewport().Pan().x, limit.x, 0.01f);
    EXPECT_NEAR(grid->Viewport().Pan().y, limit.y, 0.01f);
    // Dragged right and up as far as it goes, the bottom-left cell is at the place's
    // bottom-left corner, not past it.
    const Vector2 corner = At({19, 0});
    EXPECT_GT(corner.x, Place().xMin());
    EXPECT_LT(corner.x, Place().xMin() + CellPixels());
    EXPECT_GT(corner.y, Place().yMin());
    EXPECT_LT(corner.y, Place().yMin() + CellPixels());
    EXPECT_TRUE(NothingDrawn());
    // More board lies past the right and the top edge only, and those two are shaded.
    std::vector<Engine::Rect> shaded;
    for (int i = 0; i < grid->gameObject().childCount(); ++i) {
        GameObject& child = grid->gameObject().GetChild(i);
        if (child.name() == "BoardEdge" && child.activeSelf())
            shaded.push_back(child.rectTransform().WorldRect());
    }
    ASSERT_EQ(shaded.size(), 2u);
    for (const Engine::Rect& edge : shaded)
        EXPECT_TRUE((std::abs(edge.xMax() - Place().xMax()) < 0.5f && edge.width < 20.0f) ||
                    (std::abs(edge.yMax() - Place().yMax()) < 0.5f && edge.height < 20.0f))
            << edge.x << "," << edge.y << " " << edge.width << "x" << edge.height;
}

TEST_F(BoardZoomTest, ADoubleTapZoomsAroundTheTappedCellAndTapsThenLandOnTheCellUnderTheFinger) {
    LinkwellTest::LogCapture log;
    Open(Shipped("jumbo_20x20"));
    const float fit = CellPixels();
    const CellPos tapped{12, 7};
    const Vector2 at = At(tapped);
    DoubleTap(at);
    EXPECT_NEAR(CellPixels(), fit * grid->Viewport().MaxZoom(), 0.01f);
    EXPECT_EQ(grid->GetCellPos(at), tapped) << "the tapped cell stays under the finger";
    EXPECT_TRUE(NothingDrawn()) << "the taps of a double tap change nothing";

    // The zoom says where the cells are now; aimed from it, a line is drawn on those cells.
    std::smatch m;
    std::string line;
    for (const auto& e : log.entries)
        if (e.message.rfind("Board zoom ", 0) == 0) line = e.message;
    ASSERT_TRUE(std::regex_search(
        line, m, std::regex(R"(zoom=([\d.]+) cell=([\d.]+) x0=(-?[\d.]+) y0=(-?[\d.]+))")))
        << line;
    const float cell = std::stof(m[2]), x0 = std::stof(m[3]), y0 = std::stof(m[4]);
    auto pixel = [&](CellPos c) {
        return Vector2{x0 + c.col * cell, static_cast<float>(display.height) - (y0 + c.row * cell)};
    };
    // A line of the solution from an end point in view, drawn by pixels as far as it stays in
    // view: the line has exactly those cells.
    const auto& lines = grid->Model().CurrentLevelData()->LinePositions();
    const Engine::Rect place = Place();
    auto inView = [&](CellPos c) {
        const Vector2 p = pixel(c);
        return p.x > place.xMin() + cell && p.x < place.xMax() - cell &&
               p.y > place.yMin() + cell && p.y < place.yMax() - cell;
    };
    size_t chosen = lines.size(), drawn = 0;
    std::vector<CellPos> path;
    for (size_t i = 0; i < lines.size(); ++i)
        for (bool reversed : {false, true}) {
            std::vector<CellPos> cells(lines[i].begin(), lines[i].end());
            if (reversed) std::reverse(cells.begin(), cells.end());
            size_t n = 0;
            while (n < cells.size() && inView(cells[n]))
                ++n;
            if (n > drawn) {
                chosen = i;
                drawn = n;
                path = cells;
            }
        }
    ASSERT_GE(drawn, 3u) << "a line starts in view: " << line;
    headless->PointerDown(pixel(path.front()).x, pixel(path.front()).y);
    Frames(1);
    for (size_t i = 1; i < drawn; ++i) {
        headless->PointerMove(pixel(path[i]).x, pixel(path[i]).y);
        Frames(1);
    }
    headless->PointerUp(pixel(path[drawn - 1]).x, pixel(path[drawn - 1]).y);
    Frames(2);
    const auto& placed = grid->Model().PlacedLines()[chosen];
    ASSERT_EQ(placed.Count(), static_cast<int>(drawn) + 1) << "its cells and its far end";
    // The line keeps its own direction: it may have been drawn from its other end.
    std::vector<CellPos> got;
    for (const auto& segment : placed.lineSegments)
        got.push_back(segment->cellPos);
    if (got.front() != path.front()) std::reverse(got.begin(), got.end());
    for (size_t i = 0; i < drawn; ++i)
        EXPECT_EQ(got[i], path[i]);
    EXPECT_EQ(grid->Model().NumMoves(), 1);

    // A second double tap goes back to fit.
    DoubleTap(place.center());
    EXPECT_NEAR(CellPixels(), fit, 0.01f);
    EXPECT_EQ(grid->Viewport().Pan(), Vector2::Zero());
}

TEST_F(BoardZoomTest, ALineDrawnToTheEdgeOfAZoomedBoardPansItAlongToTheFarSide) {
    Open(OneLongRow());
    DoubleTap(At({10, 0}));
    const Engine::Rect place = Place();
    ASSERT_GT(At({10, 19}).x, place.xMax() + 5 * CellPixels()) << "the far end is out of view";

    // The finger takes the line to the right edge and past it, and waits there.
    Vector2 p = At({10, 0});
    headless->PointerDown(p.x, p.y);
    Frames(1);
    for (int col = 1; col <= 19 && At({10, col}).x < place.xMax() - 20.0f; ++col) {
        p = At({10, col});
        headless->PointerMove(p.x, p.y);
        Frames(1);
    }
    // Past the edge the line stops at the last cell in view, and the board brings more in.
    p.x = place.xMax() + 150.0f;
    headless->PointerMove(p.x, p.y);
    Frames(1);
    const auto& line = grid->Model().PlacedLines()[0];
    EXPECT_LT(At(line.Tip().cellPos).x - CellPixels() / 2, place.xMax())
        << "nothing drawn where it cannot be seen";
    int frames = 0;
    while (At({10, 19}).x > place.xMax() && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 240) << "the board pans at a brisk pace";
    EXPECT_LE(At({10, 19}).x, place.xMax());
    Frames(2);
    headless->PointerUp(At({10, 19}).x, p.y);
    Frames(2);
    EXPECT_EQ(grid->Model().PlacedLines()[0].Count(), 20);
    EXPECT_TRUE(grid->Model().PlacedLines()[0].EndCell2().isEndConnected) << "joined end to end";
}

TEST_F(BoardZoomTest, TheWheelZoomsAroundTheMouseAndTheBoardStaysInItsPlace) {
    Open(Shipped("jumbo_20x20"));
    const Engine::Rect place = Place();
    const Vector2 aboveTheBoard{place.center().x, place.yMax() + 12.0f};
    const Vector2 belowTheBoard{place.center().x, place.yMin() - 12.0f};
    Engine::OffscreenRenderer before(display.width, display.height);
    before.Render(scene());

    const CellPos cell{5, 15};
    const Vector2 mouse = At(cell);
    headless->Wheel(mouse.x, mouse.y, 3.0f);
    Seconds(1.0f);
    EXPECT_NEAR(grid->Viewport().Zoom(),
                std::min(std::pow(1.25f, 3.0f), grid->Viewport().MaxZoom()), 1e-3f);
    EXPECT_EQ(grid->GetCellPos(mouse), cell);
    EXPECT_TRUE(NothingDrawn());

    // Zoomed in, nothing of the board is drawn over what lies around its place.
    Engine::OffscreenRenderer after(display.width, display.height);
    after.Render(scene());
    for (const Vector2 p : {aboveTheBoard, belowTheBoard}) {
        const int x = static_cast<int>(p.x), y = display.height - static_cast<int>(p.y);
        EXPECT_EQ(after.PixelAt(x, y), before.PixelAt(x, y)) << x << "," << y;
    }
}

TEST_F(BoardZoomTest, ALineIsDrawnInFullAfterTheWaitForASecondFingerAndASingleTapStillCounts) {
    Open(Shipped("jumbo_20x20"));
    const auto& path = grid->Model().CurrentLevelData()->LinePositions()[0];
    headless->PointerDown(At(path.front()).x, At(path.front()).y);
    Frames(1);
    EXPECT_FALSE(grid->Model().IsPointerActive()) << "waiting for a second finger";
    for (const CellPos& c : path) {
        headless->PointerMove(At(c).x, At(c).y);
        Frames(1);
    }
    headless->PointerUp(At(path.back()).x, At(path.back()).y);
    Frames(1);
    const auto& line = grid->Model().PlacedLines()[0];
    EXPECT_EQ(line.Count(), static_cast<int>(path.size())) << "every cell the finger went through";
    EXPECT_TRUE(line.EndCell2().isEndConnected);

    // A tap on its end point clears the line, as on any board, once no second tap has come.
    Tap(At(path.front()));
    EXPECT_EQ(line.Count(), static_cast<int>(path.size())) << "held for a double tap";
    Seconds(0.4f);
    EXPECT_EQ(grid->Model().PlacedLines()[0].Count(), 2);
    EXPECT_FALSE(grid->Viewport().ZoomedIn());
}

TEST_F(BoardZoomTest, ABoardThatFitsComfortablyTakesEveryGestureAtOnceAndNeverMoves) {
    Open(Shipped("classic_5x5"));
    const Vector2 scale{grid->gridContainer->rectTransform().localScale.x,
                        grid->gridContainer->rectTransform().localScale.y};
    const auto& path = grid->Model().CurrentLevelData()->LinePositions()[0];
    headless->PointerDown(At(path[0]).x, At(path[0]).y);
    Frames(1);
    EXPECT_TRUE(grid->Model().IsPointerActive()) << "drawing starts on the first frame";
    headless->PointerUp(At(path[0]).x, At(path[0]).y);
    Frames(1);
    TwoFingers(Place().center(), 100.0f, 3.0f, {50.0f, 50.0f});
    headless->Wheel(Place().center().x, Place().center().y, 3.0f);
    DoubleTap(Place().center());
    EXPECT_FALSE(grid->Viewport().Zoomable());
    EXPECT_EQ(grid->gridContainer->rectTransform().localScale.x, scale.x);
    EXPECT_EQ(grid->gridContainer->rectTransform().anchoredPosition, Vector2::Zero());
    EXPECT_EQ(grid->gameObject().GetComponent<Engine::RectMask2D>(), nullptr);
}

}  // namespace
