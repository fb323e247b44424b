// The line palette stays distinct for the common kinds of colour blindness, and the first colours
// (the ones small levels use) are the most distinct.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "Theme.h"

namespace {

using Engine::Color;

struct Lab {
    double L, a, b;
};

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Simulation of dichromatic vision on linear RGB (Machado, Oliveira and Fernandes, 2009,
// severity 1).
using Matrix = std::array<std::array<double, 3>, 3>;
const Matrix kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Matrix kProtan = {{{0.152286, 1.052583, -0.204868},
                         {0.114503, 0.786281, 0.099216},
                         {-0.003882, -0.048116, 1.051998}}};
const Matrix kDeutan = {{{0.367322, 0.860646, -0.227968},
                         {0.280085, 0.672501, 0.047413},
                         {-0.011820, 0.042940, 0.968881}}};
const Matrix kTritan = {{{1.255528, -0.076749, -0.178779},
                         {-0.078411, 0.930809, 0.147602},
                         {0.004733, 0.691367, 0.303900}}};

Lab Seen(Color c, const Matrix& m) {
    double rgb[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    double v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    // OKLab.
    double l = std::cbrt(0.4122214708 * v[0] + 0.5363325363 * v[1] + 0.0514459929 * v[2]);
    double mm = std::cbrt(0.2119034982 * v[0] + 0.6806995451 * v[1] + 0.1073969566 * v[2]);
    double s = std::cbrt(0.0883024619 * v[0] + 0.2817188376 * v[1] + 0.6299787005 * v[2]);
    return {0.2104542553 * l + 0.7936177850 * mm - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * mm + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * mm - 0.8086757660 * s};
}

/// The smallest difference between two colours over normal vision and the three kinds.
double Distance(Color x, Color y) {
    double d = 1e9;
    for (const Matrix* m : {&kNormal, &kProtan, &kDeutan, &kTritan}) {
        Lab p = Seen(x, *m), q = Seen(y, *m);
        d = std::min(d, std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) +
                                  (p.b - q.b) * (p.b - q.b)));
    }
    return d;
}

/// The closest pair among the first `n` colours.
double ClosestPair(size_t n) {
    double d = 1e9;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < i; ++j)
            d = std::min(d, Distance(Linkwell::LineColors[i], Linkwell::LineColors[j]));
    return d;
}

TEST(PaletteTest, HasSixteenColoursThatStayApartForEveryKindOfVision) {
    static_assert(Linkwell::LineColors.size() >= 16);
    // OKLab distances: 0.02 is about the smallest difference people notice side by side.
    EXPECT_GT(ClosestPair(16), 0.04);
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
        EXPECT_LE(nearest, previous + 0.002) << "colour " << k;
        previous = nearest;
    }
    EXPECT_GT(ClosestPair(4), 0.15);
    EXPECT_GT(ClosestPair(8), 0.085);
}

TEST(PaletteTest, EveryColourStandsOutFromTheBoardAndTheBackground) {
    for (size_t i = 0; i < Linkwell::LineColors.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(Distance(Linkwell::LineColors[i], Linkwell::Theme::Board), 0.18);
        EXPECT_GT(Distance(Linkwell::LineColors[i], Linkwell::Theme::Background), 0.2);
    }
}

}  // namespace
