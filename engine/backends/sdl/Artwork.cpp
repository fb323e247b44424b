/*
 * Draws the game's sprites from formulas: each shape is a signed distance function over a unit
 * square, and a painter turns the distances into anti-aliased pixels of a square picture at the
 * size asked for. Definitions holds one table of ids, sizes, borders and draw functions; Index
 * maps an id to its position there, and Sprites copies the descriptions in the same order, so one
 * position serves both. Draw looks an id up, runs its draw function on a fresh painter and returns
 * the pixels. The tables are built on first use and stay constant afterwards.
 */
#include "sdl/Artwork.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace Engine {
namespace {

// ---- Signed distance fields, in the sprite's unit square (x right, y up)
// ------------------------- Negative inside, positive outside, in units of the sprite's side.

using V = Vector2;
using Sdf = std::function<float(V)>;

constexpr float kPi = 3.14159265358979f;

float Dot(V a, V b) {
    return a.x * b.x + a.y * b.y;
}
float Len(V a) {
    return std::sqrt(Dot(a, a));
}

float Circle(V p, V c, float r) {
    return Len(p - c) - r;
}

/// A box of half-size `h` centred at `c` with corners rounded by `r`.
float Box(V p, V c, V h, float r = 0.0f) {
    // q is how far the point lies past the sides of a box shrunk by r; the final - r grows it back
    // with round corners. With h 0.4 and r 0.1, a point 0.45 right of the centre has q.x 0.15, and
    // 0.15 - 0.1 puts it 0.05 outside. r must not exceed the smaller half-size, or the shrunk box
    // would have a negative size.
    V q{std::fabs(p.x - c.x) - h.x + r, std::fabs(p.y - c.y) - h.y + r};
    V outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // The first term measures outside the shrunk box, the second is the negative distance to the
    // nearest side inside it; at most one of them is not zero.
    return Len(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

/// A capsule: the segment a-b thickened by `r` on every side (round ends).
float Segment(V p, V a, V b, float r) {
    V pa = p - a;
    V ba = b - a;
    float len2 = Dot(ba, ba);
    // The nearest point as a fraction of the way from a to b. A segment of no length gives 0
    // instead of a division by zero, and so becomes a circle round a.
    float t = len2 > 0.0f ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Len(pa - ba * t) - r;
}

/// A ring of radius `radius` and thickness `t` around `c`.
float Ring(V p, V c, float radius, float t) {
    // Half the thickness lies on each side of the radius: radius 0.5 with t 0.36 is solid from
    // 0.32 to 0.68.
    return std::fabs(Len(p - c) - radius) - t * 0.5f;
}

/// The part of a ring between angles a0 and a1 (radians, counter-clockwise, a0 < a1), with round
/// ends.
float Arc(V p, V c, float radius, float t, float a0, float a1) {
    V d = p - c;
    // atan2 gives -pi to pi, but an arc may end beyond pi. The reset icon runs from 0.3 pi to 1.9
    // pi, so a point at -0.5 pi has to count as 1.5 pi.
    float angle = std::atan2(d.y, d.x);
    // Bring the angle into [a0, a0 + 2 pi).
    while (angle < a0)
        angle += 2 * kPi;
    while (angle >= a0 + 2 * kPi)
        angle -= 2 * kPi;
    // Between the angles the ring is nearest; elsewhere the nearer end point is, which makes the
    // round ends. These reach half the thickness beyond a0 and a1.
    if (angle <= a1) return Ring(p, c, radius, t);
    V e0 = c + V{std::cos(a0), std::sin(a0)} * radius;
    V e1 = c + V{std::cos(a1), std::sin(a1)} * radius;
    return std::min(Len(p - e0), Len(p - e1)) - t * 0.5f;
}

/// A closed polygon (any winding).
float Polygon(V p, const std::vector<V>& v) {
    // d is the squared distance to the nearest edge, so one root at the end is enough. v must not
    // be empty and neighbouring points must differ, since an edge of no length would divide by
    // zero below.
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        V e = v[j] - v[i];
        V w = p - v[i];
        V b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        // Each edge that crosses the horizontal line through p on one side of it flips the sign,
        // so an odd number of crossings leaves it negative: inside. Using >= for one end and < for
        // the other counts a corner shared by two edges once.
        bool c1 = p.y >= v[i].y;
        bool c2 = p.y < v[j].y;
        bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Corners alternate between the outer and inner radius, counter-clockwise from straight up when
// rotation is 0. Five points give ten corners, 36 degrees apart.
std::vector<V> StarPoints(V c, float outer, float inner, int points, float rotation) {
    std::vector<V> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = rotation + kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
        float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + V{std::cos(a), std::sin(a)} * r);
    }
    return v;
}

/// A triangle pointing from `base` along `dir` (unit vector), `length` long and `width` wide.
std::vector<V> ArrowHead(V base, V dir, float length, float width) {
    // `base` is the middle of the back edge, not the tip; the back corners lie half the width to
    // either side of it.
    V perp{-dir.y, dir.x};
    return {base + dir * length, base + perp * (width * 0.5f), base - perp * (width * 0.5f)};
}

// Inside the merged shape this is only a bound on the true distance. That is enough for Coverage,
// which tells values apart only within half a pixel of the edge.
float Union(float a, float b) {
    return std::min(a, b);
}
// Negating b swaps its inside and outside, so the maximum is negative only inside a and outside b.
float Subtract(float a, float b) {
    return std::max(a, -b);
}

// ---- Painter: composites shapes into a square pixmap -------------------------------------------

struct Rgba {
    // Channels run from 0 to 1, and the colour is not multiplied by the alpha.
    float r, g, b, a;
};

Rgba Grey(float v, float a = 1.0f) {
    return {v, v, v, a};
}

// A square canvas on which shapes are composited in the order of the calls: a later fill covers an
// earlier one, and Erase cuts only what is already there. Finish copies the result and leaves the
// canvas as it is.
class Painter {
public:
    // The canvas starts as transparent white, not black, so that smoothing between neighbouring
    // pixels does not pull a dark fringe into white art.
    explicit Painter(int n)
        : n_(std::max(1, n)), px_(static_cast<size_t>(n_) * n_, Rgba{1, 1, 1, 0}) {}

    int size() const { return n_; }

    /// Paints `color` where the shape is, with one pixel of anti-aliasing at its edge.
    void Fill(const Sdf& shape, Rgba color) {
        Fill(shape, [color](V) { return color; });
    }

    /// Paints with a colour that varies over the sprite (gradients).
    void Fill(const Sdf& shape, const std::function<Rgba(V)>& paint) {
        ForEach([&](V p, Rgba& dst) {
            float cover = Coverage(shape(p));
            if (cover <= 0.0f) return;
            Rgba src = paint(p);
            // Partial coverage at the edge becomes partial alpha, which is the anti-aliasing.
            src.a *= cover;
            // Source-over blending: the new colour is the average of both, weighted by their
            // alphas. Half-covered white over opaque 0.8 grey gives alpha 1 and 0.5 + 0.4 = 0.9.
            float outA = src.a + dst.a * (1.0f - src.a);
            // A transparent paint on an empty pixel would otherwise divide by zero.
            if (outA <= 0.0f) return;
            float k = dst.a * (1.0f - src.a);
            dst.r = (src.r * src.a + dst.r * k) / outA;
            dst.g = (src.g * src.a + dst.g * k) / outA;
            dst.b = (src.b * src.a + dst.b * k) / outA;
            dst.a = outA;
        });
    }

    /// Paints with a soft edge: full alpha inside, fading to nothing `falloff` units outside.
    void FillSoft(const Sdf& shape, Rgba color, float falloff) {
        ForEach([&](V p, Rgba& dst) {
            float d = shape(p);
            float cover = d <= 0.0f ? 1.0f : std::max(0.0f, 1.0f - d / falloff);
            // Smoothstep eases both ends of the linear fade, so no crease shows where it begins or
            // ends: 0.5 stays 0.5, and 0.25 becomes 0.0625 * 2.5 = 0.156.
            cover = cover * cover * (3.0f - 2.0f * cover);
            float a = color.a * cover;
            float outA = a + dst.a * (1.0f - a);
            if (outA <= 0.0f) return;
            float k = dst.a * (1.0f - a);
            dst.r = (color.r * a + dst.r * k) / outA;
            dst.g = (color.g * a + dst.g * k) / outA;
            dst.b = (color.b * a + dst.b * k) / outA;
            dst.a = outA;
        });
    }

    /// Cuts the shape out of what is painted (holes, gaps).
    void Erase(const Sdf& shape) {
        // Only the alpha shrinks; the colour stays, and a later Fill can paint into the gap.
        ForEach([&](V p, Rgba& dst) { dst.a *= 1.0f - Coverage(shape(p)); });
    }

    Pixmap Finish() const {
        Pixmap out;
        out.width = n_;
        out.height = n_;
        out.pixels.resize(px_.size());
        for (size_t i = 0; i < px_.size(); ++i) {
            const Rgba& c = px_[i];
            // Clamping before rounding keeps each channel within a byte, so the shifted channels
            // below cannot run into each other. A grey of 0.84 is 214.2 and becomes 214.
            auto q = [](float v) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            // Packed as 0xAARRGGBB, in the canvas's own row order, top down.
            out.pixels[i] = q(c.a) << 24 | q(c.r) << 16 | q(c.g) << 8 | q(c.b);
        }
        return out;
    }

private:
    float Coverage(float d) const {
        // d times n is the distance in pixels; the cover falls from 1 at half a pixel inside the
        // edge to 0 at half a pixel outside. With n 128, a distance of 0.002 gives 0.5 - 0.256 =
        // 0.244.
        return std::clamp(0.5f - d * static_cast<float>(n_), 0.0f, 1.0f);
    }

    // Calls f with the unit-square position of each pixel's centre. Rows are stored top down while
    // y runs up, so y is flipped: with n 4, row 0 is at 0.875 and row 3 at 0.125.
    template <class F>
    void ForEach(F&& f) {
        float inv = 1.0f / static_cast<float>(n_);
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x) {
                V p{(static_cast<float>(x) + 0.5f) * inv,
                    1.0f - (static_cast<float>(y) + 0.5f) * inv};
                f(p, px_[static_cast<size_t>(y) * n_ + x]);
            }
    }

    int n_;
    std::vector<Rgba> px_;
};

/// White at the top to a light grey at the bottom: the shading of solid art.
std::function<Rgba(V)> Shade(float top = 1.0f, float bottom = 0.84f) {
    // Linear in height: the defaults give 0.92 halfway up.
    return [top, bottom](V p) { return Grey(bottom + (top - bottom) * p.y); };
}

// ---- The sprites
// ---------------------------------------------------------------------------------

// Cell geometry, in cell units.
constexpr float kBorder = 0.07f;     // outline thickness at the board's edge
constexpr float kFillet = 0.09f;     // inner rounding where two outline sides meet
constexpr float kGridLine = 0.012f;  // each neighbour draws half of the shared grid line
constexpr float kPipe = 0.36f;       // line thickness
// Larger than the pipe's half width of 0.18, so the dot stands out from the line that enters it.
constexpr float kDot = 0.31f;        // end point radius

enum class Side { Top, Bottom, Left, Right };

// A point 0.3 beyond the middle of the side. A pipe drawn to it has its round end outside the
// picture, so it meets the edge at full width and joins the next cell's piece without a notch.
V SideOut(Side s) {
    switch (s) {
        case Side::Top:
            return {0.5f, 1.3f};
        case Side::Bottom:
            return {0.5f, -0.3f};
        case Side::Left:
            return {-0.3f, 0.5f};
        case Side::Right:
            return {1.3f, 0.5f};
    }
    // Reached only for a value outside the enum; a pipe to the centre is a plain disc.
    return {0.5f, 0.5f};
}

// A strip t thick along the inside of one side. Its half-length of 0.51 carries the ends past the
// cell, so it stays at full strength up to both corners and meets the next cell's strip.
Sdf EdgeBar(Side s, float t) {
    switch (s) {
        case Side::Top:
            return [t](V p) { return Box(p, {0.5f, 1.0f - t / 2}, {0.51f, t / 2}); };
        case Side::Bottom:
            return [t](V p) { return Box(p, {0.5f, t / 2}, {0.51f, t / 2}); };
        case Side::Left:
            return [t](V p) { return Box(p, {t / 2, 0.5f}, {t / 2, 0.51f}); };
        case Side::Right:
            return [t](V p) { return Box(p, {1.0f - t / 2, 0.5f}, {t / 2, 0.51f}); };
    }
    // A distance of 1 everywhere gives no coverage, so nothing is painted.
    return [](V) { return 1.0f; };
}

void OutlineCorner(Painter& p, bool top, bool left) {
    // The square where the two outline bars meet, and a rounded fillet inside the joint.
    float cx = left ? kBorder / 2 : 1.0f - kBorder / 2;
    float cy = top ? 1.0f - kBorder / 2 : kBorder / 2;
    p.Fill(
        [=](V q) {
            // The extra 0.002 makes the square overlap what it adjoins; two anti-aliased edges
            // that merely touch let a faint line through.
            return Box(q, {cx, cy}, {kBorder / 2 + 0.002f, kBorder / 2 + 0.002f});
        },
        Grey(1));
    // sx and sy point from the corner into the cell; y runs up, so a top corner has sy -1.
    float sx = left ? 1.0f : -1.0f;
    float sy = top ? -1.0f : 1.0f;
    // The fillet is a small square at the joint's inside corner, less a circle centred on that
    // square's far corner, which leaves a concave wedge. At the top left, inner is (0.07, 0.93)
    // and the circle's centre (0.16, 0.84).
    V inner{left ? kBorder : 1.0f - kBorder, top ? 1.0f - kBorder : kBorder};
    V boxCentre = inner + V{sx * kFillet / 2, sy * kFillet / 2};
    V circleCentre = inner + V{sx * kFillet, sy * kFillet};
    p.Fill(
        [=](V q) {
            return Subtract(Box(q, boxCentre, {kFillet / 2 + 0.001f, kFillet / 2 + 0.001f}),
                            Circle(q, circleCentre, kFillet));
        },
        Grey(1));
}

void EndDot(Painter& p) {
    V c{0.5f, 0.5f};
    // The grey disc goes first; the smaller white one on top leaves a grey rim from 0.265 to 0.31.
    p.Fill([=](V q) { return Circle(q, c, kDot); }, Grey(0.8f));
    p.Fill([=](V q) { return Circle(q, c, kDot - 0.045f); }, Grey(1));
}

void Pipe(Painter& p, Side s) {
    V c{0.5f, 0.5f};
    V out = SideOut(s);
    // The round end at the centre finishes an unconnected line by itself, and an EndDot drawn
    // afterwards hides it.
    p.Fill([=](V q) { return Segment(q, c, out, kPipe / 2); }, Grey(1));
}

// A quarter turn: a ring of radius 0.5 centred on a corner of the cell crosses the two sides that
// meet there at their middles, at right angles, so it lines up with the straight pieces. The rest
// of the ring falls outside the picture.
void CornerPipe(Painter& p, V corner) {
    p.Fill([=](V q) { return Ring(q, corner, 0.5f, kPipe); }, Grey(1));
}

void StraightPipe(Painter& p, bool vertical) {
    p.Fill(
        [=](V q) {
            // The half-length of 0.6 runs past both edges, so the ends of the bar are not seen.
            return vertical ? Box(q, {0.5f, 0.5f}, {kPipe / 2, 0.6f})
                            : Box(q, {0.5f, 0.5f}, {0.6f, kPipe / 2});
        },
        Grey(1));
}

Sdf StarShape(float outer, float inner, float round) {
    // The polygon is made smaller first and then grown by `round`, which rounds the tips and
    // brings them back to `outer`: 0.44 + 0.03 = 0.47. The centre sits a little below the middle,
    // as a five-pointed star reaches further up from its centre than down.
    auto pts = StarPoints({0.5f, 0.48f}, outer - round, inner - round * 0.4f, 5, 0.0f);
    return [pts, round](V q) { return Polygon(q, pts) - round; };
}

void Gear(Painter& p) {
    V c{0.5f, 0.5f};
    Sdf gear = [c](V q) {
        float d = Circle(q, c, 0.27f);
        // The point is turned back by each tooth's angle and tested against one box on the x axis,
        // which saves turning the box. A tooth spans 0.23 to 0.41 from the centre, so its root is
        // buried in the 0.27 disc.
        for (int i = 0; i < 8; ++i) {
            float a = static_cast<float>(i) * kPi / 4;
            float ca = std::cos(a), sa = std::sin(a);
            V r = q - c;
            V local{r.x * ca + r.y * sa, -r.x * sa + r.y * ca};
            d = Union(d, Box(local, {0.32f, 0.0f}, {0.09f, 0.075f}, 0.025f));
        }
        return Subtract(d, Circle(q, c, 0.12f));
    };
    p.Fill(gear, Grey(1));
}

// The parts share edges, so they have to move together: the left head and its stem both end at x
// 0.435, and the beam's upper corners sit on the stem tops at 0.76 and 0.84.
void MusicNotes(Painter& p) {
    constexpr float stem = 0.035f;
    p.Fill(
        [](V q) {
            float d = Circle(q, {0.33f, 0.29f}, 0.105f);
            d = Union(d, Circle(q, {0.69f, 0.37f}, 0.105f));
            d = Union(d, Box(q, {0.4f, 0.52f}, {stem, 0.24f}));
            d = Union(d, Box(q, {0.76f, 0.6f}, {stem, 0.24f}));
            d = Union(
                d,
                Polygon(q, {{0.365f, 0.76f}, {0.795f, 0.84f}, {0.795f, 0.72f}, {0.365f, 0.64f}}));
            return d;
        },
        Grey(1));
}

void Speaker(Painter& p) {
    std::vector<V> body{{0.14f, 0.39f}, {0.29f, 0.39f}, {0.49f, 0.22f},
                        {0.49f, 0.78f}, {0.29f, 0.61f}, {0.14f, 0.61f}};
    // Subtracting 0.02 grows the outline by that much and rounds its outer corners.
    p.Fill([body](V q) { return Polygon(q, body) - 0.02f; }, Grey(1));
}

// Call this after the art it crosses, since Erase acts on what is already painted. The cleared
// band is 0.1 to each side and the bar 0.045, so a gap of 0.055 parts the white bar from white
// art.
void Slash(Painter& p) {
    V a{0.17f, 0.83f}, b{0.83f, 0.17f};
    p.Erase([=](V q) { return Segment(q, a, b, 0.1f); });
    p.Fill([=](V q) { return Segment(q, a, b, 0.045f); }, Grey(1));
}

// ---- Line symbols: a shape in one of three fills, white with a dark rim ---------------------

constexpr float kSymbolRadius = 0.24f;  // the shape's reach from the cell's centre
constexpr float kSymbolRim = 0.05f;     // the dark rim that parts it from any line colour
// Must agree with the cases of SymbolShape, where the default case is shape 7.
constexpr int kSymbolShapes = 8;
constexpr int kSymbolFills = 3;

/// The symbol's shape, distinct outlines first: circle, square, triangle, diamond, star, plus,
/// cross, hexagon.
Sdf SymbolShape(int shape) {
    const V c{0.5f, 0.5f};
    const float r = kSymbolRadius;
    switch (shape) {
        case 0:
            return [=](V q) { return Circle(q, c, r); };
        case 1:
            return [=](V q) { return Box(q, c, {r * 0.85f, r * 0.85f}, 0.02f); };
        case 2: {
            std::vector<V> v = {c + V{0, r}, c + V{-r * 1.05f, -r * 0.8f},
                                c + V{r * 1.05f, -r * 0.8f}};
            return [v](V q) { return Polygon(q, v); };
        }
        case 3: {
            std::vector<V> v = {c + V{0, r * 1.1f}, c + V{r, 0}, c + V{0, -r * 1.1f}, c + V{-r, 0}};
            return [v](V q) { return Polygon(q, v); };
        }
        case 4: {
            auto v = StarPoints(c, r * 1.15f, r * 0.5f, 5, 0.0f);
            return [v](V q) { return Polygon(q, v); };
        }
        case 5:
            return [=](V q) { return Union(Box(q, c, {r, r * 0.32f}), Box(q, c, {r * 0.32f, r})); };
        case 6:
            return [=](V q) {
                const float d = r * 0.8f;
                return Union(Segment(q, c + V{-d, -d}, c + V{d, d}, r * 0.28f),
                             Segment(q, c + V{-d, d}, c + V{d, -d}, r * 0.28f));
            };
        // Shape 7, and any number without a case: a hexagon with one corner pointing right.
        default: {
            std::vector<V> v;
            for (int i = 0; i < 6; ++i) {
                const float a = static_cast<float>(i) * kPi / 3.0f;
                v.push_back(c + V{std::cos(a), std::sin(a)} * r);
            }
            return [v](V q) { return Polygon(q, v); };
        }
    }
}

/// Symbol n: shape n modulo eight, white with a dark rim; then the same crossed by a dark bar;
/// then with a dark dot at their heart.
void LineSymbol(Painter& p, int n) {
    // The remainder picks the shape and the quotient the fill: symbol 13 is shape 5, the plus,
    // with fill 1, the bar.
    const Sdf shape = SymbolShape(n % kSymbolShapes);
    const int fill = (n / kSymbolShapes) % kSymbolFills;
    const Rgba dark{0.05f, 0.06f, 0.09f, 1.0f};
    const V c{0.5f, 0.5f};
    // The shape grown by the rim goes first in dark, so the white one on top leaves the rim
    // showing.
    p.Fill([shape](V q) { return shape(q) - kSymbolRim; }, dark);
    p.Fill(shape, Grey(1));
    // Fill 0 adds nothing. The bar reaches 0.312 to each side, a little past the circle's rim at
    // 0.29.
    if (fill == 1)
        p.Fill([=](V q) { return Box(q, c, {kSymbolRadius * 1.3f, kSymbolRadius * 0.2f}); }, dark);
    else if (fill == 2)
        p.Fill([=](V q) { return Circle(q, c, kSymbolRadius * 0.36f); }, dark);
}

using DrawFn = std::function<void(Painter&)>;

// A sprite's description with the function that paints it. The function works in the unit square,
// so one definition serves all scales.
struct SpriteDef {
    SpriteInfo info;
    DrawFn draw;
};

// Index and Sprites both rely on the order of this table. Ids must be unique: of two equal ones
// Index keeps the first, so the second could not be drawn.
const std::vector<SpriteDef>& Definitions() {
    static const std::vector<SpriteDef> defs = [] {
        std::vector<SpriteDef> d;
        // `size` is the side of the square picture in pixels at scale 1; `border`, in the same
        // pixels, applies to all four sides and is 0 for a sprite that is not sliced.
        auto add = [&d](std::string id, float size, DrawFn fn, float border = 0.0f) {
            SpriteInfo info;
            info.id = std::move(id);
            info.size = {size, size};
            info.border = {border, border, border, border};
            d.push_back({info, std::move(fn)});
        };
        constexpr float cell = 128.0f;

        // The cell view.
        add("cell/background", cell, [](Painter& p) {
            // The box reaches past the picture on all sides, so the outermost pixels are opaque
            // too and neighbouring cells show no gap.
            p.Fill([](V q) { return Box(q, {0.5f, 0.5f}, {0.51f, 0.51f}); }, Grey(1));
        });
        add("cell/block", cell, [](Painter& p) {
            p.Fill([](V q) { return Box(q, {0.5f, 0.5f}, {0.4f, 0.4f}, 0.1f); }, Shade(1, 0.9f));
            p.Fill([](V q) { return Box(q, {0.5f, 0.5f}, {0.24f, 0.24f}, 0.06f); }, Grey(0.78f));
        });
        // The placed tint is a plain square: its transparency is the cell template's, set on
        // the image's colour, so the board keeps it when it recolours the tint.
        add("cell/placed", cell, [](Painter& p) {
            p.Fill([](V q) { return Box(q, {0.5f, 0.5f}, {0.51f, 0.51f}); }, Grey(1));
        });
        // Shared by the borders, the grid lines and the line pieces. The names are lower case
        // because they begin a cell id; the line ids capitalise them.
        const std::pair<const char*, Side> sides[] = {{"top", Side::Top},
                                                      {"bottom", Side::Bottom},
                                                      {"left", Side::Left},
                                                      {"right", Side::Right}};
        for (auto& [name, side] : sides) {
            // A named copy, because a C++17 lambda cannot capture a structured binding; captured
            // by value, because the draw function outlives this loop.
            Side s = side;
            add(std::string("cell/") + name + "Border", cell,
                [s](Painter& p) { p.Fill(EdgeBar(s, kBorder), Grey(1)); });
        }
        add("cell/topLeftCorner", cell, [](Painter& p) { OutlineCorner(p, true, true); });
        add("cell/topRightCorner", cell, [](Painter& p) { OutlineCorner(p, true, false); });
        add("cell/bottomLeftCorner", cell, [](Painter& p) { OutlineCorner(p, false, true); });
        add("cell/bottomRightCorner", cell, [](Painter& p) { OutlineCorner(p, false, false); });
        // Where the outline turns round a hole diagonal to the cell: the square that joins the
        // two neighbours' borders.
        const std::pair<const char*, V> innerCorners[] = {{"topLeft", {0, 1}},
                                                          {"topRight", {1, 1}},
                                                          {"bottomLeft", {0, 0}},
                                                          {"bottomRight", {1, 0}}};
        for (auto& [name, corner] : innerCorners) {
            V c = corner;
            add(std::string("cell/") + name + "InnerCorner", cell, [c](Painter& p) {
                // The box is centred on the cell's corner, so only a quarter of it shows: a square
                // of side kBorder.
                p.Fill([c](V q) { return Box(q, c, {kBorder, kBorder}); }, Grey(1));
            });
        }
        for (auto& [name, side] : sides) {
            Side s = side;
            // About 1.5 pixels of a 128 pixel cell, so the line is about 3 pixels wide with the
            // neighbour's half.
            add(std::string("cell/") + name + "Line", cell,
                [s](Painter& p) { p.Fill(EdgeBar(s, kGridLine), Grey(1)); });
        }

        // The fifteen line pieces.
        add("line/endUnConnected", cell, [](Painter& p) { EndDot(p); });
        for (auto& [name, side] : sides) {
            Side s = side;
            std::string n = name;
            // Turns "top" into "Top" for "line/endTop". The arithmetic needs an ASCII lower-case
            // first letter in the table above.
            n[0] = static_cast<char>(n[0] - 'a' + 'A');
            add("line/end" + n, cell, [s](Painter& p) {
                // The pipe goes first so that the dot and its rim lie over it.
                Pipe(p, s);
                EndDot(p);
            });
        }
        add("line/straightVertical", cell, [](Painter& p) { StraightPipe(p, true); });
        add("line/straightHorizontal", cell, [](Painter& p) { StraightPipe(p, false); });
        for (auto& [name, side] : sides) {
            Side s = side;
            std::string n = name;
            n[0] = static_cast<char>(n[0] - 'a' + 'A');
            add("line/unconnected" + n, cell, [s](Painter& p) { Pipe(p, s); });
        }
        // The corner given is the one the bend turns round: {0, 1} joins the top and left sides.
        add("line/cornerTopLeft", cell, [](Painter& p) { CornerPipe(p, {0, 1}); });
        add("line/cornerTopRight", cell, [](Painter& p) { CornerPipe(p, {1, 1}); });
        add("line/cornerBottomLeft", cell, [](Painter& p) { CornerPipe(p, {0, 0}); });
        add("line/cornerBottomRight", cell, [](Painter& p) { CornerPipe(p, {1, 0}); });

        // The lines' symbols, drawn over the pieces when the player asks for them.
        for (int n = 0; n < Artwork::SymbolCount(); ++n)
            add("symbol/" + std::to_string(n), cell, [n](Painter& p) { LineSymbol(p, n); });

        // Rewards and locks.
        add("star", 128, [](Painter& p) {
            p.Fill(StarShape(0.47f, 0.2f, 0.03f), Shade(1.0f, 0.8f));
            // A highlight: white whose alpha grows with height, 0.245 at y 0.7.
            p.Fill(StarShape(0.3f, 0.12f, 0.02f), [](V q) { return Grey(1, 0.35f * q.y); });
        });
        add("star/outline", 128, [](Painter& p) {
            Sdf outer = StarShape(0.47f, 0.2f, 0.03f);
            // Turns the filled star into a band from its edge to 0.05 inside it. With the same
            // arguments as "star" above, both have the same outer size.
            p.Fill([outer](V q) { return std::fabs(outer(q) + 0.025f) - 0.025f; }, Grey(1));
        });
        add("lock", 128, [](Painter& p) {
            p.Fill(
                [](V q) {
                    // The maximum keeps only the half of the ring above y 0.6. The legs carry on
                    // below at the ring's own x and thickness, and the body, painted next, covers
                    // their lower ends.
                    float upper = std::max(Ring(q, {0.5f, 0.6f}, 0.17f, 0.085f), 0.6f - q.y);
                    float legs = Union(Box(q, {0.33f, 0.53f}, {0.0425f, 0.07f}),
                                       Box(q, {0.67f, 0.53f}, {0.0425f, 0.07f}));
                    return Union(upper, legs);
                },
                Grey(0.86f));
            p.Fill(
                [](V q) {
                    return Box(q, {0.5f, 0.33f}, {0.31f, 0.23f}, 0.06f);
                },
                Shade(1.0f, 0.85f));
            // Comes last, so the keyhole goes through all the paint and shows what lies behind the
            // lock.
            p.Erase([](V q) {
                return Union(Circle(q, {0.5f, 0.37f}, 0.06f),
                             Box(q, {0.5f, 0.28f}, {0.026f, 0.07f}, 0.02f));
            });
        });
        // The gift box: the base, the lid drawn in the same frame so the two stack into a closed
        // box, and what comes out of it.
        add("gift/base", 256, [](Painter& p) {
            p.Fill(
                [](V q) {
                    return Box(q, {0.5f, 0.32f}, {0.35f, 0.27f}, 0.03f);
                },
                Shade(0.95f, 0.8f));
            p.Fill([](V q) { return Box(q, {0.5f, 0.32f}, {0.07f, 0.27f}); }, Grey(0.68f));
        });
        // The lid's lower edge is at y 0.565 and the base's top at 0.59, so the two overlap when
        // stacked. The bow's loops are painted before the lid, which hides their lower parts.
        add("gift/lid", 256, [](Painter& p) {
            p.Fill([](V q) { return Ring(q, {0.39f, 0.76f}, 0.075f, 0.045f); }, Grey(0.68f));
            p.Fill([](V q) { return Ring(q, {0.61f, 0.76f}, 0.075f, 0.045f); }, Grey(0.68f));
            p.Fill(
                [](V q) {
                    return Box(q, {0.5f, 0.64f}, {0.41f, 0.075f}, 0.03f);
                },
                Shade(1.0f, 0.86f));
            p.Fill([](V q) { return Box(q, {0.5f, 0.64f}, {0.075f, 0.075f}); }, Grey(0.68f));
            p.Fill([](V q) { return Circle(q, {0.5f, 0.73f}, 0.045f); }, Grey(0.62f));
        });
        add("gift/content", 256, [](Painter& p) {
            // The glow ends 0.08 + 0.3 = 0.38 from its centre, before the nearest edge of the
            // picture at 0.45.
            p.FillSoft([](V q) { return Circle(q, {0.5f, 0.55f}, 0.08f); }, Grey(1, 0.55f), 0.3f);
            auto sparkle = StarPoints({0.5f, 0.55f}, 0.3f, 0.06f, 4, 0.0f);
            p.Fill([sparkle](V q) { return Polygon(q, sparkle); }, Grey(1));
            auto small = StarPoints({0.5f, 0.55f}, 0.16f, 0.04f, 4, kPi / 4);
            p.Fill([small](V q) { return Polygon(q, small); }, Grey(1, 0.8f));
        });

        // Icons, white on transparent.
        constexpr float icon = 96.0f;
        // Segment takes half a width but Arc a whole one, which is why the arcs below pass stroke
        // * 2.
        constexpr float stroke = 0.045f;  // half of the stroke width
        add("icon/hint", icon, [](Painter& p) {
            p.Fill(
                [](V q) {
                    float d = Circle(q, {0.5f, 0.6f}, 0.23f);
                    d = Union(d, Box(q, {0.5f, 0.36f}, {0.12f, 0.08f}, 0.02f));
                    return d;
                },
                Grey(1));
            p.Fill([](V q) { return Box(q, {0.5f, 0.21f}, {0.1f, 0.035f}, 0.035f); }, Grey(1));
            p.Fill([](V q) { return Box(q, {0.5f, 0.13f}, {0.06f, 0.03f}, 0.03f); }, Grey(1));
            // A shine cut into the upper left of the bulb, from 99 to 162 degrees.
            p.Erase([](V q) {
                return Arc(q, {0.5f, 0.6f}, 0.14f, 0.04f, kPi * 0.55f, kPi * 0.9f);
            });
        });
        add("icon/undo", icon, [](Painter& p) {
            V c{0.55f, 0.45f};
            float r = 0.25f;
            // From -135 to 90 degrees round the right side, ending at (0.55, 0.7). The arrow
            // head's base at x 0.52 lies within the arc's round end, so no gap shows between them.
            p.Fill([=](V q) { return Arc(q, c, r, stroke * 2, -kPi * 0.75f, kPi * 0.5f); },
                   Grey(1));
            auto head = ArrowHead({0.52f, 0.7f}, {-1, 0}, 0.2f, 0.3f);
            p.Fill([head](V q) { return Polygon(q, head) - 0.01f; }, Grey(1));
        });
        add("icon/reset", icon, [](Painter& p) {
            V c{0.5f, 0.48f};
            float r = 0.27f;
            float a0 = kPi * 0.3f;
            // Covers 288 degrees counter-clockwise from a0, which leaves a gap of 72 for the arrow
            // head.
            p.Fill([=](V q) { return Arc(q, c, r, stroke * 2, a0, a0 + kPi * 1.6f); }, Grey(1));
            // The head sits where the arc starts and points clockwise into the gap; setting its
            // base back by 0.02 makes it overlap the stroke.
            V end = c + V{std::cos(a0), std::sin(a0)} * r;
            V dir{std::sin(a0), -std::cos(a0)};  // clockwise along the circle at a0
            auto head = ArrowHead(end - dir * 0.02f, dir, 0.19f, 0.28f);
            p.Fill([head](V q) { return Polygon(q, head) - 0.01f; }, Grey(1));
        });
        add("icon/next", icon, [](Painter& p) {
            p.Fill(
                [](V q) {
                    return Union(Segment(q, {0.39f, 0.77f}, {0.64f, 0.5f}, stroke * 1.2f),
                                 Segment(q, {0.64f, 0.5f}, {0.39f, 0.23f}, stroke * 1.2f));
                },
                Grey(1));
        });
        add("icon/previous", icon, [](Painter& p) {
            p.Fill(
                [](V q) {
                    // The mirror image of "icon/next": each x is 1 minus the x there, so change
                    // the two together.
                    return Union(Segment(q, {0.61f, 0.77f}, {0.36f, 0.5f}, stroke * 1.2f),
                                 Segment(q, {0.36f, 0.5f}, {0.61f, 0.23f}, stroke * 1.2f));
                },
                Grey(1));
        });
        add("icon/back", icon, [](Painter& p) {
            p.Fill(
                [](V q) {
                    float d = Segment(q, {0.24f, 0.5f}, {0.78f, 0.5f}, stroke);
                    d = Union(d, Segment(q, {0.24f, 0.5f}, {0.46f, 0.72f}, stroke));
                    d = Union(d, Segment(q, {0.24f, 0.5f}, {0.46f, 0.28f}, stroke));
                    return d;
                },
                Grey(1));
        });
        add("icon/settings", icon, [](Painter& p) { Gear(p); });
        add("icon/music-on", icon, [](Painter& p) { MusicNotes(p); });
        add("icon/music-off", icon, [](Painter& p) {
            MusicNotes(p);
            Slash(p);
        });
        add("icon/sound-on", icon, [](Painter& p) {
            Speaker(p);
            p.Fill(
                [](V q) {
                    return Union(Arc(q, {0.5f, 0.5f}, 0.15f, stroke * 1.6f, -kPi / 4, kPi / 4),
                                 Arc(q, {0.5f, 0.5f}, 0.3f, stroke * 1.6f, -kPi / 4, kPi / 4));
                },
                Grey(1));
        });
        // Unlike "icon/music-off" this has no slash: a small cross stands where the sound waves
        // would be.
        add("icon/sound-off", icon, [](Painter& p) {
            Speaker(p);
            p.Fill(
                [](V q) {
                    return Union(Segment(q, {0.62f, 0.38f}, {0.84f, 0.62f}, stroke * 0.9f),
                                 Segment(q, {0.62f, 0.62f}, {0.84f, 0.38f}, stroke * 0.9f));
                },
                Grey(1));
        });
        add("icon/play", icon, [](Painter& p) {
            // The corners' average x is 0.507, so the triangle's weight sits near the middle
            // although its box does not.
            std::vector<V> tri{{0.39f, 0.28f}, {0.39f, 0.72f}, {0.74f, 0.5f}};
            p.Fill([tri](V q) { return Polygon(q, tri) - 0.04f; }, Grey(1));
        });

        // Backgrounds. Sliced: the border keeps the rounded corners at their size.
        add(
            "ui/button", 96,
            [](Painter& p) {
                p.Fill(
                    [](V q) {
                        // The radius is a third of 96, which is 32 pixels, the same as the border
                        // below. The curves thus stay within the corner pieces when the sprite is
                        // sliced; change size, radius and border together.
                        return Box(q, {0.5f, 0.5f}, {0.5f, 0.5f}, 1.0f / 3.0f);
                    },
                    Grey(1));
            },
            32.0f);
        add(
            "ui/panel", 128,
            [](Painter& p) {
                // As for the button: 0.3125 * 128 = 40, the border.
                p.Fill([](V q) { return Box(q, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.3125f); }, Grey(1));
            },
            40.0f);
        add("ui/circle", 128, [](Painter& p) {
            p.Fill([](V q) { return Circle(q, {0.5f, 0.5f}, 0.5f); }, Grey(1));
        });
        add(
            "ui/shadow", 128,
            [](Painter& p) {
                // The fade ends 0.2 + 0.28 = 0.48 from the centre, just inside the picture. The
                // border of 56 leaves pixels 56 to 72 to stretch, which lie within the straight
                // part of the box's sides, 51.2 to 76.8, so stretching does not distort the
                // corners.
                p.FillSoft(
                    [](V q) {
                        return Box(q, {0.5f, 0.5f}, {0.2f, 0.2f}, 0.1f);
                    },
                    Grey(0, 0.55f), 0.28f);
            },
            56.0f);
        return d;
    }();
    return defs;
}

// Maps an id to its position in Definitions, which is also its position in Sprites.
const std::unordered_map<std::string, size_t>& Index() {
    static const std::unordered_map<std::string, size_t> index = [] {
        std::unordered_map<std::string, size_t> m;
        const auto& defs = Definitions();
        for (size_t i = 0; i < defs.size(); ++i)
            m.emplace(defs[i].info.id, i);
        return m;
    }();
    return index;
}

}  // namespace

const std::vector<SpriteInfo>& Artwork::Sprites() {
    static const std::vector<SpriteInfo> infos = [] {
        std::vector<SpriteInfo> v;
        for (auto& d : Definitions())
            v.push_back(d.info);
        return v;
    }();
    return infos;
}

const SpriteInfo* Artwork::Find(const std::string& id) {
    auto it = Index().find(id);
    // The pointer is into a static list, so it stays valid while the program runs and is not the
    // caller's to free.
    return it == Index().end() ? nullptr : &Sprites()[it->second];
}

// Nothing is kept between calls: the shapes are evaluated again for each pixel, so the cost grows
// with the square of the scale.
Pixmap Artwork::Draw(const std::string& id, float scale) {
    auto it = Index().find(id);
    // An unknown id gives an empty pixmap, so callers can check for that.
    if (it == Index().end()) return {};
    const SpriteDef& def = Definitions()[it->second];
    // Written as !(scale > 0) so that NaN is caught along with zero and negative values; these and
    // infinity count as 1.
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    // The cap of 16 bounds the memory: a 256 pixel sprite is at most 4096 a side. 96 at scale 1.3
    // is 124.8 and becomes 125; a tiny scale can round to 0, which the next line raises to 1.
    int n = static_cast<int>(std::lround(def.info.size.x * std::min(scale, 16.0f)));
    Painter painter(std::max(1, n));
    def.draw(painter);
    return painter.Finish();
}

int Artwork::SymbolCount() {
    // Definitions registers "symbol/0" to "symbol/23" from this count.
    return kSymbolShapes * kSymbolFills;
}

const std::array<const char*, 15>& Artwork::LinePieceNames() {
    // With "line/" in front, each name is an id in Definitions; rename them in both places.
    static const std::array<const char*, 15> names = {
        "endUnConnected",    "endTop",           "endBottom",          "endLeft",
        "endRight",          "straightVertical", "straightHorizontal", "unconnectedTop",
        "unconnectedBottom", "unconnectedLeft",  "unconnectedRight",   "cornerTopLeft",
        "cornerTopRight",    "cornerBottomLeft", "cornerBottomRight"};
    return names;
}

const std::array<const char*, 19>& Artwork::CellImageNames() {
    // With "cell/" in front, each name is an id in Definitions, but the order differs: "placed" is
    // last here and third there, so look them up by name and not by position.
    static const std::array<const char*, 19> names = {"background",
                                                      "block",
                                                      "topBorder",
                                                      "bottomBorder",
                                                      "leftBorder",
                                                      "rightBorder",
                                                      "topLeftCorner",
                                                      "topRightCorner",
                                                      "bottomLeftCorner",
                                                      "bottomRightCorner",
                                                      "topLeftInnerCorner",
                                                      "topRightInnerCorner",
                                                      "bottomLeftInnerCorner",
                                                      "bottomRightInnerCorner",
                                                      "topLine",
                                                      "bottomLine",
                                                      "leftLine",
                                                      "rightLine",
                                                      "placed"};
    return names;
}

}  // namespace Engine
