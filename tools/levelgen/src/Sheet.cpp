/*
 * Draws levels into an image of palette indices and encodes that image as a PNG without a
 * compression library. DrawContactSheet sizes the tiles by the largest board, then places a label,
 * the puzzle and its solution in each through DrawText and DrawBoard. All drawing goes through
 * Image::Fill, which clips to the image. EncodePng then writes the size, the palette and the pixel
 * rows as checksummed chunks.
 */
#include "levelgen/Sheet.h"

#include <algorithm>
#include <array>

namespace Hollowpine::Linkwell::LevelGen {

// Clips the rectangle to the image, so callers may pass one that sticks out or lies wholly
// outside. Pixels are stored row by row, so pixels must already hold width * height entries.
void Image::Fill(int x, int y, int w, int h, std::uint8_t colour) {
    for (int j = std::max(0, y); j < std::min(height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width, x + w); ++i)
            pixels[static_cast<size_t>(j) * width + i] = colour;
}

namespace {

// The CRC-32 that PNG requires, over the bytes from the given position to the end. The table is
// built once, on the first call.
std::uint32_t Crc(const std::string& bytes, size_t from) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); ++i)
        c = table[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Appends the highest byte first, as PNG expects: 258 becomes 0, 0, 1, 2.
void Put32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out += static_cast<char>((v >> s) & 0xFF);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
    Put32(png, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length.
    const size_t start = png.size();
    png += type;
    png += data;
    Put32(png, Crc(png, start));
}

// 3x5 digits for level numbers.
constexpr const char* kDigits[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};

const Rgb kLineColours[] = {{230, 40, 40},   {40, 170, 60},   {50, 90, 230},   {240, 220, 40},
                            {245, 140, 20},  {40, 210, 220},  {200, 50, 200},  {150, 80, 40},
                            {150, 150, 255}, {255, 160, 200}, {130, 230, 120}, {255, 255, 255},
                            {120, 20, 120},  {0, 120, 120},   {190, 190, 100}, {255, 100, 100},
                            {100, 60, 200},  {20, 90, 40},    {240, 200, 150}, {90, 90, 90}};
constexpr int kLineColourCount = sizeof(kLineColours) / sizeof(kLineColours[0]);
// These are indices into the palette that DrawContactSheet builds, so its first five colours must
// keep this order, with the line colours starting at kFirstLine.
constexpr std::uint8_t kBackground = 0, kBoard = 1, kGrid = 2, kBlockColour = 3, kText = 4,
                       kFirstLine = 5;

void DrawBoard(Image& img, int x0, int y0, int cell, const Levels::Level& level, bool solved) {
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.cols; ++c) {
            const int code = level.cells[r][c];
            // A hole is left unpainted and shows the sheet's background.
            if (code == Levels::kHole) continue;
            img.Fill(x0 + c * cell, y0 + r * cell, cell, cell, kGrid);
            // Starting one pixel in leaves a grid line along the top and left of the cell.
            img.Fill(x0 + c * cell + 1, y0 + r * cell + 1, cell - 1, cell - 1,
                     code == Levels::kBlock ? kBlockColour : kBoard);
        }
    const int half = cell / 2;
    const int thick = std::max(2, cell / 3);
    for (size_t l = 0; l < level.lines.size(); ++l) {
        const auto colour = static_cast<std::uint8_t>(kFirstLine + l % kLineColourCount);
        const auto& path = level.lines[l];
        if (solved)
            for (size_t k = 1; k < path.size(); ++k) {
                const int ax = x0 + path[k - 1].col * cell + half;
                const int ay = y0 + path[k - 1].row * cell + half;
                const int bx = x0 + path[k].col * cell + half;
                const int by = y0 + path[k].row * cell + half;
                // The bar reaches past both cell centres by about half its thickness, so bars
                // meeting at a corner join without a notch. With a cell of 28, thick is 9 and a
                // horizontal step paints 37 by 9 pixels.
                img.Fill(std::min(ax, bx) - thick / 2, std::min(ay, by) - thick / 2,
                         std::abs(ax - bx) + thick, std::abs(ay - by) + thick, colour);
            }
        // Endpoints are drawn in both pictures, and after the bars so that the discs lie on top.
        // Each path must hold at least one cell; front and back need it.
        for (const Levels::Cell& e : {path.front(), path.back()}) {
            const int cx = x0 + e.col * cell + half;
            const int cy = y0 + e.row * cell + half;
            const int rad = std::max(2, cell * 3 / 8);
            for (int dy = -rad; dy <= rad; ++dy)
                for (int dx = -rad; dx <= rad; ++dx)
                    if (dx * dx + dy * dy <= rad * rad) img.Fill(cx + dx, cy + dy, 1, 1, colour);
        }
    }
}

void DrawText(Image& img, int x, int y, const std::string& text, int scale) {
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') {
            const char* glyph = kDigits[ch - '0'];
            // A glyph is read row by row, three pixels to a row: k = 7 is column 1 of row 2.
            for (int k = 0; k < 15; ++k)
                if (glyph[k] == '1')
                    img.Fill(x + (k % 3) * scale, y + (k / 3) * scale, scale, scale, kText);
        }
        // Three pixels of glyph and one of space. Characters other than digits are not drawn but
        // still take this width.
        x += 4 * scale;
    }
}

}  // namespace

std::string EncodePng(const Image& image) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    Put32(header, static_cast<std::uint32_t>(image.width));
    Put32(header, static_cast<std::uint32_t>(image.height));
    // The explicit length is needed because the string holds zero bytes, which would otherwise end
    // it.
    header += std::string("\x08\x03\x00\x00\x00", 5);  // 8-bit palette, no interlace
    Chunk(png, "IHDR", header);
    std::string plte;
    for (const Rgb& c : image.palette) {
        plte += static_cast<char>(c.r);
        plte += static_cast<char>(c.g);
        plte += static_cast<char>(c.b);
    }
    Chunk(png, "PLTE", plte);
    // Raw rows, each after filter byte 0, in stored deflate blocks inside a zlib stream.
    std::string raw;
    raw.reserve(static_cast<size_t>(image.height) * (image.width + 1));
    for (int y = 0; y < image.height; ++y) {
        raw += '\0';
        raw.append(
            reinterpret_cast<const char*>(&image.pixels[static_cast<size_t>(y) * image.width]),
            static_cast<size_t>(image.width));
    }
    std::string z("\x78\x01", 2);
    size_t pos = 0;
    // A stored block can hold at most 65535 bytes, since its length has 16 bits. 100000 bytes make
    // one block of 65535 and a last one of 34465. The loop runs at least once, so even empty data
    // gets a final block.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z += static_cast<char>(last ? 1 : 0);
        // The length goes low byte first, followed by its complement, unlike the numbers written
        // by Put32.
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    // Adler-32, which closes the zlib stream, is taken over the raw rows and not over the block
    // headers.
    std::uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    return png;
}

Image DrawContactSheet(const std::vector<SheetEntry>& entries) {
    int rows = 1;
    int cols = 1;
    for (const auto& e : entries) {
        rows = std::max(rows, e.level.rows);
        cols = std::max(cols, e.level.cols);
    }
    // Larger boards get smaller cells: a side of 10 gives 20 pixels, a side of 5 would give 40 and
    // is held to 28, and a side above 20 stays at 10.
    const int cell = std::clamp(200 / std::max(rows, cols), 10, 28);
    const int gap = cell;
    const int labelHeight = 14;
    // Two boards with a gap between them, then two gaps before the next tile. For boards 7 wide
    // and 10 high, cell is 20, tileW is 280 + 20 + 40 = 340, and seven tiles fit in a row.
    const int tileW = 2 * cols * cell + gap + 2 * gap;
    const int tileH = rows * cell + labelHeight + gap;
    const int perRow = std::max(1, std::min<int>(static_cast<int>(entries.size()), 2400 / tileW));
    const int sheetRows =
        std::max<int>(1, (static_cast<int>(entries.size()) + perRow - 1) / perRow);
    Image img;
    img.width = perRow * tileW + gap;
    img.height = sheetRows * tileH + gap;
    img.pixels.assign(static_cast<size_t>(img.width) * img.height, kBackground);
    img.palette = {{236, 236, 240}, {24, 24, 32}, {70, 70, 84}, {120, 120, 130}, {20, 20, 20}};
    for (const Rgb& c : kLineColours)
        img.palette.push_back(c);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int x = gap + static_cast<int>(i % perRow) * tileW;
        const int y = gap + static_cast<int>(i / perRow) * tileH;
        DrawText(img, x, y, entries[i].label, 2);
        const auto& level = entries[i].level;
        DrawBoard(img, x, y + labelHeight, cell, level, false);
        // Uses the level's own width, so the solution of a narrow board stays close to its puzzle.
        DrawBoard(img, x + level.cols * cell + gap, y + labelHeight, cell, level, true);
    }
    return img;
}

}  // namespace Hollowpine::Linkwell::LevelGen
