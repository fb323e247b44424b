#pragma once
// Known pixels of the gallery, read from the scene itself: where the palette swatches, the sample
// board's cells, the header and the texts are, and what colour each must show. A blank frame, a
// frame of the wrong scene or one drawn in the wrong place fails them; small changes to the
// artwork do not.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Gallery.h"
#include "Theme.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace LinkwellTest {

/// A pixel (0xAARRGGBB) within `tolerance` of the colour on each of red, green and blue.
inline ::testing::AssertionResult Near(std::uint32_t px, Engine::Color c, int tolerance) {
    int r = static_cast<int>((px >> 16) & 0xFF), g = static_cast<int>((px >> 8) & 0xFF),
        b = static_cast<int>(px & 0xFF);
    int er = static_cast<int>(std::lround(c.r * 255)),
        eg = static_cast<int>(std::lround(c.g * 255)),
        eb = static_cast<int>(std::lround(c.b * 255));
    if (std::abs(r - er) <= tolerance && std::abs(g - eg) <= tolerance &&
        std::abs(b - eb) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << r << "," << g << "," << b << ") where ("
                                         << er << "," << eg << "," << eb << ") belongs";
}

struct Probe {
    std::string what;
    int x, y;  // display pixels, from the top left
    Engine::Color color;
};

/// A region where text must leave ink of the text colour.
struct InkProbe {
    std::string what;
    int x0, y0, x1, y1;  // display pixels, from the top left
    Engine::Color color;
};

inline std::vector<Probe> GalleryProbes(const Engine::Scene& scene, int displayHeight) {
    std::vector<Probe> probes;
    // The point at fractions (fx, fy) of the object's rectangle, from its top-left corner.
    auto at = [&](const std::string& name, Engine::Color color, float fx = 0.5f, float fy = 0.5f) {
        Engine::GameObject* o = scene.Find(name);
        if (!o) {
            probes.push_back({"missing object " + name, -1, -1, color});
            return;
        }
        Engine::Rect r = o->rectTransform().WorldRect();
        float x = r.xMin() + r.width * fx;
        float y = static_cast<float>(displayHeight) - (r.yMax() - r.height * fy);
        probes.push_back(
            {name, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), color});
    };
    for (size_t i = 0; i < Linkwell::LineColors.size(); ++i)
        at("Swatch " + std::to_string(i), Linkwell::LineColors[i]);
    at("Cell 0_2", Linkwell::LineColors[0]);            // a straight piece of the first line
    at("Cell 3_1", Linkwell::LineColors[1]);            // the second line's corner turn
    at("Cell 2_1", Linkwell::Theme::Board);             // an empty cell
    at("Cell 4_4", Linkwell::Theme::Background);        // a blank cell shows nothing
    Engine::GameObject* edge = scene.Find("Cell 1_4");  // its right side faces the board's edge
    if (edge) {
        Engine::Rect r = edge->rectTransform().WorldRect();
        probes.push_back({"outline of Cell 1_4", static_cast<int>(r.xMax()) - 2,
                          static_cast<int>(std::lround(displayHeight - r.center().y)),
                          Linkwell::Theme::Outline});
    }
    at("Header", Linkwell::Theme::Panel, 0.2f, 0.5f);  // between the music switch and the title
    return probes;
}

inline std::vector<InkProbe> GalleryInk(const Engine::Scene& scene, int displayHeight) {
    std::vector<InkProbe> out;
    auto region = [&](const std::string& path, Engine::Color color) {
        Engine::GameObject* o = scene.Find(path);
        if (!o) {
            out.push_back({"missing object " + path, 0, 0, 0, 0, color});
            return;
        }
        Engine::Rect r = o->rectTransform().WorldRect();
        out.push_back({path, static_cast<int>(r.xMin()), static_cast<int>(displayHeight - r.yMax()),
                       static_cast<int>(r.xMax()), static_cast<int>(displayHeight - r.yMin()),
                       color});
    };
    region("Title", Linkwell::Theme::TextPrimary);
    return out;
}

}  // namespace LinkwellTest
