/*
 * Works out the colour a graphic is drawn with, and how much room text takes. Text sizes come from
 * an installed measurer if there is one and from a rough estimate otherwise; preferredWidth and
 * preferredHeight pass through that choice and supply the layout code. FitFontSize is independent
 * of it and searches for a font size with a measure function from its caller.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

Color Graphic::EffectiveColor() const {
    Color c{color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a};
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

// Returns the largest size that fits the box, or the smallest allowed one if nothing fits, so the
// result may still overflow. The floor itself is never measured.
int FitFontSize(int largest, int smallest, Vector2 box,
                const std::function<TextExtent(int size)>& measure) {
    smallest = std::max(1, smallest);
    if (largest <= smallest) return smallest;
    auto fits = [&](int size) {
        const TextExtent e = measure(size);
        // Half a unit of slack: measures round to whole pixels.
        return !e.splitsWord && e.size.x <= box.x + 0.5f && e.size.y <= box.y + 0.5f;
    };
    if (fits(largest)) return largest;
    // Larger type takes more room, so the sizes that fit are the ones below some limit.
    int lo = smallest, hi = largest;  // lo: fits or is the floor; hi: does not fit
    // Halves the range until the limits are neighbours. From 10 to 40 with 24 as the largest fit,
    // it tries 25, 17, 21, 23 and 24, then stops with lo at 24 and hi at 25.
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

namespace {
Text::Measurer& InstalledMeasurer() {
    static Text::Measurer measurer;
    return measurer;
}

Vector2 Measure(const Text& text, float wrapWidth) {
    auto& m = InstalledMeasurer();
    return m ? m(text, wrapWidth) : Text::EstimateSize(text, wrapWidth);
}
}  // namespace

void Text::SetMeasurer(Measurer measurer) {
    InstalledMeasurer() = std::move(measurer);
}

Vector2 Text::EstimateSize(const Text& text, float wrapWidth) {
    if (text.text.empty()) return {};
    const float charWidth = 0.55f * static_cast<float>(text.fontSize);
    const float lineHeight = 1.2f * static_cast<float>(text.fontSize);
    float widest = 0.0f;
    float lines = 0.0f;
    auto endLine = [&](int codePoints) {
        float width = charWidth * static_cast<float>(codePoints);
        if (wrapWidth > 0.0f && width > wrapWidth) {
            lines += std::ceil(width / wrapWidth);
            width = wrapWidth;
        } else {
            lines += 1.0f;
        }
        widest = std::max(widest, width);
    };
    int codePoints = 0;
    for (char ch : text.text) {
        if (ch == '\n') {
            endLine(codePoints);
            codePoints = 0;
        } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
            ++codePoints;  // not a continuation byte: a new code point
        }
    }
    // The last line has no newline behind it, so it is closed here. Text that ends in a newline
    // therefore counts one more, empty line.
    endLine(codePoints);
    return {widest, lines * lineHeight};
}

float Text::preferredWidth() const {
    return Measure(*this, 0.0f).x;
}

// Wraps at the current width, so the result is only right once the width is settled. The layout
// pass for axis 0 therefore has to run before this is asked.
float Text::preferredHeight() const {
    return Measure(*this, rectTransform().rect().width).y;
}

}  // namespace Engine
