#pragma once
// One drawing call of a frame, worked out in full before anything is drawn: what it puts on the
// screen (compared with the last frame's to find what changed) and which pixels it may touch.

#include <cstdint>

struct SDL_Surface;
struct SDL_Texture;

namespace Engine {

/// Whole pixels of the frame, x right and y down (SDL's way).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool Overlaps(const PixelRect& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() &&
               o.y < bottom();
    }
    bool Contains(const PixelRect& o) const {
        return x <= o.x && y <= o.y && o.right() <= right() && o.bottom() <= bottom();
    }
    PixelRect Intersect(const PixelRect& o) const;
    /// The smallest rectangle holding both (an empty one counts as nothing).
    PixelRect Union(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

struct DrawCommand {
    enum class Op : std::uint8_t {
        /// A rectangle of one colour (`dst`).
        Fill,
        /// A part of a texture (`src`) on whole pixels (`dst`), stretched when the sizes differ.
        Copy,
        /// A part of a texture on a turned or mirrored rectangle (`turned`).
        CopyTurned,
    };
    struct Turned {
        float x = 0, y = 0, w = 0, h = 0;
        double degrees = 0;
        bool flipVertical = false;
        bool operator==(const Turned&) const = default;
    };
    /// Everything that decides the pixels it draws.
    struct Look {
        Op op = Op::Fill;
        /// The colour of a fill, or the tint and alpha of a copy.
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        /// A fill blends (it is not opaque); a copy always blends.
        bool blend = false;
        bool clipped = false;
        /// The texture by its serial number, which no other texture ever gets.
        std::uint64_t texture = 0;
        PixelRect src, dst, clip;
        Turned turned;
        bool operator==(const Look&) const = default;
    };

    Look look;
    SDL_Texture* texture = nullptr;
    /// The texture's pixels where the renderer stretches pictures itself (else null).
    SDL_Surface* source = nullptr;
    /// The pixels it may change (inside its clip).
    PixelRect bounds;
    /// Who draws it, so that the next frame's command of the same graphic and part is compared
    /// with this one.
    const void* owner = nullptr;
    int part = 0;
};

}  // namespace Engine
