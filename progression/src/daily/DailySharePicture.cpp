/*
 * Draws the picture a player shares after a daily puzzle: a title and the day, the board with its
 * coloured lines, and the move count below. Draw first works out the layout from the board's size,
 * then paints from back to front on a Canvas, so later shapes cover earlier ones. Text comes from
 * a small built-in bitmap font, and no graphics library is involved. All painting ends in
 * Canvas::Fill, which clips to the picture.
 */
#include "progression/daily/DailySharePicture.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Hollowpine::Linkwell {

namespace {

constexpr int kMargin = 32;
constexpr int kBoardMax = 480;
constexpr int kGlyphScale = 4;
constexpr int kGlyphWidth = 5 * kGlyphScale;
constexpr int kGlyphHeight = 7 * kGlyphScale;
constexpr int kLineGap = 14;

/// A 5 x 7 font of the few characters the picture writes: rows from the top, bit 4 leftmost.
std::array<std::uint8_t, 7> Glyph(char c) {
    switch (c) {
        case '0':
            return {14, 17, 19, 21, 25, 17, 14};
        case '1':
            return {4, 12, 4, 4, 4, 4, 14};
        case '2':
            return {14, 17, 1, 2, 4, 8, 31};
        case '3':
            return {31, 2, 4, 2, 1, 17, 14};
        case '4':
            return {2, 6, 10, 18, 31, 2, 2};
        case '5':
            return {31, 16, 30, 1, 1, 17, 14};
        case '6':
            return {6, 8, 16, 30, 17, 17, 14};
        case '7':
            return {31, 1, 2, 4, 8, 8, 8};
        case '8':
            return {14, 17, 17, 14, 17, 17, 14};
        case '9':
            return {14, 17, 17, 15, 1, 2, 12};
        case '-':
            return {0, 0, 0, 31, 0, 0, 0};
        case 'E':
            return {31, 16, 16, 30, 16, 16, 31};
        case 'I':
            return {14, 4, 4, 4, 4, 4, 14};
        case 'K':
            return {17, 18, 20, 24, 20, 18, 17};
        case 'L':
            return {16, 16, 16, 16, 16, 16, 31};
        case 'N':
            return {17, 25, 21, 19, 17, 17, 17};
        case 'W':
            return {17, 17, 17, 21, 21, 21, 10};
        default:
            // Any other character is blank but still takes up its width, so new wording needs its
            // letters added above.
            return {0, 0, 0, 0, 0, 0, 0};
    }
}

// Paints into a picture it only refers to, so the picture must outlive it.
class Canvas {
public:
    explicit Canvas(RgbPicture& picture) : p_(picture) {}

    void Fill(int x0, int y0, int w, int h, Engine::Color c) {
        const std::uint8_t rgb[3] = {Channel(c.r), Channel(c.g), Channel(c.b)};
        // Clipped to the picture on all four sides, so callers may pass rectangles that stick out
        // or lie outside. Pixels are stored row by row, three bytes each.
        for (int y = std::max(y0, 0); y < std::min(y0 + h, p_.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x0 + w, p_.width); ++x)
                std::copy(rgb, rgb + 3,
                          p_.pixels.begin() + (static_cast<size_t>(y) * p_.width + x) * 3);
    }

    /// A disc (or a ring, when `inner` > 0) centred in a square.
    void Disc(int x0, int y0, int size, float outer, float inner, Engine::Color c) {
        const float centre = size * 0.5f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Measures from the middle of each pixel, which keeps the disc symmetrical in its
                // square. Comparing squared distances avoids a square root.
                const float dx = x + 0.5f - centre, dy = y + 0.5f - centre;
                const float d2 = dx * dx + dy * dy;
                if (d2 <= outer * outer && d2 >= inner * inner) Fill(x0 + x, y0 + y, 1, 1, c);
            }
    }

    void Write(const std::string& text, int x0, int y0, Engine::Color c) {
        for (size_t i = 0; i < text.size(); ++i) {
            const auto rows = Glyph(text[i]);
            // A character advances by its width plus one font pixel: 20 + 4 = 24, so the third one
            // starts 48 to the right of x0.
            const int gx = x0 + static_cast<int>(i) * (kGlyphWidth + kGlyphScale);
            for (int r = 0; r < 7; ++r)
                for (int col = 0; col < 5; ++col)
                    if (rows[static_cast<size_t>(r)] & (16 >> col))
                        Fill(gx + col * kGlyphScale, y0 + r * kGlyphScale, kGlyphScale, kGlyphScale,
                             c);
        }
    }

    static int TextWidth(const std::string& text) {
        // The gap after the last character is taken off, which keeps centred text in the middle:
        // ten characters are 10 * 24 - 4 = 236 wide.
        return static_cast<int>(text.size()) * (kGlyphWidth + kGlyphScale) - kGlyphScale;
    }

private:
    static std::uint8_t Channel(float v) {
        // Clamped first, since converting an out-of-range float to a byte is undefined. Adding 0.5
        // rounds to nearest: 0.5 becomes 128.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }

    RgbPicture& p_;
};

// Moves from a to b by t, so 0 gives a and 1 gives b; the result is always opaque.
Engine::Color Mix(Engine::Color a, Engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

}  // namespace

RgbPicture DailySharePicture::Draw(LevelData& level, const PositionLists& paths,
                                   const std::string& day, int moves,
                                   const SharePictureLook& look) {
    // At least 1 each, so that the division for the cell size cannot be by zero.
    const int rows = std::max(level.GridRows(), 1), cols = std::max(level.GridCols(), 1);
    // Whole pixels per cell. A side of 14 gives 480 / 14 = 34 and a board of 476; a side of 6
    // gives 80, held to 64, so 384. Below 12 the cell stops shrinking and the board grows past
    // kBoardMax.
    const int cell = std::clamp(kBoardMax / std::max(rows, cols), 12, 64);
    const std::string title = "LINKWELL";
    const std::string count = std::to_string(moves);
    // Two text rows, the gap between them and a margin before the board: 56 + 14 + 32 = 102.
    const int header = 2 * kGlyphHeight + kLineGap + kMargin;
    const int footer = kGlyphHeight + kMargin;
    const int boardWidth = cols * cell, boardHeight = rows * cell;
    // The day can be wider than a narrow board, so the wider of the two sets the width.
    const int width = std::max(boardWidth, Canvas::TextWidth(day)) + 2 * kMargin;
    const int height = kMargin + header + boardHeight + footer + kMargin;
    RgbPicture picture(width, height);
    Canvas canvas(picture);
    canvas.Fill(0, 0, width, height, look.background);
    canvas.Write(title, (width - Canvas::TextWidth(title)) / 2, kMargin, look.accent);
    canvas.Write(day, (width - Canvas::TextWidth(day)) / 2, kMargin + kGlyphHeight + kLineGap,
                 look.text);

    const int bx = (width - boardWidth) / 2, by = kMargin + header;
    // Maps each cell to the index of the line on it, with -1 for none. Positions off the grid are
    // skipped, as they would index outside the vector, and where two paths share a cell the later
    // one wins.
    std::vector<int> lineOf(static_cast<size_t>(rows * cols), -1);
    for (size_t line = 0; line < paths.size(); ++line)
        for (const CellPos& pos : paths[line])
            if (pos.row >= 0 && pos.row < rows && pos.col >= 0 && pos.col < cols)
                lineOf[static_cast<size_t>(pos.row * cols + pos.col)] = static_cast<int>(line);
    // The inset that leaves the board colour showing as grid lines: 2 for a cell of 34, 5 for 64,
    // and never less than 1.
    const int gap = std::max(1, cell / 12);
    const auto& colors = look.lineColors;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int x = bx + c * cell, y = by + r * cell;
            const std::int32_t code = level.CellCodeAt({r, c});
            // Nothing is painted for a blank cell, so the background shows through and the board
            // takes its real outline.
            if (code == kCellBlank) continue;
            canvas.Fill(x, y, cell, cell, look.board);
            if (code == kCellBlock) {
                canvas.Fill(x + gap, y + gap, cell - 2 * gap, cell - 2 * gap, look.block);
                continue;
            }
            const int line = lineOf[static_cast<size_t>(r * cols + c)];
            // A cell without a line stays in the plain board colour. The empty check also keeps
            // the remainder below from dividing by zero.
            if (line < 0 || colors.empty()) continue;
            const Engine::Color color = colors[static_cast<size_t>(line) % colors.size()];
            canvas.Fill(x + gap, y + gap, cell - 2 * gap, cell - 2 * gap,
                        Mix(look.board, color, 0.8f));
        }
    // End points: a bright ring, so the pairs read without telling the way between them.
    for (size_t line = 0; line < paths.size() && !colors.empty(); ++line) {
        // front and back need at least one cell.
        if (paths[line].empty()) continue;
        const Engine::Color color = colors[line % colors.size()];
        for (const CellPos& end : {paths[line].front(), paths[line].back()})
            canvas.Disc(bx + end.col * cell, by + end.row * cell, cell, cell * 0.36f, cell * 0.2f,
                        Mix(color, Engine::Color::White(), 0.6f));
    }

    // The moves under the board: a small drawn line with two end points, then the number.
    const int icon = kGlyphHeight;
    // Icon, a gap of 12 and the number are centred as one block: for two digits, 28 + 12 + 44 =
    // 84.
    const int footerWidth = icon + kGlyphScale * 3 + Canvas::TextWidth(count);
    const int fx = (width - footerWidth) / 2, fy = by + boardHeight + kMargin;
    const int bar = std::max(3, icon / 7);
    // The two bars form an L: with an icon of 28 they are 4 thick and 14 long, and meet at the
    // lower left.
    canvas.Fill(fx + icon / 4, fy + icon - icon / 4 - bar / 2, icon / 2, bar, look.accent);
    canvas.Fill(fx + icon / 4 - bar / 2, fy + icon / 4, bar, icon / 2, look.accent);
    canvas.Disc(fx, fy - icon / 4 + 1, icon / 2, icon * 0.22f, 0, look.accent);
    canvas.Disc(fx + icon / 2, fy + icon / 2, icon / 2, icon * 0.22f, 0, look.accent);
    canvas.Write(count, fx + icon + kGlyphScale * 3, fy, look.text);
    return picture;
}

}  // namespace Hollowpine::Linkwell
