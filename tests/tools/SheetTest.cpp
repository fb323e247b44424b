/*
 * Checks the PNG writer by taking its output apart again, and the contact sheet by sampling drawn
 * pixels. Decode walks the chunks, joins the image data, unwraps the stored blocks and recomputes
 * the checksum, with Read32 for the big-endian numbers; the first test compares the result with
 * the image it encoded. The second test does no encoding and looks at palette indexes directly.
 */
#include <gtest/gtest.h>

#include "TestLevels.h"
#include "levelgen/Files.h"
#include "levelgen/Sheet.h"

namespace Hollowpine::Linkwell::LevelGen {
namespace {

// Reads four bytes, highest first; the string must reach at + 3. Each char passes through uint8_t
// because a negative char, such as 0x89 where char is signed, would spread ones over the higher
// bytes.
std::uint32_t Read32(const std::string& s, size_t at) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 2])) << 8 |
           static_cast<std::uint8_t>(s[at + 3]);
}

// Reads back a PNG of stored deflate blocks: the chunks in order and the filtered rows.
struct Decoded {
    std::vector<std::string> chunks;
    std::uint32_t width = 0, height = 0;
    std::string raw;
    bool adlerOk = false;
};

Decoded Decode(const std::string& png) {
    Decoded d;
    size_t at = 8;
    std::string idat;
    while (at + 12 <= png.size()) {
        const std::uint32_t len = Read32(png, at);
        const std::string type = png.substr(at + 4, 4);
        const std::string data = png.substr(at + 8, len);
        d.chunks.push_back(type);
        if (type == "IHDR") {
            d.width = Read32(data, 0);
            d.height = Read32(data, 4);
        }
        if (type == "IDAT") idat += data;
        at += 12 + len;
    }
    // The zlib header takes two bytes. Each stored block then has a flag byte, a two-byte length,
    // low byte first, and that length's complement, so its data starts at p + 5.
    size_t p = 2;
    for (;;) {
        const bool last = idat[p] & 1;
        const size_t n =
            static_cast<std::uint8_t>(idat[p + 1]) | static_cast<std::uint8_t>(idat[p + 2]) << 8;
        d.raw += idat.substr(p + 5, n);
        p += 5 + n;
        if (last) break;
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char ch : d.raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    d.adlerOk = Read32(idat, p) == ((b << 16) | a);
    return d;
}

TEST(LevelsPng, StoresEveryPixelOfTheImage) {
    Image img;
    img.width = 300;
    img.height = 250;  // more than one 64 KiB block
    img.pixels.assign(static_cast<size_t>(img.width) * img.height, 0);
    img.palette = {{0, 0, 0}, {255, 0, 0}};
    img.Fill(10, 20, 5, 3, 1);
    const std::string png = EncodePng(img);
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const Decoded d = Decode(png);
    EXPECT_EQ(d.chunks, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
    EXPECT_EQ(d.width, 300u);
    EXPECT_EQ(d.height, 250u);
    // Each row is a filter byte and 300 indexes, 75250 bytes in all, above the 65535 one stored
    // block can hold.
    ASSERT_EQ(d.raw.size(), 250u * 301u);
    EXPECT_TRUE(d.adlerOk);
    // The filled box spans x 10 to 14 and y 20 to 22, so x 15 and row 23 lie just outside it.
    EXPECT_EQ(d.raw[20 * 301 + 1 + 10], 1);
    EXPECT_EQ(d.raw[20 * 301 + 1 + 15], 0);
    EXPECT_EQ(d.raw[23 * 301 + 1 + 10], 0);
}

TEST(LevelsPng, ContactSheetShowsPuzzleAndSolutionSideBySide) {
    Levels::Level level = Levels::Testing::FromRows({"A.B", "..C", "ABC"});
    level.lines = {{{0, 0}, {1, 0}, {2, 0}}, {{0, 2}, {0, 1}, {1, 1}, {2, 1}}, {{1, 2}, {2, 2}}};
    const Image img = DrawContactSheet({{"1", level}, {"2", level}});
    ASSERT_GT(img.width, 0);
    // The path cell 1_1 of line B is dark on the puzzle and in B's colour on the solution.
    const int cell = 28;
    const int gap = cell;
    const int top = gap + 14;
    auto at = [&](int x, int y) { return img.pixels[static_cast<size_t>(y) * img.width + x]; };
    // With 28-pixel cells puzzleX is 70, solutionX 182 and y 84: the middle of cell 1_1 in both
    // drawings.
    const int puzzleX = gap + cell + cell / 2;
    const int solutionX = gap + 3 * cell + gap + cell + cell / 2;
    const int y = top + cell + cell / 2;
    EXPECT_EQ(at(puzzleX, y), 1);        // board colour
    EXPECT_EQ(at(solutionX, y), 5 + 1);  // colour of line 1
}

}  // namespace
}  // namespace Hollowpine::Linkwell::LevelGen
