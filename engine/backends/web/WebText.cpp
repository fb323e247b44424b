/*
 * Measures and draws texts by passing them to the page with the current language. Measurements are
 * kept in a map, and Measure is MeasureExtent without the split flag. Render keeps nothing: a call
 * that gets past its checks asks the page for a new picture, whose handle the caller must release.
 */
#include "web/WebText.h"

#include <cmath>

#include "web/WebJs.h"

namespace Engine {

WebText::WebText() = default;
WebText::~WebText() = default;

void WebText::SetLanguage(std::string language) {
    if (language == language_) return;
    language_ = std::move(language);
    // The cache key does not contain the language, so sizes measured for the old one have to go.
    measured_.clear();
}

Vector2 WebText::Measure(const std::string& utf8, int pixelSize, bool bold, float wrapWidth) {
    return MeasureExtent(utf8, pixelSize, bold, wrapWidth).size;
}

TextExtent WebText::MeasureExtent(const std::string& utf8, int pixelSize, bool bold,
                                  float wrapWidth) {
    if (utf8.empty() || pixelSize < 1) return {};
    // Whole pixels of wrap width, as the renderer wraps.
    const int wrap = wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth)) : 0;
    // The text comes last, after the separator, so its own digits cannot be confused with the
    // numbers: bold "Hi" at 24 pixels wrapped at 300 gives "24b300|Hi".
    std::string key =
        std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrap) + "|" + utf8;
    auto it = measured_.find(key);
    if (it != measured_.end()) return it->second;
    float size[3] = {0, 0, 0};
    lw_text_measure(utf8.c_str(), pixelSize, bold ? 1 : 0, static_cast<float>(wrap),
                    language_.c_str(), size);
    // A few thousand different texts are plenty for any screen; past that start again.
    if (measured_.size() > 4096) measured_.clear();
    TextExtent result{{size[0], size[1]}, size[2] != 0.0f};
    measured_.emplace(std::move(key), result);
    return result;
}

int WebText::Render(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, int align,
                    int& width, int& height) {
    // Both sizes are zeroed first, so the early return leaves them defined.
    width = height = 0;
    if (utf8.empty() || pixelSize < 1) return 0;
    int size[2] = {0, 0};
    int handle = lw_text_create(utf8.c_str(), pixelSize, bold ? 1 : 0, wrapWidth, align,
                                language_.c_str(), size);
    width = size[0];
    height = size[1];
    return handle;
}

}  // namespace Engine
