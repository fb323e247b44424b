// The size the web build reads from a picture's first bytes, while the browser decodes the rest:
// each format the browsers decode, and bytes that are no picture, cut short or too large.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/PictureHeader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes ints so that the samples can mix characters, hex and shifted sizes without a cast at each
// value; the cast here keeps only the low eight bits.
Bytes Of(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// For the readable parts of a sample only. A literal passed here becomes a string that ends at its
// first zero byte, so zeros have to come from Of.
Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// A PNG's signature and header chunk (its checksum left out: only the size is read).
Bytes Png(int w, int h) {
    // Width and height take four bytes each, highest first: a height of 4097 becomes 0, 0, 16, 1.
    // The 13 before IHDR is the length of the chunk's data.
    return Join(Text("\x89PNG\r\n\x1A\n"), Of({0,
                                               0,
                                               0,
                                               13,
                                               'I',
                                               'H',
                                               'D',
                                               'R',
                                               w >> 24,
                                               (w >> 16) & 0xFF,
                                               (w >> 8) & 0xFF,
                                               w & 0xFF,
                                               h >> 24,
                                               (h >> 16) & 0xFF,
                                               (h >> 8) & 0xFF,
                                               h & 0xFF,
                                               8,
                                               6,
                                               0,
                                               0,
                                               0}));
}

/// A baseline JPEG's first segments: an application segment, then the frame of `w` x `h`.
Bytes Jpeg(int w, int h) {
    // The application segment's length of 6 counts its own two bytes and the four letters. The
    // extra 0xFF after it is a fill byte that a reader must skip to find the frame marker 0xC0. In
    // the frame the height comes before the width, so 640 x 480 is stored as 1, 0xE0, 2, 0x80.
    return Of({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06,   'J',      'F',    'I',      'F', 0xFF,
               0xFF, 0xC0, 0x00, 0x11, 0x08, h >> 8, h & 0xFF, w >> 8, w & 0xFF, 0x03});
}

TEST(PictureHeader, EachFormatGivesItsTypeAndSize) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::string type;
        int width, height;
    };
    // Shared start of the three WebP samples. The size field stays at 32, low byte first,
    // whichever chunk is joined on.
    const Bytes riff = Join(Text("RIFF"), Join(Of({0x20, 0, 0, 0}), Text("WEBP")));
    // The GIF, WebP and BMP numbers are low byte first: 0x40, 0x01 is 320. In the lossless WebP
    // the low two bits of 49 go to the top of the second byte (0x40) and the rest, 12, to the
    // third. The extended one stores each side less one in three bytes. The BMP's height is -8,
    // the sign meaning top row first, and has to come back as 8.
    const Case cases[] = {
        {"PNG", Png(24, 12), "image/png", 24, 12},
        {"JPEG after another segment and a fill byte", Jpeg(640, 480), "image/jpeg", 640, 480},
        {"GIF", Join(Text("GIF89a"), Of({0x40, 0x01, 0xF0, 0x00})), "image/gif", 320, 240},
        {"lossy WebP",
         Join(riff, Join(Text("VP8 "), Of({0, 0, 0, 0, 0, 0, 0, 0x9D, 0x01, 0x2A, 100, 0, 50, 0}))),
         "image/webp", 100, 50},
        // 14 bits each of width - 1 (99) and height - 1 (49).
        {"lossless WebP",
         Join(riff, Join(Text("VP8L"), Of({0, 0, 0, 0, 0x2F, 99, 49 << 6 & 0xFF, 49 >> 2, 0}))),
         "image/webp", 100, 50},
        {"extended WebP",
         Join(riff, Join(Text("VP8X"), Of({0, 0, 0, 0, 0, 0, 0, 0, 99, 0, 0, 49, 0, 0}))),
         "image/webp", 100, 50},
        {"BMP stored top row first",
         Join(Text("BM"), Of({0, 0, 0, 0, 0,  0, 0, 0, 0,    0,    0,    0,
                              0, 0, 0, 0, 16, 0, 0, 0, 0xF8, 0xFF, 0xFF, 0xFF})),
         "image/bmp", 16, 8},
    };
    for (const Case& c : cases) {
        // A fresh header for each case, so that a size left from the one before cannot pass for
        // this one's.
        Engine::PictureHeader header;
        std::string error;
        EXPECT_TRUE(Engine::ReadPictureHeader(c.bytes, header, error)) << c.what << ": " << error;
        EXPECT_EQ(header.type, c.type) << c.what;
        EXPECT_EQ(header.width, c.width) << c.what;
        EXPECT_EQ(header.height, c.height) << c.what;
    }
}

TEST(PictureHeader, BytesThatAreNoPictureOrTooLargeAreRefusedWithTheReason) {
    const Bytes png = Png(24, 12);
    const Bytes jpeg = Jpeg(8, 8);
    struct Case {
        const char* what;
        Bytes bytes;
        std::string reason;
    };
    // The PNG cut at 18 bytes ends halfway through its width, which starts at byte 16. The JPEG
    // cut at 12 keeps both 0xFF bytes but loses the 0xC0 after them. The oversized file starts
    // with a good PNG header, so only its length can be the reason to refuse it.
    const Case cases[] = {
        {"nothing", {}, "empty"},
        {"a web page", Text("<html></html>"), "not a picture"},
        {"a PNG cut before its size", Bytes(png.begin(), png.begin() + 18), "cut short"},
        {"a JPEG with no frame", Bytes(jpeg.begin(), jpeg.begin() + 12), "cut short"},
        {"a JPEG too wide", Jpeg(5000, 10), "more than 4096 a side"},
        {"a PNG too tall", Png(1, Engine::kMaxPictureSide + 1), "more than 4096 a side"},
        {"a GIF of no pixels", Join(Text("GIF87a"), Of({0, 0, 1, 0})), "0x1 pixels"},
        {"a file too large", Join(png, Bytes(Engine::kMaxPictureBytes, 0)), "larger than"},
    };
    for (const Case& c : cases) {
        Engine::PictureHeader header;
        std::string error;
        EXPECT_FALSE(Engine::ReadPictureHeader(c.bytes, header, error)) << c.what;
        // Looks for the reason inside the message, so the wording around it may change without
        // breaking the test.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
