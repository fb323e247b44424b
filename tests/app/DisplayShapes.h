#pragma once
// The displays the game's screens are laid out for in tests: from the smallest supported phone,
// upright and lying down, to tablets and desktop windows.

#include "engine/Math.h"
#include "headless/HeadlessBackend.h"

namespace LinkwellTest {

struct Display {
    int width, height;
    float dpi;
};

struct Shape {
    const char* what;
    Display display;
};

inline constexpr Shape kDisplayShapes[] = {
    {"phone", {1080, 1920, 420}},        {"tall phone", {1080, 2400, 420}},
    {"small phone", {720, 1280, 320}},   {"tablet", {1536, 2048, 320}},
    {"landscape", {1920, 1080, 160}},    {"smallest", {320, 480, 160}},
    {"smallest lying", {480, 320, 160}}, {"smallest, dense", {640, 960, 320}},
    {"desktop window", {540, 960, 96}},  {"square window", {900, 900, 96}},
    {"phone lying", {2400, 1080, 420}},  {"dense phone", {1440, 2560, 640}},
};

/// A headless backend on that display, its safe area the whole of it.
inline Engine::HeadlessOptions OptionsFor(const Display& d) {
    Engine::HeadlessOptions options;
    options.display = {d.width,
                       d.height,
                       d.dpi,
                       {0, 0, static_cast<float>(d.width), static_cast<float>(d.height)}};
    return options;
}

/// The two rectangles share more than a half-unit sliver.
inline bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
           b.yMin() < a.yMax() - 0.5f;
}

}  // namespace LinkwellTest
