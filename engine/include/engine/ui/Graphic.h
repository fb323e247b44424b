#pragma once
// Drawable interface elements: images, raw images and texts. Each has a colour and a flag that says
// whether it takes pointer input (the event system skips graphics that do not).

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Takes pointer input: the event system considers it when finding what is under the pointer.
    bool raycastTarget = true;
    /// Multiplied into `color` by the control that owns the graphic's look (a button's pressed
    /// tint), so that game code can keep setting `color` freely. White leaves the colour as it is.
    Color stateTint = Color::White();

    /// The colour to draw with: `color` times `stateTint`, its alpha times the combined alpha of
    /// the canvas groups above (see CanvasGroup::Combined).
    Color EffectiveColor() const;

    /// Whether `screenPoint` falls on this graphic's rectangle (the shape the event system tests;
    /// clipping by masks and canvas groups is its business too).
    bool ContainsScreenPoint(Vector2 screenPoint) const;
};

/// A sprite (an id of the generated artwork) tinted by `color`.
class Image : public Graphic {
public:
    std::string sprite;
    bool preserveAspect = false;
};

/// A texture shown whole (or a part of it through uvRect).
class RawImage : public Graphic {
public:
    std::string texture;
    Rect uvRect{0, 0, 1, 1};
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// How a text lays out at one size: the size of its block, and whether a word was wider than the
/// line and had to be split between its letters.
struct TextExtent {
    Vector2 size;
    bool splitsWord = false;
};

/// The largest size from `largest` down to `smallest` at which `measure` (the text laid out at
/// that size, wrapped at the box's width) fits `box` without splitting a word; `smallest` when no
/// size does. Sizes are whole numbers of the measure's unit (pixels for a renderer).
int FitFontSize(int largest, int smallest, Vector2 box,
                const std::function<TextExtent(int size)>& measure);

/// A string drawn in the rectangle, wrapped at the rectangle's width, placed by `alignment`.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    /// Shrink to fit: the text is drawn at the largest size from fontSize down to minFontSize at
    /// which it fits its rectangle, wrapped between words (never inside one) with every line
    /// inside the rectangle's height. Translations of very different lengths share one label.
    bool bestFit = false;
    int minFontSize = 10;

    /// Measures a text: its size in canvas units when wrapped at `wrapWidth` (no wrapping when
    /// `wrapWidth` <= 0). The renderer installs one that shapes with the real fonts.
    using Measurer = std::function<Vector2(const Text& text, float wrapWidth)>;
    /// Installs the measurer every text uses; an empty one restores the estimate.
    static void SetMeasurer(Measurer measurer);
    /// The rough measure used until a renderer installs its own: every character (UTF-8 code
    /// point) is 0.55 font sizes wide, a line is 1.2 font sizes high, lines break at '\n' and,
    /// when wrapping, wherever a line is wider than the wrap width.
    static Vector2 EstimateSize(const Text& text, float wrapWidth);

    /// Width of the text on one line per '\n' (what a layout or a size fitter asks for).
    float preferredWidth() const;
    /// Height of the text wrapped at the rectangle's current width.
    float preferredHeight() const;
};

}  // namespace Engine
