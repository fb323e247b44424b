// The line palette: every level of the catalogue gets a colour of its own for each line, the
// colours stay apart (CIEDE2000) for normal vision and the three kinds of colour blindness, the
// first colours (the ones small levels use) are the most distinct, and every colour stands out from
// the board.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Theme.h"
#include "board/LevelData.h"

namespace {

using Engine::Color;

struct Lab {
    double L, a, b;
};

constexpr double kPi = 3.14159265358979323846;

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Simulation of dichromatic vision on linear RGB (Machado, Oliveira and Fernandes, 2009,
// severity 1).
using Matrix = std::array<std::array<double, 3>, 3>;
struct Vision {
    const char* name;
    Matrix m;
};
const Vision kVisions[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

/// CIELAB (D65) of a colour as seen through a vision matrix.
Lab Seen(Color c, const Matrix& m) {
    const double rgb[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    double v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    const double x = (0.4124564 * v[0] + 0.3575761 * v[1] + 0.1804375 * v[2]) / 0.95047;
    const double y = 0.2126729 * v[0] + 0.7151522 * v[1] + 0.0721750 * v[2];
    const double z = (0.0193339 * v[0] + 0.1191920 * v[1] + 0.9503041 * v[2]) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Degrees(double radians) {
    return radians * 180.0 / kPi;
}
double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

/// The CIEDE2000 colour difference (Sharma, Wu and Dalal, 2005).
double Ciede2000(Lab p, Lab q) {
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = c1p == 0 ? 0 : hue(p.b, a1), h2 = c2p == 0 ? 0 : hue(q.b, a2);
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dL = q.L - p.L, dC = c2p - c1p;
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
    const double lMean = (p.L + q.L) / 2, cMean = (c1p + c2p) / 2;
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        hMean = std::fabs(h1 - h2) <= 180 ? (h1 + h2) / 2
                : h1 + h2 < 360           ? (h1 + h2 + 360) / 2
                                          : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) +
                     0.24 * std::cos(Radians(2 * hMean)) + 0.32 * std::cos(Radians(3 * hMean + 6)) -
                     0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMeanP7 = std::pow(cMean, 7);
    const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
    const double sl =
        1 + 0.015 * (lMean - 50) * (lMean - 50) / std::sqrt(20 + (lMean - 50) * (lMean - 50));
    const double sc = 1 + 0.045 * cMean, sh = 1 + 0.015 * cMean * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    return std::sqrt((dL / sl) * (dL / sl) + (dC / sc) * (dC / sc) + (dH / sh) * (dH / sh) +
                     rt * (dC / sc) * (dH / sh));
}

double Distance(Color x, Color y, const Vision& vision) {
    return Ciede2000(Seen(x, vision.m), Seen(y, vision.m));
}

/// The smallest difference between two colours over normal vision and the three kinds.
double Distance(Color x, Color y) {
    double d = 1e9;
    for (const Vision& v : kVisions)
        d = std::min(d, Distance(x, y, v));
    return d;
}

/// The closest pair among the first `n` colours, for every kind of vision together.
double ClosestPair(size_t n) {
    double d = 1e9;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < i; ++j)
            d = std::min(d, Distance(Linkwell::LineColors[i], Linkwell::LineColors[j]));
    return d;
}

/// The most lines any level of the shipped catalogue has.
size_t MostLinesOfALevel() {
    size_t most = 0;
    const std::filesystem::path levels = std::filesystem::path(LINKWELL_TEST_ASSETS_DIR) / "levels";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(levels)) {
        if (entry.path().extension() != ".txt") continue;
        auto file = Hollowpine::Linkwell::LevelFile::FromPath(entry.path());
        Hollowpine::Linkwell::LevelData level(file, entry.path().parent_path().filename().string(),
                                              0);
        most = std::max(most, level.LinePositions().size());
    }
    return most;
}

TEST(PaletteTest, EveryLineOfEveryLevelHasAColourOfItsOwn) {
    const size_t most = MostLinesOfALevel();
    ASSERT_GT(most, 0u) << "the catalogue's levels were read";
    EXPECT_GE(Linkwell::LineColors.size(), most);
}

TEST(PaletteTest, NoTwoColoursLookAlikeForAnyKindOfVision) {
    const auto& colors = Linkwell::LineColors;
    // About 2 is the smallest difference people notice side by side; lines are thinner than
    // swatches and seen apart, so keep well clear of that: 8.5 among the colours of boards with
    // up to 18 lines, 7 among all 24 that the largest boards use (on the grid of colours the
    // palette is chosen from, the 24th is 7.5 from its nearest for some kind of vision).
    struct Bound {
        size_t colours;
        double nearest;
    };
    for (const Bound bound : {Bound{18, 8.5}, Bound{colors.size(), 7.0}})
        for (const Vision& vision : kVisions) {
            double nearest = 1e9;
            size_t a = 0, b = 0;
            for (size_t i = 0; i < bound.colours; ++i)
                for (size_t j = 0; j < i; ++j)
                    if (double d = Distance(colors[i], colors[j], vision); d < nearest) {
                        nearest = d;
                        a = j;
                        b = i;
                    }
            std::printf("nearest pair of the first %zu, %s: colours %zu and %zu, CIEDE2000 %.2f\n",
                        bound.colours, vision.name, a, b, nearest);
            EXPECT_GT(nearest, bound.nearest) << vision.name << ": colours " << a << " and " << b;
        }
}

TEST(PaletteTest, TheFirstColoursAreTheMostDistinct) {
    // Small levels use the first colours. Each colour is at most as far from the ones before it
    // as the colour before it was from its own predecessors: reordering the list breaks this.
    const auto& colors = Linkwell::LineColors;
    double previous = 1e9;
    for (size_t k = 1; k < colors.size(); ++k) {
        double nearest = 1e9;
        for (size_t j = 0; j < k; ++j)
            nearest = std::min(nearest, Distance(colors[k], colors[j]));
        EXPECT_LE(nearest, previous + 0.01) << "colour " << k;
        previous = nearest;
    }
    EXPECT_GT(ClosestPair(4), 17.0);
    EXPECT_GT(ClosestPair(8), 14.0);
    EXPECT_GT(ClosestPair(12), 11.0);
}

TEST(PaletteTest, EveryColourStandsOutFromTheBoardAndTheBackground) {
    for (size_t i = 0; i < Linkwell::LineColors.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(Distance(Linkwell::LineColors[i], Linkwell::Theme::Board), 30.0);
        EXPECT_GT(Distance(Linkwell::LineColors[i], Linkwell::Theme::Background), 30.0);
    }
}

}  // namespace
