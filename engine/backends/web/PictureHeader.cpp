/*
 * Recognises an encoded picture by its leading signature and takes its width and height from fixed
 * places, or for JPEG by walking the segments. ReadPictureHeader checks the byte count, picks the
 * format, reads the size through Reader and then holds every format to the same side limit.
 * Reader's number methods do not check bounds, so each read must follow a Has or Starts that
 * covers its bytes.
 */
#include "web/PictureHeader.h"

#include <cstdlib>
#include <cstring>

namespace Engine {
namespace {

class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : b_(bytes) {}
    bool Has(std::size_t at, std::size_t n) const { return at + n <= b_.size(); }
    bool Starts(std::size_t at, const char* text) const {
        const std::size_t n = std::strlen(text);
        return Has(at, n) && std::memcmp(b_.data() + at, text, n) == 0;
    }
    std::uint32_t At(std::size_t at) const { return b_[at]; }
    // Bytes 0x40 0x01 read as 320 here, lowest byte first, and as 0x4001 through Be16.
    std::uint32_t Le16(std::size_t at) const { return At(at) | At(at + 1) << 8; }
    std::uint32_t Le24(std::size_t at) const { return Le16(at) | At(at + 2) << 16; }
    std::uint32_t Le32(std::size_t at) const { return Le24(at) | At(at + 3) << 24; }
    std::uint32_t Be16(std::size_t at) const { return At(at) << 8 | At(at + 1); }
    std::uint32_t Be32(std::size_t at) const { return Be16(at) << 16 | Be16(at + 2); }
    std::size_t size() const { return b_.size(); }

private:
    // Held by reference, so the byte vector must outlive the reader.
    const std::vector<std::uint8_t>& b_;
};

/// JPEG: the size is in the first start-of-frame segment, after any number of others.
bool JpegSize(const Reader& r, PictureHeader& out) {
    // Skips the two-byte start-of-image marker that the caller has already matched.
    std::size_t at = 2;
    while (r.Has(at, 4)) {
        if (r.At(at) != 0xFF) return false;
        const std::uint32_t marker = r.At(at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        const std::uint32_t length = r.Be16(at + 2);
        // C4, C8 and CC lie in the frame range but hold Huffman tables, an extension and
        // arithmetic coding settings, not a size.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Asks for zero bytes at offset 9, which means the four size bytes at offsets 5 to 8
            // are present.
            if (!r.Has(at + 9, 0)) return false;
            out.height = static_cast<int>(r.Be16(at + 5));
            out.width = static_cast<int>(r.Be16(at + 7));
            return true;
        }
        // The length counts its own two bytes, so a smaller value is malformed. A segment at 2
        // with length 16 puts the next marker at 20.
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

/// WebP: the size is in its first chunk, laid out by kind (lossy, lossless, extended).
bool WebpSize(const Reader& r, PictureHeader& out) {
    if (r.Starts(12, "VP8 ") && r.Has(26, 4) && r.At(23) == 0x9D && r.At(24) == 0x01 &&
        r.At(25) == 0x2A) {
        // The low 14 bits are the size; the top two hold a scaling hint and are masked off.
        out.width = static_cast<int>(r.Le16(26) & 0x3FFF);
        out.height = static_cast<int>(r.Le16(28) & 0x3FFF);
        return true;
    }
    if (r.Starts(12, "VP8L") && r.Has(21, 4) && r.At(20) == 0x2F) {
        // Width and height are packed as 14 bits each, both stored less one, so a stored 99 means
        // 100 pixels.
        const std::uint32_t bits = r.Le32(21);
        out.width = static_cast<int>((bits & 0x3FFF) + 1);
        out.height = static_cast<int>(((bits >> 14) & 0x3FFF) + 1);
        return true;
    }
    if (r.Starts(12, "VP8X") && r.Has(24, 6)) {
        out.width = static_cast<int>(r.Le24(24) + 1);
        out.height = static_cast<int>(r.Le24(27) + 1);
        return true;
    }
    return false;
}

}  // namespace

bool ReadPictureHeader(const std::vector<std::uint8_t>& bytes, PictureHeader& out,
                       std::string& error) {
    // Cleared first so that no earlier result survives. After a refusal the type, and even the
    // size, may still be filled in, so callers must go by the return value.
    out = {};
    if (bytes.empty()) {
        error = "the picture is empty";
        return false;
    }
    if (bytes.size() > kMaxPictureBytes) {
        error = "the picture is larger than " + std::to_string(kMaxPictureBytes) + " bytes";
        return false;
    }
    const Reader r(bytes);
    bool sized = false;
    if (r.Starts(0, "\x89PNG\r\n\x1A\n")) {
        out.type = "image/png";
        sized = r.Starts(12, "IHDR") && r.Has(16, 8);
        if (sized) {
            // A value of 2^31 or more turns negative in the cast and is refused by the range check
            // at the end.
            out.width = static_cast<int>(r.Be32(16));
            out.height = static_cast<int>(r.Be32(20));
        }
    } else if (r.Has(0, 3) && r.At(0) == 0xFF && r.At(1) == 0xD8 && r.At(2) == 0xFF) {
        out.type = "image/jpeg";
        sized = JpegSize(r, out);
    } else if (r.Starts(0, "GIF87a") || r.Starts(0, "GIF89a")) {
        out.type = "image/gif";
        sized = r.Has(6, 4);
        if (sized) {
            out.width = static_cast<int>(r.Le16(6));
            out.height = static_cast<int>(r.Le16(8));
        }
    } else if (r.Starts(0, "RIFF") && r.Starts(8, "WEBP")) {
        out.type = "image/webp";
        sized = WebpSize(r, out);
    } else if (r.Starts(0, "BM") && r.Has(18, 8)) {
        out.type = "image/bmp";
        sized = true;
        out.width = static_cast<int>(r.Le32(18));
        // A negative height is a picture stored top row first (too tall when it has no opposite).
        const long long height = std::llabs(static_cast<std::int32_t>(r.Le32(22)));
        // One past the limit is enough to fail the check below, and the wide value is never
        // narrowed into an int that might look valid.
        out.height = height > kMaxPictureSide ? kMaxPictureSide + 1 : static_cast<int>(height);
    } else {
        error = "not a picture (PNG, JPEG, GIF, WebP or BMP)";
        return false;
    }
    if (!sized) {
        error = "the picture (" + out.type + ") is cut short before its size";
        return false;
    }
    if (out.width <= 0 || out.height <= 0 || out.width > kMaxPictureSide ||
        out.height > kMaxPictureSide) {
        error = "the picture is " + std::to_string(out.width) + "x" + std::to_string(out.height) +
                " pixels, more than " + std::to_string(kMaxPictureSide) + " a side";
        return false;
    }
    return true;
}

}  // namespace Engine
