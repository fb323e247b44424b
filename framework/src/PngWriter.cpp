/*
 * Encodes an RGB picture as a PNG in memory. EncodePng filters the rows into one buffer, Deflate
 * compresses it into a zlib stream, and Chunk wraps the header, data and end parts with their
 * lengths and checksums. Compression only looks for runs of one repeated byte, which the row
 * filter produces wherever a row matches the one above, so flat pictures shrink well and noisy
 * ones hardly do.
 */
#include "framework/PngWriter.h"

#include <array>
#include <string>

namespace Hollowpine {

namespace {

// Returns the running value without the final inversion, which Chunk applies.
std::uint32_t Crc(const std::uint8_t* data, size_t size, std::uint32_t crc = 0xffffffffu) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Most significant byte first, as PNG expects: 258 is written as 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& body) {
    PutBig32(out, static_cast<std::uint32_t>(body.size()));
    // Taken after the length field, because the checksum covers the type and body but not the
    // length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc(out.data() + start, out.size() - start) ^ 0xffffffffu);
}

/// Writes bits from the least significant first, as deflate wants.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void Bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1);
    }
    /// A Huffman code, most significant bit first.
    void Code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i)
            Bit((code >> i) & 1);
    }
    // Pads an unfinished byte with zero bits. Apart from the automatic call at eight bits, it
    // belongs only at the end of the stream, as it would otherwise put padding between codes.
    void Flush() {
        if (used_ > 0) out_.push_back(current_);
        current_ = 0;
        used_ = 0;
    }

private:
    void Bit(std::uint32_t bit) {
        current_ |= static_cast<std::uint8_t>(bit << used_);
        if (++used_ == 8) Flush();
    }

    std::vector<std::uint8_t>& out_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

/// A literal or length symbol in deflate's fixed Huffman code.
void FixedSymbol(BitWriter& bits, int symbol) {
    // The code length depends on the symbol's range: literal 150 is sent as 0x190 + 6 = 0x196 in 9
    // bits, and the end mark 256 as seven zero bits.
    if (symbol < 144)
        bits.Code(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        bits.Code(symbol - 256, 7);
    else
        bits.Code(0xc0 + symbol - 280, 8);
}

/// A back-reference of `length` (3 to 258) bytes at distance 1: a run of the last byte.
void RunOfLast(BitWriter& bits, int length) {
    static constexpr int kBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    // Finds the largest base not above the length, which must be at least 3 or the search runs off
    // the table. Length 20 stops at code 12 (base 19), giving symbol 269 and the remainder 1 in
    // two extra bits.
    int code = 28;
    while (kBase[code] > length)
        --code;
    FixedSymbol(bits, 257 + code);
    bits.Bits(static_cast<std::uint32_t>(length - kBase[code]), kExtra[code]);
    bits.Code(0, 5);  // distance code 0: distance 1
}

/// A zlib stream of one fixed-Huffman block, with runs of a repeated byte as back-references.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out{0x78, 0x01};
    BitWriter bits(out);
    bits.Bits(1, 1);  // the last block
    bits.Bits(1, 2);  // fixed Huffman codes
    size_t i = 0;
    while (i < data.size()) {
        // The byte itself is written first, so a following run has a last byte to repeat. Ten
        // equal bytes become one literal and a run of 9.
        FixedSymbol(bits, data[i]);
        size_t run = 0;
        while (i + 1 + run < data.size() && data[i + 1 + run] == data[i] && run < 258)
            ++run;
        // The format has no back-reference shorter than 3, so shorter repeats go out as literals.
        if (run >= 3) {
            RunOfLast(bits, static_cast<int>(run));
            i += run + 1;
        } else {
            ++i;
        }
    }
    FixedSymbol(bits, 256);
    // The checksum that follows has to start on a whole byte.
    bits.Flush();
    // Adler-32 of the uncompressed bytes, which ends a zlib stream.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, (b << 16) | a);
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbPicture& picture) {
    const size_t stride = static_cast<size_t>(picture.width) * 3;
    // A picture without area, or whose pixel count does not match its size, gives an empty result.
    if (picture.width < 1 || picture.height < 1 ||
        picture.pixels.size() != stride * static_cast<size_t>(picture.height))
        return {};
    // Filter "up" on every row but the first: rows like the one above become zeros.
    std::vector<std::uint8_t> raw;
    // Each row takes one extra byte in front for its filter type.
    raw.reserve((stride + 1) * static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = picture.pixels.data() + stride * static_cast<size_t>(y);
        raw.push_back(y == 0 ? 0 : 2);
        // The difference wraps modulo 256, and a decoder undoes it by adding: 10 below 250 is
        // stored as 16, and 250 + 16 wraps back to 10.
        for (size_t x = 0; x < stride; ++x)
            raw.push_back(y == 0 ? row[x] : static_cast<std::uint8_t>(row[x] - (row - stride)[x]));
    }
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(picture.width));
    PutBig32(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filters, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", Deflate(raw));
    Chunk(png, "IEND", {});
    return png;
}

}  // namespace Hollowpine
