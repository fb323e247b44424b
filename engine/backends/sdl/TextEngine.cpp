/*
 * Turns UTF-8 text into measured sizes and white ARGB surfaces with SDL_ttf, using font faces
 * found through fontconfig. A text is split at newlines into paragraphs, and a paragraph is
 * decoded to code points, cut into runs of one face and one direction, then broken into lines.
 * Measuring and drawing share this layout, with the same clamped size and floored wrap width, so a
 * drawn block has the size that was measured. All stages refer to the text by byte offsets into
 * the caller's string. The table of faces is shared by the whole process, while open fonts and
 * cached sizes belong to one engine, and a change of language drops the sizes.
 */
#include "sdl/TextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"

namespace Engine {
namespace {

// ---- Characters and scripts ---------------------------------------------------------------------

enum class Script { Common, Mark, Digit, Latin, Greek, Cyrillic, Arabic, Hangul, Kana, Han };

// Relies on the order of the enum: Common, Mark and Digit come before Latin and are weak. A new
// script with letters of its own must be added after Digit.
bool IsStrong(Script s) {
    return s >= Script::Latin;
}

/// Characters that join the digits of one number: 3.5, 1,000, 1/2, 10:30.
bool IsNumberSeparator(char32_t c) {
    return c == U'.' || c == U',' || c == U'/' || c == U':';
}

/// Characters that end a number and belong to it: 74%, 30°, 5$.
bool IsNumberTerminator(char32_t c) {
    return c == U'%' || c == U'\u2030' || c == U'\u00B0' || c == U'$' || c == U'\u20AC' ||
           c == U'\u00A3' || c == U'#';
}

// The first matching range wins, so the narrow ranges for marks and digits must stay ahead of the
// blocks that contain them. A character outside the listed ranges, such as 0x5D0, comes out as
// Common and takes its script from its neighbours in Itemize.
Script Classify(char32_t c) {
    if (c < 0x80) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return Script::Latin;
        if (c >= '0' && c <= '9') return Script::Digit;
        return Script::Common;
    }
    if (c < 0x250) {
        // The multiplication and division signs, 0xD7 and 0xF7, sit in the middle of the accented
        // Latin letters.
        if (c < 0xC0 || c == 0xD7 || c == 0xF7) return Script::Common;
        return Script::Latin;
    }
    if (c < 0x300) return Script::Latin;
    if (c < 0x370) return Script::Mark;
    if (c < 0x400) return Script::Greek;
    if (c < 0x530) return Script::Cyrillic;
    if (c >= 0x591 && c < 0x5C8) return Script::Mark;
    // These digits lie inside the Arabic block tested below. Taken for Arabic they would be strong
    // and run right to left, but numbers read left to right.
    if ((c >= 0x660 && c <= 0x669) || (c >= 0x6F0 && c <= 0x6F9)) return Script::Digit;
    // Vowel signs are marks, so that they stay with the letter before them instead of choosing a
    // script or a face.
    if ((c >= 0x64B && c <= 0x65F) || c == 0x670 || (c >= 0x6D6 && c <= 0x6ED)) return Script::Mark;
    if (c >= 0x600 && c < 0x700) return Script::Arabic;
    if (c >= 0x750 && c < 0x780) return Script::Arabic;
    if (c >= 0x8A0 && c < 0x900) return Script::Arabic;
    if (c >= 0x1100 && c < 0x1200) return Script::Hangul;
    if (c >= 0x1E00 && c < 0x1F00) return Script::Latin;
    if (c >= 0x1F00 && c < 0x2000) return Script::Greek;
    if (c >= 0x3040 && c < 0x3100) return Script::Kana;
    if (c >= 0x3130 && c < 0x3190) return Script::Hangul;
    if (c >= 0x31F0 && c < 0x3200) return Script::Kana;
    if (c >= 0x3400 && c < 0x4DC0) return Script::Han;
    if (c >= 0x4E00 && c < 0xA000) return Script::Han;
    if (c >= 0xAC00 && c < 0xD7B0) return Script::Hangul;
    if (c >= 0xF900 && c < 0xFB00) return Script::Han;
    if (c >= 0xFB50 && c < 0xFE00) return Script::Arabic;
    if (c >= 0xFE20 && c < 0xFE30) return Script::Mark;
    if (c >= 0xFE70 && c < 0xFF00) return Script::Arabic;
    if (c >= 0xFF66 && c < 0xFFA0) return Script::Kana;
    if (c >= 0x20000 && c < 0x32000) return Script::Han;
    return Script::Common;
}

/// Lines may break before and after these (Chinese and Japanese have no spaces between words).
bool BreaksAnywhere(Script s) {
    // Hangul is left out because Korean separates words with spaces, so its lines break there.
    return s == Script::Han || s == Script::Kana;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

// Four-letter ISO 15924 tags, as TTF_SetFontScriptName expects them. Digits, punctuation and marks
// have no script of their own and are shaped as Latin.
const char* ScriptTag(Script s) {
    switch (s) {
        case Script::Latin:
        case Script::Digit:
        case Script::Common:
        case Script::Mark:
            return "Latn";
        case Script::Greek:
            return "Grek";
        case Script::Cyrillic:
            return "Cyrl";
        case Script::Arabic:
            return "Arab";
        case Script::Hangul:
            return "Hang";
        case Script::Kana:
            return "Kana";
        case Script::Han:
            return "Hani";
    }
    return "Latn";
}

// One character with its byte range [begin, end) in the whole text, so later stages can cut the
// string without decoding it again.
struct CodePoint {
    char32_t c;
    size_t begin;
    size_t end;
};

// Decodes the bytes [from, to) but keeps offsets counted from the start of `s`. A byte that starts
// no valid sequence becomes 0xFFFD and covers one byte, so the ranges join up without gaps.
std::vector<CodePoint> Decode(const std::string& s, size_t from, size_t to) {
    std::vector<CodePoint> out;
    size_t i = from;
    while (i < to) {
        auto b = static_cast<unsigned char>(s[i]);
        char32_t c = 0xFFFD;
        size_t n = 1;
        if (b < 0x80) {
            c = b;
        } else if ((b >> 5) == 0x6) {
            n = 2;
        } else if ((b >> 4) == 0xE) {
            n = 3;
        } else if ((b >> 3) == 0x1E) {
            n = 4;
        }
        if (n > 1) {
            // A sequence cut off by the end of the range is rejected before any byte past `to` is
            // read.
            bool ok = i + n <= to;
            // The mask keeps the payload bits of the lead byte. For E4 B8 AD, n is 3 and the mask
            // 0x0F, which leaves 0x4; the next bytes add 0x38 and 0x2D, giving 0x138 and then
            // 0x4E2D.
            char32_t v = b & (0xFF >> (n + 1));
            for (size_t k = 1; ok && k < n; ++k) {
                auto cb = static_cast<unsigned char>(s[i + k]);
                if ((cb >> 6) != 0x2) ok = false;
                v = (v << 6) | (cb & 0x3F);
            }
            if (ok) {
                c = v;
            } else {
                // Skip just the lead byte, so that a valid character right after a broken sequence
                // is still found.
                n = 1;
            }
        }
        out.push_back({c, i, i + n});
        i += n;
    }
    return out;
}

// ---- Font discovery (fontconfig) ----------------------------------------------------------------

struct FaceQuery {
    // Preferred families, best first.
    std::vector<const char*> families;
    // Language for the search when no preferred family serves; null leaves it open.
    const char* lang;
    // A character the face must contain to be accepted for this role.
    char32_t probe;
};

// A font can carry several family names, for example in different languages, so all of them are
// compared, ignoring ASCII case.
bool FamilyMatches(FcPattern* font, const char* wanted) {
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(family), wanted) == 0) return true;
    return false;
}

// Copies what is needed out of the pattern, whose strings die with it; callers destroy the pattern
// right afterwards. An empty `file` in the result means that no face was found.
FontFace FaceOf(FcPattern* font) {
    FontFace face;
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch)
        face.file = reinterpret_cast<const char*>(file);
    // One file can hold several faces, as font collections do, so the index is needed along with
    // the path to open the right one.
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
        face.family = reinterpret_cast<const char*>(family);
    // Records whether the face itself is bold, counting demibold. Font() thickens the glyphs
    // artificially when bold was asked for and this is false.
    int weight = 0;
    if (FcPatternGetInteger(font, FC_WEIGHT, 0, &weight) == FcResultMatch)
        face.bold = weight >= FC_WEIGHT_DEMIBOLD;
    return face;
}

// The character set still belongs to the pattern and must not be destroyed here.
bool Covers(FcPattern* font, char32_t probe) {
    FcCharSet* set = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &set) != FcResultMatch) return false;
    return FcCharSetHasChar(set, probe);
}

// Builds a request that the caller must destroy. A null family or language is left out, which
// leaves the choice to fontconfig.
FcPattern* BasePattern(const char* family, const char* lang, bool bold) {
    FcPattern* p = FcPatternCreate();
    if (family) FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (lang) FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions are required before matching: the first applies the user's configuration,
    // the second fills in the properties still unset.
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    return p;
}

// Returns a face with an empty `file` when neither the named families nor the sorted fallback list
// has one with the probe character.
FontFace FindFace(const FaceQuery& q, bool bold) {
    // The named families first, in order: fontconfig always answers, so check that it gave the
    // family asked for and that the face has the script's letters.
    for (const char* family : q.families) {
        FcPattern* pattern = BasePattern(family, nullptr, bold);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FontFace face;
        if (match && FamilyMatches(match, family) && Covers(match, q.probe)) face = FaceOf(match);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        if (!face.file.empty()) return face;
    }
    // Then any face for the language that has the letters.
    FcPattern* pattern = BasePattern(nullptr, q.lang, bold);
    FcResult result = FcResultNoMatch;
    // FcTrue trims fonts that add no characters to those sorted before them, which shortens the
    // list without losing coverage of the probe.
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    FontFace face;
    if (set) {
        for (int i = 0; i < set->nfont && face.file.empty(); ++i) {
            // The sorted set holds bare font patterns; preparing one merges it with the request
            // into a new pattern, which has to be destroyed separately from the set.
            FcPattern* font = FcFontRenderPrepare(nullptr, pattern, set->fonts[i]);
            if (font && Covers(font, q.probe)) face = FaceOf(font);
            if (font) FcPatternDestroy(font);
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    return face;
}

using FaceTable = std::array<std::array<FontFace, 2>, static_cast<size_t>(FontRole::Count)>;

/// The faces are looked up once per run of the game.
const FaceTable& Faces() {
    // The initializer of a local static runs once, at the first call, and later calls just return
    // the finished table.
    static const FaceTable table = [] {
        FaceTable t{};
        if (!FcInit()) {
            Log::Error("[Text] fontconfig could not start: texts will not show");
            // The table then holds empty faces, so HasFonts() is false and measuring and drawing
            // return early.
            return t;
        }
        // One entry per FontRole, in the order of the enum, because the table is indexed by role.
        // The names used in the warning below follow the same order.
        const std::array<FaceQuery, static_cast<size_t>(FontRole::Count)> queries = {{
            {{"Noto Sans", "DejaVu Sans"}, "en", 0x416},  // Latin, Greek, Cyrillic: Ж
            {{"Noto Sans Arabic UI", "Noto Sans Arabic", "Noto Naskh Arabic UI",
              "Noto Naskh Arabic"},
             "ar",
             0x628},
            {{"Noto Sans CJK JP", "Noto Sans JP"}, "ja", 0x3042},
            {{"Noto Sans CJK KR", "Noto Sans KR"}, "ko", 0xD55C},
            {{"Noto Sans CJK SC", "Noto Sans SC"}, "zh-cn", 0x4E2D},
            {{"DejaVu Sans", "Noto Sans Symbols", "Noto Sans Symbols2"}, nullptr, 0x2605},
        }};
        for (size_t r = 0; r < queries.size(); ++r)
            for (int b = 0; b < 2; ++b)
                t[r][static_cast<size_t>(b)] = FindFace(queries[r], b == 1);
        // The faces found are copies, so nothing in the table refers to fontconfig's memory any
        // more.
        FcFini();
        static const char* names[] = {"Latin",  "Arabic",  "Japanese",
                                      "Korean", "Chinese", "symbols"};
        for (size_t r = 0; r < queries.size(); ++r)
            if (t[r][0].file.empty())
                Log::Warning(std::string("[Text] No font found for ") + names[r] +
                             " text; it falls back to other faces");
        return t;
    }();
    return table;
}

}  // namespace

// ---- The engine ---------------------------------------------------------------------------------

struct TextEngine::Impl {
    // A byte range [begin, end) of the text drawn with one face in one direction. Runs are kept in
    // reading order; VisualRuns puts them in screen order. `script` tells the shaper which rules
    // to use, since the Main face serves several scripts.
    struct Run {
        size_t begin;
        size_t end;
        FontRole role;
        bool rtl;
        Script script;
    };
    // `width` is measured from `begin` to `end`, so trailing spaces do not shift centred or
    // right-aligned lines.
    struct Line {
        size_t begin;
        size_t end;  // trailing spaces excluded
        float width;
    };
    struct Paragraph {
        std::vector<Run> runs;
        std::vector<Line> lines;
        // Set by the first strong character; it decides whether the runs of a line are reversed
        // for the screen.
        bool rtl = false;
        /// A word wider than the line was split between its letters.
        bool splitsWord = false;
    };
    struct Layout {
        std::vector<Paragraph> paragraphs;
        bool splitsWord = false;
        int width = 0;
        int height = 0;
        // One height and one ascent serve all lines of the block: the largest among the main face
        // and the faces actually used.
        int lineHeight = 0;
        int ascent = 0;
    };

    // False when SDL_ttf failed to start; then no font is opened and TTF_Quit is not called.
    bool ttfStarted = false;
    std::string language;
    // Owns the open fonts, by role, size and weight. A null entry records a face that is missing
    // or failed to open, so it is not tried and logged again.
    std::unordered_map<long long, TTF_Font*> fonts;
    // Sizes by text, pixel size, weight and wrap width. The language is not part of the key, so
    // changing it must clear this map.
    std::unordered_map<std::string, TextExtent> measured;
    // Counts the blocks Render has drawn; measuring does not add to it.
    long long renders = 0;

    // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last.
    ~Impl() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        fonts.clear();
        if (ttfStarted) TTF_Quit();
    }

    // Returns the cached font, opening it at first use, or null when the role has no usable face.
    // The font stays owned by `fonts`.
    TTF_Font* Font(FontRole role, int px, bool bold) {
        // The role sits above bit 32, the size above the lowest bit and the weight in that bit: 24
        // pixels bold gives 24 * 2 + 1 = 49 in the low half.
        long long key = (static_cast<long long>(role) << 32) | (static_cast<long long>(px) << 1) |
                        (bold ? 1 : 0);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        const FontFace& face = Faces()[static_cast<size_t>(role)][bold ? 1 : 0];
        TTF_Font* font = nullptr;
        if (!face.file.empty() && ttfStarted) {
            font = TTF_OpenFontIndex(face.file.c_str(), px, face.index);
            if (!font) {
                Log::Warning("[Text] Could not open " + face.file + ": " + TTF_GetError());
            } else {
                TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
                if (bold && !face.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
                // Direction and script are set once here for the Arabic face. RangeWidth and
                // Render therefore skip this role when they set the script of the shared faces.
                if (role == FontRole::Arabic) {
                    TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
                    TTF_SetFontScriptName(font, "Arab");
                }
            }
        }
        fonts.emplace(key, font);
        return font;
    }

    bool Provides(FontRole role, int px, bool bold, char32_t c) {
        TTF_Font* f = Font(role, px, bold);
        return f && TTF_GlyphIsProvided32(f, c);
    }

    // Chinese, Japanese and Korean share Han characters but draw them differently, so the
    // paragraph's other letters decide: kana means Japanese, otherwise Hangul means Korean. With
    // neither, the language set for the engine chooses, and Chinese is the default.
    FontRole HanRole(const std::vector<CodePoint>& cps) const {
        bool kana = false, hangul = false;
        for (auto& cp : cps) {
            Script s = Classify(cp.c);
            kana = kana || s == Script::Kana;
            hangul = hangul || s == Script::Hangul;
        }
        if (kana) return FontRole::Japanese;
        if (hangul) return FontRole::Korean;
        if (language == "Japanese") return FontRole::Japanese;
        if (language == "Korean") return FontRole::Korean;
        return FontRole::Chinese;
    }

    /// Splits a paragraph into runs of one face and one direction.
    std::vector<Run> Itemize(const std::vector<CodePoint>& cps, int px, bool bold,
                             bool& rtlParagraph) {
        // `scripts` keeps what each character is by itself, while `resolved` below takes on what
        // it is treated as. The later steps need both.
        std::vector<Script> scripts(cps.size());
        rtlParagraph = false;
        bool seenStrong = false;
        for (size_t i = 0; i < cps.size(); ++i) {
            scripts[i] = Classify(cps[i].c);
            // The first strong character settles the direction for the whole paragraph. Without
            // one, as in "12:30", it stays left to right.
            if (!seenStrong && IsStrong(scripts[i])) {
                seenStrong = true;
                rtlParagraph = scripts[i] == Script::Arabic;
            }
        }
        // Neutral characters (spaces, punctuation) and marks take the script before them, or the
        // first one after them at the start. Digits stand apart only inside right-to-left text.
        std::vector<Script> resolved(scripts);
        // Going forward matters: entry i - 1 is already resolved when entry i copies it, so a
        // script carries across any number of spaces and signs.
        for (size_t i = 0; i < cps.size(); ++i) {
            // In left-to-right text a digit is treated as neutral and joins the text before it; in
            // right-to-left text it keeps its own class and later forms a left-to-right run.
            if (resolved[i] == Script::Digit && !rtlParagraph) resolved[i] = Script::Common;
            if (resolved[i] == Script::Common || resolved[i] == Script::Mark) {
                if (i > 0) {
                    resolved[i] = resolved[i - 1];
                    // In right-to-left text a number ends at its last digit or separator: the
                    // space after "40" in "collect 40 stars" belongs to the words around it, not
                    // to the number (so it is not drawn on the number's far side). A separator
                    // between digits ("3.5", "1/2") and a sign after them ("74%") stay in it.
                    if (rtlParagraph && resolved[i] == Script::Digit &&
                        scripts[i] == Script::Common && !IsNumberTerminator(cps[i].c) &&
                        !(IsNumberSeparator(cps[i].c) && i + 1 < cps.size() &&
                          scripts[i + 1] == Script::Digit))
                        resolved[i] = Script::Arabic;
                } else {
                    // Nothing comes before the first character, so look ahead; Latin serves when
                    // the paragraph has no letters at all.
                    Script next = Script::Latin;
                    for (size_t k = 1; k < cps.size(); ++k)
                        if (IsStrong(scripts[k]) || (rtlParagraph && scripts[k] == Script::Digit)) {
                            next = scripts[k];
                            break;
                        }
                    resolved[i] = next;
                }
            }
        }
        // A run of neutrals between text of two directions (or between text and the end of a
        // paragraph of the other direction) takes the paragraph's: the space between an English
        // name and the Arabic after it then stays between them, not on the name's far side.
        // (Numbers in right-to-left text count as right-to-left.)
        const auto rightToLeft = [&](Script s) {
            return s == Script::Arabic || (rtlParagraph && s == Script::Digit);
        };
        const auto neutral = [&](size_t k) {
            // A sign that was kept in a number, such as the point in "3.5" in Arabic text, is no
            // longer neutral and must not be pulled out of it.
            return (scripts[k] == Script::Common || scripts[k] == Script::Mark) &&
                   resolved[k] != Script::Digit;
        };
        // Starts at 1 because the test looks at the character before the run. A run has to begin
        // with a Common character: a mark directly after a letter stays with that letter, while
        // marks further inside the run go along with it.
        for (size_t i = 1; i < cps.size();) {
            if (scripts[i] != Script::Common || !neutral(i)) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < cps.size() && neutral(j))
                ++j;
            const bool before = rightToLeft(resolved[i - 1]);
            // The end of the paragraph counts as text in the paragraph's own direction.
            const bool after = j < cps.size() ? rightToLeft(resolved[j]) : rtlParagraph;
            if (before != after) {
                // (Left to right: the script of the side that reads that way.)
                const Script paragraph = rtlParagraph     ? Script::Arabic
                                         : !before        ? resolved[i - 1]
                                         : j < cps.size() ? resolved[j]
                                                          : Script::Latin;
                // In the left-to-right text of an English word, an Arabic word and "!", the sign
                // first took Arabic from its left. Arabic before and the paragraph's end after
                // disagree, so it becomes Latin and is drawn at the far right.
                std::fill(resolved.begin() + static_cast<long>(i),
                          resolved.begin() + static_cast<long>(j), paragraph);
            }
            i = j;
        }
        FontRole han = HanRole(cps);
        // Fallback order for a character that the face of its script lacks; the first face that
        // has it wins.
        static const FontRole chain[] = {FontRole::Main,     FontRole::Symbols, FontRole::Chinese,
                                         FontRole::Japanese, FontRole::Korean,  FontRole::Arabic};
        std::vector<Run> runs;
        for (size_t i = 0; i < cps.size(); ++i) {
            Script s = resolved[i];
            FontRole role = FontRole::Main;
            switch (s) {
                case Script::Arabic:
                    role = FontRole::Arabic;
                    break;
                case Script::Hangul:
                    role = FontRole::Korean;
                    break;
                case Script::Kana:
                    role = FontRole::Japanese;
                    break;
                case Script::Han:
                    role = han;
                    break;
                default:
                    role = FontRole::Main;
            }
            // A mark takes the face of the run before it without checking for the glyph, because
            // letter and mark must be shaped together to be placed correctly.
            bool mark = scripts[i] == Script::Mark;
            if (mark && !runs.empty()) {
                role = runs.back().role;
            } else if (!Provides(role, px, bold, cps[i].c)) {
                // A neutral character stays in the run it continues when that face has it.
                if (!runs.empty() && !IsStrong(scripts[i]) &&
                    Provides(runs.back().role, px, bold, cps[i].c)) {
                    role = runs.back().role;
                } else {
                    // When no face in the chain has the character, `role` keeps the value chosen
                    // from the script.
                    for (FontRole r : chain)
                        if (Provides(r, px, bold, cps[i].c)) {
                            role = r;
                            break;
                        }
                }
            }
            // Digits in right-to-left text are not marked rtl, so a number splits off from the
            // Arabic around it and its digits keep their order.
            bool rtl = s == Script::Arabic;
            if (!runs.empty() && runs.back().role == role && runs.back().rtl == rtl) {
                runs.back().end = cps[i].end;
                // A run that began with digits takes the script of the first letter to join it, as
                // "3D" does inside an Arabic paragraph. A later letter of another script with the
                // same face does not change it.
                if (!IsStrong(runs.back().script) && IsStrong(s)) runs.back().script = s;
            } else {
                runs.push_back({cps[i].begin, cps[i].end, role, rtl, s});
            }
        }
        return runs;
    }

    // Adds up the widths of the pieces of [a, b) that fall in each run, the same pieces Render
    // draws for a line. A piece whose font is missing or whose measurement fails adds nothing, and
    // an empty range gives 0.
    float RangeWidth(const std::string& text, const std::vector<Run>& runs, size_t a, size_t b,
                     int px, bool bold) {
        float w = 0;
        for (const Run& r : runs) {
            size_t s = std::max(a, r.begin), e = std::min(b, r.end);
            if (s >= e) continue;
            TTF_Font* f = Font(r.role, px, bold);
            if (!f) continue;
            // The script name is a setting of the font object, which Latin, Greek and Cyrillic
            // runs share, so it has to be set again before each use.
            if (r.role != FontRole::Arabic) TTF_SetFontScriptName(f, ScriptTag(r.script));
            std::string part = text.substr(s, e - s);
            int width = 0, height = 0;
            if (TTF_SizeUTF8(f, part.c_str(), &width, &height) == 0) w += static_cast<float>(width);
        }
        return w;
    }

    // Builds the whole layout, with `wrap` in pixels and 0 for no wrapping. Runs must be itemized
    // before lines are broken, because the line breaker measures through them.
    Layout Lay(const std::string& text, int px, bool bold, float wrap) {
        Layout layout;
        TTF_Font* main = Font(FontRole::Main, px, bold);
        int lineHeight = main ? TTF_FontHeight(main) : px;
        int ascent = main ? TTF_FontAscent(main) : px;
        size_t start = 0;
        // The comparison includes the end of the text, so a trailing newline adds an empty last
        // paragraph: "a\n" is two lines high.
        while (start <= text.size()) {
            size_t nl = text.find('\n', start);
            size_t end = nl == std::string::npos ? text.size() : nl;
            Paragraph para;
            auto cps = Decode(text, start, end);
            // A carriage return before the newline is not drawn.
            if (!cps.empty() && cps.back().c == '\r') cps.pop_back();
            para.runs = Itemize(cps, px, bold, para.rtl);
            for (const Run& r : para.runs)
                if (TTF_Font* f = Font(r.role, px, bold)) {
                    // A taller fallback face anywhere in the text raises the height of all lines,
                    // which keeps the line spacing even.
                    lineHeight = std::max(lineHeight, TTF_FontHeight(f));
                    ascent = std::max(ascent, TTF_FontAscent(f));
                }
            BreakLines(text, cps, para, px, bold, wrap);
            layout.paragraphs.push_back(std::move(para));
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        float widest = 0;
        size_t lines = 0;
        for (auto& p : layout.paragraphs) {
            layout.splitsWord = layout.splitsWord || p.splitsWord;
            for (auto& l : p.lines) {
                widest = std::max(widest, l.width);
                ++lines;
            }
        }
        layout.lineHeight = lineHeight;
        layout.ascent = ascent;
        // Rounded up so that the last partly covered pixel column still fits.
        layout.width = static_cast<int>(std::ceil(widest));
        layout.height = static_cast<int>(lines) * lineHeight;
        return layout;
    }

    void BreakLines(const std::string& text, const std::vector<CodePoint>& cps, Paragraph& para,
                    int px, bool bold, float wrap) {
        if (cps.empty()) {
            // An empty paragraph still gets a line, with no width, so that blank lines take up
            // height.
            para.lines.push_back({0, 0, 0});
            return;
        }
        // Text made up of spaces alone trims down to `from`, an empty range.
        auto trimEnd = [&](size_t from, size_t to) {
            // The byte end of [from, to) without its trailing spaces.
            size_t e = to;
            // The decrement happens inside the test, so the unsigned index does not wrap around at
            // 0.
            for (size_t k = cps.size(); k-- > 0;) {
                if (cps[k].end > to) continue;
                if (cps[k].begin < from) break;
                if (!IsSpace(cps[k].c)) break;
                e = cps[k].begin;
            }
            return e;
        };
        size_t paraBegin = cps.front().begin, paraEnd = cps.back().end;
        if (wrap <= 0) {
            size_t e = trimEnd(paraBegin, paraEnd);
            para.lines.push_back(
                {paraBegin, e, RangeWidth(text, para.runs, paraBegin, e, px, bold)});
            return;
        }
        // Segments: the text between break opportunities, each with its trailing spaces.
        struct Segment {
            // Two widths are kept because the spaces after a word count when another word follows
            // on the line, but not when the line ends there.
            size_t begin, end, trimmed;
            float width, trimmedWidth;
        };
        std::vector<Segment> segments;
        size_t segBegin = cps.front().begin;
        for (size_t i = 0; i < cps.size(); ++i) {
            bool last = i + 1 == cps.size();
            bool breakAfter = last;
            if (!last) {
                Script here = Classify(cps[i].c), next = Classify(cps[i + 1].c);
                // The break falls after the last of several spaces, so they all stay with the word
                // before them and can be trimmed.
                if (IsSpace(cps[i].c) && !IsSpace(cps[i + 1].c)) breakAfter = true;
                // No break is allowed before punctuation or marks: in 日本。 the line may break after
                // 日 but not after 本, so the full stop cannot begin a line.
                if (!IsSpace(cps[i + 1].c) && (BreaksAnywhere(here) || BreaksAnywhere(next)) &&
                    next != Script::Common && next != Script::Mark)
                    breakAfter = true;
            }
            if (breakAfter) {
                size_t e = cps[i].end;
                size_t t = trimEnd(segBegin, e);
                float tw = RangeWidth(text, para.runs, segBegin, t, px, bold);
                // Without trailing spaces both widths are the same, which saves a second
                // measurement.
                float w = t == e ? tw : RangeWidth(text, para.runs, segBegin, e, px, bold);
                segments.push_back({segBegin, e, t, w, tw});
                segBegin = e;
            }
        }
        size_t i = 0;
        while (i < segments.size()) {
            size_t lineBegin = segments[i].begin;
            float width = 0;
            size_t j = i;
            // Takes as many segments as fit. With a wrap of 100, a word of 40 plus a space of 5
            // leaves room for a word of 55, whose own trailing space is not counted. The first
            // segment is taken whatever its width, so the loop moves on.
            while (j < segments.size()) {
                float candidate = width + segments[j].trimmedWidth;
                if (j > i && candidate > wrap) break;
                width += segments[j].width;
                ++j;
            }
            // Segments measured one by one add up to a little less than the line measured whole
            // (kerning, the advance of spaces): check the whole line, and give back segments that
            // no longer fit.
            float lineWidth =
                RangeWidth(text, para.runs, lineBegin, segments[j - 1].trimmed, px, bold);
            // At least one segment stays on the line; those given back start the next one.
            while (j > i + 1 && lineWidth > wrap) {
                --j;
                lineWidth =
                    RangeWidth(text, para.runs, lineBegin, segments[j - 1].trimmed, px, bold);
            }
            const Segment& lastSeg = segments[j - 1];
            if (j == i + 1 && lastSeg.trimmedWidth > wrap) {
                // One word wider than the line: break it between characters.
                BreakWord(text, cps, para, px, bold, wrap, lastSeg.begin, lastSeg.trimmed);
                // BreakWord has already added the lines. The next segment starts a new line even
                // if the last piece of the word leaves room.
                i = j;
                continue;
            }
            para.lines.push_back({lineBegin, lastSeg.trimmed, lineWidth});
            i = j;
        }
    }

    // Grows the line one character at a time and measures it again from its start, because kerning
    // and joined letters make the sum of single widths wrong.
    void BreakWord(const std::string& text, const std::vector<CodePoint>& cps, Paragraph& para,
                   int px, bool bold, float wrap, size_t from, size_t to) {
        size_t lineBegin = from;
        float lineWidth = 0;
        size_t lastEnd = from;
        for (const CodePoint& cp : cps) {
            if (cp.begin < from || cp.end > to) continue;
            float w = RangeWidth(text, para.runs, lineBegin, cp.end, px, bold);
            // A line is closed only when it already holds something. A single character wider than
            // the wrap width thus gets a line to itself instead of producing empty ones, and does
            // not count as a split word.
            if (w > wrap && lastEnd > lineBegin) {
                para.lines.push_back({lineBegin, lastEnd, lineWidth});
                para.splitsWord = true;
                lineBegin = cp.begin;
                w = RangeWidth(text, para.runs, lineBegin, cp.end, px, bold);
            }
            lineWidth = w;
            lastEnd = cp.end;
        }
        if (lastEnd > lineBegin) para.lines.push_back({lineBegin, lastEnd, lineWidth});
    }

    /// The runs of a line in the order they appear on screen, left to right.
    std::vector<Run> VisualRuns(const Paragraph& para, const Line& line) const {
        // Clips the runs to the line, which may begin or end inside a run. In a right-to-left
        // paragraph the order of the runs is then reversed: Arabic, 40, Arabic shows the second
        // Arabic part on the left and 40 between. The letters inside a run are ordered by the
        // shaper.
        std::vector<Run> out;
        for (const Run& r : para.runs) {
            size_t s = std::max(line.begin, r.begin), e = std::min(line.end, r.end);
            if (s >= e) continue;
            Run part = r;
            part.begin = s;
            part.end = e;
            out.push_back(part);
        }
        if (para.rtl) std::reverse(out.begin(), out.end());
        return out;
    }
};

// A failed start leaves a usable object: HasFonts() is false, MeasureExtent returns a default
// extent and Render returns null. Calling Faces() here makes the first engine pay for the font
// search, not the first text.
TextEngine::TextEngine() : impl_(std::make_unique<Impl>()) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("[Text] SDL_ttf could not start: ") + TTF_GetError());
    } else {
        impl_->ttfStarted = true;
    }
    Faces();
}

// Defined here, where Impl is complete, as the unique_ptr needs the full type to destroy it.
TextEngine::~TextEngine() = default;

// The regular Main face alone decides; other roles may be missing, and their characters then fall
// back to faces that have them.
bool TextEngine::HasFonts() const {
    return impl_->ttfStarted && !Faces()[static_cast<size_t>(FontRole::Main)][0].file.empty();
}

const FontFace& TextEngine::Face(FontRole role, bool bold) const {
    return Faces()[static_cast<size_t>(role)][bold ? 1 : 0];
}

void TextEngine::SetLanguage(std::string language) {
    // The language affects which face Han characters use, and so their widths. Open fonts do not
    // depend on it and are kept.
    if (language == impl_->language) return;
    impl_->language = std::move(language);
    impl_->measured.clear();
}

const std::string& TextEngine::language() const {
    return impl_->language;
}

Vector2 TextEngine::Measure(const std::string& utf8, int pixelSize, bool bold, float wrapWidth) {
    return MeasureExtent(utf8, pixelSize, bold, wrapWidth).size;
}

TextExtent TextEngine::MeasureExtent(const std::string& utf8, int pixelSize, bool bold,
                                     float wrapWidth) {
    if (utf8.empty() || !HasFonts()) return {};
    // Clamped before the key is built, so sizes outside the range share the entry of the nearest
    // valid size.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    float wrap = wrapWidth > 0 ? std::floor(wrapWidth) : 0.0f;
    // Size 24, bold, wrapped at 300, for "Hi" gives "24b300|Hi". The text comes last, so a bar
    // inside it cannot be mistaken for the separator.
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") +
                      std::to_string(static_cast<long long>(wrap)) + "|" + utf8;
    auto it = impl_->measured.find(key);
    if (it != impl_->measured.end()) return it->second;
    auto layout = impl_->Lay(utf8, pixelSize, bold, wrap);
    TextExtent extent{{static_cast<float>(layout.width), static_cast<float>(layout.height)},
                      layout.splitsWord};
    // Dropping everything at once keeps the map to at most 8193 entries without tracking their
    // age.
    if (impl_->measured.size() > 8192) impl_->measured.clear();
    impl_->measured.emplace(std::move(key), extent);
    return extent;
}

// Returns a new surface that nothing here keeps, so it belongs to the caller. Null means empty
// text, no fonts or a surface that could not be created.
SDL_Surface* TextEngine::Render(const std::string& utf8, int pixelSize, bool bold, float wrapWidth,
                                int horizontalAlign) {
    if (utf8.empty() || !HasFonts()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    float wrap = wrapWidth > 0 ? std::floor(wrapWidth) : 0.0f;
    auto layout = impl_->Lay(utf8, pixelSize, bold, wrap);
    // Text such as a lone newline has no width, but the surface still needs at least one pixel
    // each way.
    int w = std::max(1, layout.width), h = std::max(1, layout.height);
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    // White where nothing is drawn, so the edges of blended glyphs stay white.
    SDL_FillRect(block, nullptr, 0x00FFFFFF);
    ++impl_->renders;
    const SDL_Color white{255, 255, 255, 255};
    int y = 0;
    for (const auto& para : layout.paragraphs) {
        for (const auto& line : para.lines) {
            float x = 0;
            // 1 centres and 2 aligns right; other values align left. In a block 200 wide, a line
            // of 120 starts at 40 or at 80.
            if (horizontalAlign == 1) x = (static_cast<float>(w) - line.width) * 0.5f;
            if (horizontalAlign == 2) x = static_cast<float>(w) - line.width;
            for (const auto& run : impl_->VisualRuns(para, line)) {
                TTF_Font* f = impl_->Font(run.role, pixelSize, bold);
                if (!f) continue;
                if (run.role != FontRole::Arabic) TTF_SetFontScriptName(f, ScriptTag(run.script));
                std::string part = utf8.substr(run.begin, run.end - run.begin);
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, part.c_str(), white);
                if (!glyphs) continue;
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
                // Puts all faces on one baseline: with a layout ascent of 30, a face whose ascent
                // is 24 is drawn 6 pixels lower.
                SDL_Rect dst{static_cast<int>(std::lround(x)),
                             y + layout.ascent - TTF_FontAscent(f), glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, block, &dst);
                // Advance as the layout measured, so lines land where Measure said they would.
                int advance = 0, height = 0;
                if (TTF_SizeUTF8(f, part.c_str(), &advance, &height) != 0) advance = glyphs->w;
                x += static_cast<float>(advance);
                SDL_FreeSurface(glyphs);
            }
            y += layout.lineHeight;
        }
    }
    return block;
}

long long TextEngine::renderCount() const {
    return impl_->renders;
}

// Gives the texts of the first line's runs from left to right, joined by bars. An Arabic word, a
// space and then "Anna" gives "Anna", a bar, and the Arabic word with its space.
std::string TextEngine::DescribeRunTexts(const std::string& utf8) {
    return DescribeFirstLine(
        utf8, [&utf8](const auto& run) { return utf8.substr(run.begin, run.end - run.begin); });
}

// Names the face family chosen for each run of the first line, in screen order, and flags the
// right-to-left ones.
std::string TextEngine::DescribeRuns(const std::string& utf8) {
    return DescribeFirstLine(utf8, [this](const auto& run) {
        return Face(run.role).family + (run.rtl ? " (rtl)" : "");
    });
}

template <class Describe>
std::string TextEngine::DescribeFirstLine(const std::string& utf8, Describe describe) {
    if (!HasFonts()) return {};
    // Without wrapping, the first line is the whole first paragraph less its trailing spaces. The
    // fixed size is used just to choose faces and order runs.
    auto layout = impl_->Lay(utf8, 32, false, 0);
    std::string out;
    if (layout.paragraphs.empty() || layout.paragraphs[0].lines.empty()) return out;
    const auto& para = layout.paragraphs[0];
    bool first = true;
    for (const auto& run : impl_->VisualRuns(para, para.lines[0])) {
        if (!first) out += '|';
        first = false;
        out += describe(run);
    }
    return out;
}

}  // namespace Engine
