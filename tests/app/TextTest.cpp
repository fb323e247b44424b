// Text: the fonts of every script, right-to-left Arabic with joined letters, CJK glyphs, and
// wrapping.

#include <gtest/gtest.h>

#include <SDL.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "sdl/TextEngine.h"

namespace {

using Engine::FontRole;
using Engine::TextEngine;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::uint8_t Alpha(const SDL_Surface* s, int x, int y) {
    auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
}

/// The horizontal stretches of ink, left to right, as [first, last] columns.
std::vector<std::pair<int, int>> InkSpans(const SDL_Surface* s) {
    std::vector<std::pair<int, int>> spans;
    bool in = false;
    for (int x = 0; x < s->w; ++x) {
        bool ink = false;
        for (int y = 0; y < s->h && !ink; ++y)
            ink = Alpha(s, x, y) > 60;
        if (ink && !in) spans.push_back({x, x});
        if (ink) spans.back().second = x;
        in = ink;
    }
    return spans;
}

int InkPixels(const SDL_Surface* s) {
    int n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            n += Alpha(s, x, y) > 60;
    return n;
}

class TextEngineTest : public ::testing::Test {
protected:
    TextEngine text;
};

TEST_F(TextEngineTest, EveryScriptOfTheGameHasAFace) {
    ASSERT_TRUE(text.HasFonts());
    for (FontRole role : {FontRole::Main, FontRole::Arabic, FontRole::Japanese, FontRole::Korean,
                          FontRole::Chinese, FontRole::Symbols}) {
        SCOPED_TRACE(static_cast<int>(role));
        EXPECT_FALSE(text.Face(role).file.empty());
        EXPECT_FALSE(text.Face(role, true).file.empty());
    }
    // The CJK collection holds Japanese, Korean and Chinese faces at different indices.
    EXPECT_NE(text.Face(FontRole::Japanese).index, text.Face(FontRole::Korean).index);
    EXPECT_NE(text.Face(FontRole::Korean).index, text.Face(FontRole::Chinese).index);
}

TEST_F(TextEngineTest, RunsTakeTheFaceOfTheirScriptInScreenOrder) {
    std::string latin = text.Face(FontRole::Main).family;
    std::string arabic = text.Face(FontRole::Arabic).family + " (rtl)";
    struct Case {
        const char* language;
        const char* text;
        std::string runs;
    };
    const Case cases[] = {
        {"", "Moves", latin},
        {"", "Κινήσεις · Ходы", latin},
        {"", "الحركات", arabic},
        // A right-to-left paragraph: the number sits to the left of the word it follows.
        {"", "المستوى 15", latin + "|" + arabic},
        {"", "Level 15 الحركات", latin + "|" + arabic},
        {"", "步数", text.Face(FontRole::Chinese).family},
        {"Japanese", "手数", text.Face(FontRole::Japanese).family},
        {"", "スターを集めよう", text.Face(FontRole::Japanese).family},
        {"", "이동", text.Face(FontRole::Korean).family},
        {"", "Moves: 手数", latin + "|" + text.Face(FontRole::Chinese).family},
        {"", "★ 3", text.Face(FontRole::Symbols).family + "|" + latin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text.SetLanguage(c.language);
        EXPECT_EQ(text.DescribeRuns(c.text), c.runs);
    }
}

/// A text and the texts of its runs, left to right on screen.
struct RunTexts {
    const char* text;
    const char* runs;
};

void ExpectRunTexts(TextEngine& text, std::initializer_list<RunTexts> cases) {
    for (const RunTexts& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text.DescribeRunTexts(c.text), c.runs);
    }
}

TEST_F(TextEngineTest, ANumberInArabicKeepsItsSpacesOnBothSides) {
    ExpectRunTexts(text, {
                             // "Collect 40 stars": one space each side of the number.
                             {"اجمع 40 من النجوم", " من النجوم|40|اجمع "},
                             {"المستوى 3.5", "3.5|المستوى "},
                             {"التعبئة 74%", "74%|التعبئة "},
                             // A full stop after a number ends the sentence: it is read after the
                             // number, at its left.
                             {"التلميحات المتبقية: 3. شاهد", ". شاهد|3|التلميحات المتبقية: "},
                         });
}

TEST_F(TextEngineTest, ASpaceBetweenTextOfTwoDirectionsStaysBetweenThem) {
    ExpectRunTexts(
        text, {
                  // "Linkwell is free": the game's name inside Arabic, a space on each side of it.
                  {"لعبة Linkwell مجانية", " مجانية|Linkwell|لعبة "},
                  {"لعبة Linkwell.", ".|Linkwell|لعبة "},
                  // An Arabic word inside English keeps its spaces on the outside too.
                  {"Play لعبة now", "Play |لعبة| now"},
                  // Between words of one direction a space stays with them.
                  {"Level 15 الحركات", "Level 15 |الحركات"},
              });
}

TEST_F(TextEngineTest, ArabicLettersJoinAndReadRightToLeft) {
    // Three letters that all join: one unbroken stroke. The same letters apart: three.
    Surface joined(text.Render("بنت", 40, false, 0, 0));
    Surface apart(text.Render("ب ن ت", 40, false, 0, 0));
    ASSERT_TRUE(joined && apart);
    EXPECT_EQ(InkSpans(joined.get()).size(), 1u);
    EXPECT_EQ(InkSpans(apart.get()).size(), 3u);
    // With a number after the word, the number shows at the left and the word at the right.
    Surface mixed(text.Render("بنت 12", 40, false, 0, 0));
    auto spans = InkSpans(mixed.get());
    ASSERT_EQ(spans.size(), 3u);
    int wordWidth = spans[2].second - spans[2].first;
    EXPECT_GT(wordWidth, spans[0].second - spans[0].first);
    EXPECT_GT(wordWidth, spans[1].second - spans[1].first);
}

TEST_F(TextEngineTest, ChineseJapaneseAndKoreanShowGlyphs) {
    for (const char* s : {"今晚放松", "スター", "별을"}) {
        SCOPED_TRACE(s);
        Surface r(text.Render(s, 40, false, 0, 0));
        ASSERT_TRUE(r);
        auto spans = InkSpans(r.get());
        EXPECT_GE(spans.size(), 2u) << "one glyph per character";
        // Real glyphs, not empty boxes: a box of 40 pixels has far less ink than these strokes.
        EXPECT_GT(InkPixels(r.get()), 150);
    }
}

TEST_F(TextEngineTest, LinesWrapAtTheWidthAndAtNewlines) {
    const std::string sentence = "Take a break and solve a level or two tonight!";
    Engine::Vector2 one = text.Measure(sentence, 30, false, 0);
    Engine::Vector2 wrapped = text.Measure(sentence, 30, false, 250);
    EXPECT_GT(one.x, 250);
    EXPECT_LE(wrapped.x, 250);
    EXPECT_GE(wrapped.y, one.y * 3);
    EXPECT_FLOAT_EQ(text.Measure("a\nb\nc", 30, false, 0).y, one.y * 3);
    // Chinese breaks between characters, with no spaces to break at.
    Engine::Vector2 cjk = text.Measure("今晚放松一下，来解开一两关吧！", 30, false, 140);
    EXPECT_LE(cjk.x, 140);
    EXPECT_GE(cjk.y, 3 * 30);
    // A word wider than the line is broken between its letters.
    Engine::Vector2 word = text.Measure("Preenchimento", 30, false, 60);
    EXPECT_LE(word.x, 60);
    EXPECT_GT(word.y, one.y);
    // What is drawn is the size that was measured.
    Surface r(text.Render(sentence, 30, false, 250, 1));
    EXPECT_EQ(r->w, static_cast<int>(wrapped.x));
    EXPECT_EQ(r->h, static_cast<int>(wrapped.y));
}

TEST_F(TextEngineTest, EmptyAndBrokenTextIsHarmless) {
    EXPECT_EQ(text.Render("", 30, false, 0, 0), nullptr);
    EXPECT_EQ(text.Measure("", 30, false, 0).x, 0);
    // A stray byte that is not UTF-8 is drawn as a replacement, the rest still shows.
    Surface r(text.Render(std::string("ok\xff"), 30, false, 0, 0));
    ASSERT_TRUE(r);
    EXPECT_GE(InkSpans(r.get()).size(), 2u);
    EXPECT_GT(text.Measure("x", 5000, false, 0).y, 0) << "sizes are clamped, not refused";
}

}  // namespace
