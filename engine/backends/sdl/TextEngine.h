#pragma once
// Text: fonts found through fontconfig with a face per script (Latin, Greek and Cyrillic; Arabic;
// Japanese, Korean and Simplified Chinese from the CJK collection; a symbol fallback), shaped by
// SDL2_ttf with HarfBuzz. Arabic runs are shaped right to left with the Arabic script, so letters
// join; a paragraph whose first strong letter is Arabic is laid out right to left (its numbers and
// Latin words keep their own left-to-right order). Lines wrap at spaces, and anywhere between
// Chinese and Japanese characters.
//
// Text is rendered white with the glyph coverage in alpha; the renderer tints it.

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

struct SDL_Surface;

namespace Engine {

/// Which face a run of text uses.
enum class FontRole { Main, Arabic, Japanese, Korean, Chinese, Symbols, Count };

struct FontFace {
    /// Empty when no face was found for the role.
    std::string file;
    int index = 0;
    std::string family;
    /// The file is a bold face (otherwise bold text is emboldened by the rasteriser).
    bool bold = false;
};

class TextEngine {
public:
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    /// A face for plain text was found.
    bool HasFonts() const;
    const FontFace& Face(FontRole role, bool bold = false) const;

    /// The display language (a sheet language name such as "Japanese"): it picks the glyph forms of
    /// Chinese characters that a text does not settle by itself (kana mean Japanese, hangul
    /// Korean).
    void SetLanguage(std::string language);
    const std::string& language() const;

    /// The size in pixels of a text at `pixelSize`, wrapped at `wrapWidth` pixels (no wrapping
    /// when it is 0 or less). Cached.
    Vector2 Measure(const std::string& utf8, int pixelSize, bool bold, float wrapWidth);
    /// The same, and whether a word wider than the wrap width had to be split between letters.
    TextExtent MeasureExtent(const std::string& utf8, int pixelSize, bool bold, float wrapWidth);

    /// Renders the text white on transparent (a new ARGB8888 surface the caller frees), its lines
    /// aligned left (0), centred (1) or right (2) within the widest line. Null for an empty text
    /// or when there are no fonts.
    SDL_Surface* Render(const std::string& utf8, int pixelSize, bool bold, float wrapWidth,
                        int horizontalAlign);

    /// Texts rendered so far (a text that does not change is rendered once by the renderer's
    /// cache).
    long long renderCount() const;

    /// The face used for each run of a one-line text, left to right on screen, as "family" names
    /// joined with '|' (tests and the log).
    std::string DescribeRuns(const std::string& utf8);
    /// The text of each of those runs, left to right on screen, joined with '|'.
    std::string DescribeRunTexts(const std::string& utf8);

private:
    struct Impl;
    /// The runs of a one-line text's first line, left to right, each as `describe` names it.
    template <class Describe>
    std::string DescribeFirstLine(const std::string& utf8, Describe describe);

    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
