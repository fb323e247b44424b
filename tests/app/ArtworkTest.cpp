// The generated artwork: every sprite at the device's resolution, anti-aliased, and the line pieces
// and cell images reaching exactly the sides the board expects.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Theme.h"
#include "sdl/Artwork.h"

namespace {

using Engine::Artwork;
using Engine::Pixmap;

TEST(ArtworkTest, EverySpriteIsDrawnAtTheRequestedScaleWithSoftEdges) {
    std::set<std::string> ids;
    for (const auto& info : Artwork::Sprites()) {
        SCOPED_TRACE(info.id);
        EXPECT_TRUE(ids.insert(info.id).second) << "ids are unique";
        for (float scale : {0.5f, 1.0f}) {
            Pixmap p = Artwork::Draw(info.id, scale);
            EXPECT_EQ(p.width, static_cast<int>(std::lround(info.size.x * scale)));
            EXPECT_EQ(p.height, static_cast<int>(std::lround(info.size.y * scale)));
        }
        Pixmap p = Artwork::Draw(info.id, 1.0f);
        int opaque = 0, partial = 0;
        for (std::uint32_t px : p.pixels) {
            std::uint32_t a = px >> 24;
            if (a == 255) ++opaque;
            if (a > 0 && a < 255) ++partial;
        }
        if (info.id == "ui/shadow") continue;  // soft by design
        EXPECT_GT(opaque, 0) << "something is drawn";
        if (info.id != "cell/background" && info.id != "cell/placed") {
            EXPECT_GT(partial, 0) << "edges are anti-aliased, not hard";
        }
    }
}

TEST(ArtworkTest, TheBoardsImagesAllExist) {
    for (const char* name : Artwork::LinePieceNames())
        EXPECT_NE(Artwork::Find(std::string("line/") + name), nullptr) << name;
    for (const char* name : Artwork::CellImageNames())
        EXPECT_NE(Artwork::Find(std::string("cell/") + name), nullptr) << name;
    for (const char* id : {"star", "lock", "gift/base", "gift/lid", "gift/content", "icon/hint",
                           "icon/undo", "icon/reset", "icon/next", "icon/previous", "icon/back",
                           "icon/settings", "icon/music-on", "icon/music-off", "icon/sound-on",
                           "icon/sound-off", "icon/play", "ui/button", "ui/panel"})
        EXPECT_NE(Artwork::Find(id), nullptr) << id;
    EXPECT_EQ(Artwork::Find("no-such-sprite"), nullptr);
    EXPECT_EQ(Artwork::Draw("no-such-sprite", 1).width, 0);
}

struct Reach {
    const char* piece;
    bool top, bottom, left, right, centre;
};

void PrintTo(const Reach& r, std::ostream* os) {
    *os << r.piece;
}

class LinePieceTest : public ::testing::TestWithParam<Reach> {};

TEST_P(LinePieceTest, ReachesExactlyTheSidesOfItsArms) {
    const Reach& r = GetParam();
    Pixmap p = Artwork::Draw(std::string("line/") + r.piece, 1.0f);
    ASSERT_EQ(p.width, 128);
    int n = p.width, m = n / 2;
    auto covered = [&](int x, int y) { return p.AlphaAt(x, y) == 255; };
    auto empty = [&](int x, int y) { return p.AlphaAt(x, y) == 0; };
    // Midpoints of the sides (rows run top to bottom).
    EXPECT_EQ(covered(m, 0), r.top);
    EXPECT_EQ(covered(m, n - 1), r.bottom);
    EXPECT_EQ(covered(0, m), r.left);
    EXPECT_EQ(covered(n - 1, m), r.right);
    EXPECT_EQ(empty(m, 0), !r.top);
    EXPECT_EQ(empty(m, n - 1), !r.bottom);
    EXPECT_EQ(empty(0, m), !r.left);
    EXPECT_EQ(empty(n - 1, m), !r.right);
    EXPECT_EQ(covered(m, m), r.centre);
    // Nothing in the cell's corners: lines of neighbouring cells meet only at side midpoints.
    EXPECT_TRUE(empty(0, 0) && empty(n - 1, 0) && empty(0, n - 1) && empty(n - 1, n - 1));
}

INSTANTIATE_TEST_SUITE_P(
    AllFifteen, LinePieceTest,
    ::testing::Values(Reach{"endUnConnected", false, false, false, false, true},
                      Reach{"endTop", true, false, false, false, true},
                      Reach{"endBottom", false, true, false, false, true},
                      Reach{"endLeft", false, false, true, false, true},
                      Reach{"endRight", false, false, false, true, true},
                      Reach{"straightVertical", true, true, false, false, true},
                      Reach{"straightHorizontal", false, false, true, true, true},
                      Reach{"unconnectedTop", true, false, false, false, true},
                      Reach{"unconnectedBottom", false, true, false, false, true},
                      Reach{"unconnectedLeft", false, false, true, false, true},
                      Reach{"unconnectedRight", false, false, false, true, true},
                      Reach{"cornerTopLeft", true, false, true, false, false},
                      Reach{"cornerTopRight", true, false, false, true, false},
                      Reach{"cornerBottomLeft", false, true, true, false, false},
                      Reach{"cornerBottomRight", false, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.piece); });

TEST(ArtworkTest, LineWidthMatchesWhereNeighbouringPiecesMeet) {
    // A straight pipe's end and a corner's arm have the same width at the shared side, so a
    // drawn line has no step where pieces meet.
    Pixmap straight = Artwork::Draw("line/straightHorizontal", 1.0f);
    Pixmap corner = Artwork::Draw("line/cornerTopRight", 1.0f);
    Pixmap end = Artwork::Draw("line/endRight", 1.0f);
    auto widthAtRightEdge = [](const Pixmap& p) {
        int w = 0;
        for (int y = 0; y < p.height; ++y)
            w += p.AlphaAt(p.width - 1, y) > 127;
        return w;
    };
    int w = widthAtRightEdge(straight);
    EXPECT_NEAR(widthAtRightEdge(corner), w, 1);
    EXPECT_NEAR(widthAtRightEdge(end), w, 1);
}

TEST(ArtworkTest, CellImagesSitOnTheirSides) {
    struct Case {
        const char* image;
        int x, y;  // a pixel that must be covered (128 x 128, rows top to bottom)
        bool centreEmpty;
    };
    const Case cases[] = {
        {"topBorder", 64, 1, true},         {"bottomBorder", 64, 126, true},
        {"leftBorder", 1, 64, true},        {"rightBorder", 126, 64, true},
        {"topLeftCorner", 2, 2, true},      {"bottomRightCorner", 125, 125, true},
        {"topLeftInnerCorner", 2, 2, true}, {"bottomRightInnerCorner", 125, 125, true},
        {"topLine", 64, 0, true},           {"leftLine", 0, 64, true},
        {"background", 64, 64, false},      {"block", 64, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        Pixmap p = Artwork::Draw(std::string("cell/") + c.image, 1.0f);
        EXPECT_EQ(p.AlphaAt(c.x, c.y), 255);
        EXPECT_EQ(p.AlphaAt(64, 64) == 0, c.centreEmpty);
    }
    // An inner corner is exactly the square where the two borders beside it would cross, so the
    // outline round a hole has no notch and no bump.
    for (const char* side : {"top", "left"}) {
        SCOPED_TRACE(side);
        Pixmap border = Artwork::Draw(std::string("cell/") + side + "Border", 1.0f);
        Pixmap inner = Artwork::Draw("cell/topLeftInnerCorner", 1.0f);
        for (int i = 0; i < 24; ++i) {
            int x = std::string(side) == "top" ? 2 : i, y = std::string(side) == "top" ? i : 2;
            EXPECT_EQ(inner.AlphaAt(x, y), border.AlphaAt(x, y)) << i;
        }
    }
    // Grid lines are thin: each neighbour draws half of the shared line.
    Pixmap line = Artwork::Draw("cell/topLine", 1.0f);
    EXPECT_EQ(line.AlphaAt(64, 4), 0);
    // The placed tint covers the whole cell evenly; how see-through it is belongs to the cell
    // template's colour.
    Pixmap placed = Artwork::Draw("cell/placed", 1.0f);
    for (int y : {0, 64, 127})
        for (int x : {0, 64, 127})
            EXPECT_EQ(placed.At(x, y), 0xFFFFFFFFu);
}

TEST(ArtworkTest, SlicedBackgroundsHaveRoundedCornersAndABorder) {
    for (const char* id : {"ui/button", "ui/panel"}) {
        SCOPED_TRACE(id);
        const auto* info = Artwork::Find(id);
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->sliced());
        Pixmap p = Artwork::Draw(id, 2.0f);
        EXPECT_EQ(p.AlphaAt(0, 0), 0) << "the corner is cut round";
        EXPECT_EQ(p.AlphaAt(p.width / 2, 0), 255) << "the edge is straight";
        EXPECT_EQ(p.AlphaAt(p.width / 2, p.height / 2), 255);
        // The rounding stays inside the border, so stretching the middle keeps it round.
        int border = static_cast<int>(info->border[0] * 2.0f);
        EXPECT_EQ(p.AlphaAt(border, border), 255);
    }
    EXPECT_FALSE(Artwork::Find("star")->sliced());
}

TEST(ArtworkTest, StrangeScalesStillGiveAPicture) {
    EXPECT_EQ(Artwork::Draw("star", 2.75f).width, 352);
    EXPECT_EQ(Artwork::Draw("star", 0.0f).width, 128);
    EXPECT_EQ(Artwork::Draw("star", -3.0f).width, 128);
    EXPECT_EQ(Artwork::Draw("star", 0.001f).width, 1);
}

}  // namespace

namespace {

/// A symbol as it reads over a line: each pixel's brightness over a mid grey.
std::vector<float> SymbolOverALine(int n, float scale) {
    const Pixmap p = Artwork::Draw("symbol/" + std::to_string(n), scale);
    std::vector<float> out;
    for (std::uint32_t px : p.pixels) {
        const float a = static_cast<float>(px >> 24) / 255.0f;
        const float v = static_cast<float>((px >> 8) & 0xFF) / 255.0f;
        out.push_back(a * v + (1.0f - a) * 0.5f);
    }
    return out;
}

}  // namespace

TEST(ArtworkTest, EveryLineColourHasItsOwnSymbolThatReadsAtTheSmallestCells) {
    // Every line of the palette takes the symbol of its index.
    ASSERT_GE(Artwork::SymbolCount(), static_cast<int>(Linkwell::LineColors.size()));
    // 0.13 pixels per unit: a cell of about 17 pixels, the 15 x 15 boards on the smallest
    // display at 160 dpi.
    constexpr float kScale = 0.13f;
    std::vector<std::vector<float>> symbols;
    for (int n = 0; n < Artwork::SymbolCount(); ++n) {
        ASSERT_NE(Artwork::Find("symbol/" + std::to_string(n)), nullptr) << n;
        symbols.push_back(SymbolOverALine(n, kScale));
    }
    const std::size_t pixels = symbols.front().size();
    for (int a = 0; a < Artwork::SymbolCount(); ++a)
        for (int b = a + 1; b < Artwork::SymbolCount(); ++b) {
            std::size_t differing = 0;
            for (std::size_t i = 0; i < pixels; ++i)
                if (std::fabs(symbols[std::size_t(a)][i] - symbols[std::size_t(b)][i]) > 0.3f)
                    ++differing;
            EXPECT_GE(differing, 6u) << "symbols " << a << " and " << b << " look alike";
        }
}
