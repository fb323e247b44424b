// The zoom and pan of a big board: how far it zooms, that the cells always cover the visible
// area, that a zoom keeps the point under the fingers in place, and the easing of a double tap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "board/BoardViewport.h"

namespace BoardTest {
namespace {

using Engine::Vector2;
using Hollowpine::Linkwell::BoardViewport;

TEST(BoardViewportTest, OnlyCellsUnderHalfATouchTargetZoomAndThenUpToAWholeOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float fitCell, touchTarget, viewSide, maxZoom;
    } cases[] = {
        {132.0f, 132.0f, 2000.0f, 1.0f},           // a cell as big as a touch target
        {80.0f, 132.0f, 2000.0f, 1.0f},            // small, but a finger slides along it
        {66.0f, 132.0f, 2000.0f, 1.0f},            // just half a touch target
        {65.0f, 132.0f, 2000.0f, 132.0f / 65.0f},  // under half
        {42.8f, 132.0f, 1000.0f, 132.0f / 42.8f},  // 20 x 20 on a phone
        // A small place: the zoom stops where seven cells still show across it.
        {12.5f, 44.0f, 280.0f, 40.0f / 12.5f},
        {12.5f, 44.0f, 70.0f, 1.0f},
        {0.0f, 132.0f, 900.0f, 1.0f},
        {-5.0f, 132.0f, 900.0f, 1.0f},
        {nan, 132.0f, 900.0f, 1.0f},
        {40.0f, 0.0f, 900.0f, 1.0f},
        {40.0f, nan, 900.0f, 1.0f},
        {40.0f, 132.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.fitCell << " in " << c.touchTarget << ", " << c.viewSide << " across");
        EXPECT_FLOAT_EQ(BoardViewport::MaxZoom(c.fitCell, c.touchTarget, c.viewSide), c.maxZoom);
    }
}

class ViewportTest : public testing::Test {
protected:
    // A 900 x 900 place holding cells of 860 x 860 at fit, zooming up to 3 times.
    void SetUp() override { viewport.Configure({900.0f, 900.0f}, {860.0f, 860.0f}, 3.0f); }
    /// Where a content point shows now.
    Vector2 Shown(Vector2 content) const {
        return content * viewport.ShownZoom() + viewport.ShownPan();
    }
    BoardViewport viewport;
};

TEST_F(ViewportTest, AZoomKeepsThePointUnderTheFingersWhereItWas) {
    const Vector2 point{120.0f, -80.0f};
    viewport.ZoomAround(2.0f, point);
    viewport.Snap();
    EXPECT_FLOAT_EQ(viewport.Zoom(), 2.0f);
    const Vector2 content = viewport.ContentAt(point);
    EXPECT_NEAR(content.x, 120.0f, 1e-3f);
    EXPECT_NEAR(content.y, -80.0f, 1e-3f);
    EXPECT_NEAR(Shown({0.0f, 0.0f}).x, -120.0f, 1e-3f) << "the centre moved away from the point";
    // Past the limits the zoom stops at them.
    viewport.ZoomAround(10.0f, point);
    EXPECT_FLOAT_EQ(viewport.Zoom(), 3.0f);
    viewport.ZoomAround(0.01f, point);
    EXPECT_FLOAT_EQ(viewport.Zoom(), 1.0f);
    EXPECT_EQ(viewport.Pan(), Vector2::Zero()) << "at fit the board is centred";
}

TEST_F(ViewportTest, PanningStopsWhereTheCellsWouldLeaveTheEdge) {
    viewport.ZoomAround(2.0f, {0.0f, 0.0f});
    const Vector2 limit = viewport.PanLimit(2.0f);
    EXPECT_FLOAT_EQ(limit.x, (1720.0f - 900.0f) / 2.0f);
    struct Case {
        Vector2 by, pan;
    } cases[] = {
        {{100.0f, -50.0f}, {100.0f, -50.0f}},         {{5000.0f, 0.0f}, {limit.x, -50.0f}},
        {{0.0f, -5000.0f}, {limit.x, -limit.y}},      {{-99999.0f, 99999.0f}, {-limit.x, limit.y}},
        {{std::nanf(""), 0.0f}, {-limit.x, limit.y}},  // nothing from a broken move
    };
    for (const Case& c : cases) {
        viewport.PanBy(c.by);
        EXPECT_EQ(viewport.Pan(), c.pan);
    }
    // Panned to the edge, the board's far corner touches the visible area's corner, no further.
    viewport.Snap();
    EXPECT_FLOAT_EQ(Shown({430.0f, -430.0f}).x, 450.0f);
    EXPECT_FLOAT_EQ(Shown({430.0f, -430.0f}).y, -450.0f);
}

TEST_F(ViewportTest, ADoubleTapEasesInAroundTheTappedPointAndBackToFit) {
    const Vector2 tap{-300.0f, 200.0f};
    viewport.Toggle(tap);
    EXPECT_FLOAT_EQ(viewport.Zoom(), 3.0f);
    EXPECT_TRUE(viewport.ZoomedIn());
    float last = viewport.ShownZoom();
    int frames = 0;
    while (viewport.Step(1.0f / 60.0f)) {
        ASSERT_GE(viewport.ShownZoom(), last) << "eases one way";
        last = viewport.ShownZoom();
        ASSERT_LT(++frames, 120) << "settles";
    }
    EXPECT_GT(frames, 5) << "not a jump";
    EXPECT_FLOAT_EQ(viewport.ShownZoom(), 3.0f);
    // The tapped point stays under the finger (it is not near enough to an edge to be pushed).
    const Vector2 content = viewport.ContentAt(tap);
    EXPECT_NEAR(content.x, -300.0f, 0.1f);
    EXPECT_NEAR(content.y, 200.0f, 0.1f);

    viewport.Toggle(tap);
    EXPECT_FLOAT_EQ(viewport.Zoom(), 1.0f);
    EXPECT_EQ(viewport.Pan(), Vector2::Zero());
}

TEST(BoardViewportTest, ABoardThatFitsComfortablyNeverMoves) {
    BoardViewport viewport;
    viewport.Configure({900.0f, 900.0f}, {860.0f, 860.0f}, 1.0f);
    viewport.ZoomAround(2.0f, {100.0f, 100.0f});
    viewport.PanBy({50.0f, 50.0f});
    viewport.Toggle({0.0f, 0.0f});
    EXPECT_FALSE(viewport.Zoomable());
    EXPECT_FALSE(viewport.Step(1.0f / 60.0f));
    EXPECT_FLOAT_EQ(viewport.ShownZoom(), 1.0f);
    EXPECT_EQ(viewport.ShownPan(), Vector2::Zero());
}

}  // namespace
}  // namespace BoardTest
