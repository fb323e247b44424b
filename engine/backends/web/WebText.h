#pragma once
// Text by the browser's own text engine: measured and drawn with the page's 2D canvas, which
// shapes Arabic (joined, right to left) and the CJK scripts itself. Lines wrap at spaces, and
// anywhere between Chinese and Japanese characters; a word wider than the line is split between
// letters. A paragraph whose first strong letter is Arabic or Hebrew reads right to left. The font
// follows the display language (Chinese characters take Japanese, Korean or Simplified Chinese
// forms), with the system's sans-serif faces behind it.

#include <string>
#include <unordered_map>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class WebText {
public:
    WebText();
    ~WebText();
    WebText(const WebText&) = delete;
    WebText& operator=(const WebText&) = delete;

    /// The display language (a sheet language name such as "Japanese").
    void SetLanguage(std::string language);
    const std::string& language() const { return language_; }

    /// The size in pixels of a text at `pixelSize`, wrapped at `wrapWidth` pixels (no wrapping
    /// when it is 0 or less). Cached.
    Vector2 Measure(const std::string& utf8, int pixelSize, bool bold, float wrapWidth);
    /// The same, and whether a word wider than the wrap width had to be split between letters.
    TextExtent MeasureExtent(const std::string& utf8, int pixelSize, bool bold, float wrapWidth);

    /// Draws the text white on transparent into a picture of the page's painter, its lines
    /// aligned left (0), centred (1) or right (2) within the widest line. Returns the picture's
    /// handle (0 for an empty text) and its size in pixels.
    int Render(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, int align,
               int& width, int& height);

private:
    std::string language_ = "English";
    std::unordered_map<std::string, TextExtent> measured_;
};

}  // namespace Engine
