#pragma once
// Pictures already stretched to the size they are drawn at, for SDL's software renderer.
//
// The software renderer stretches a picture anew every time it is drawn at another size than its
// own (into a scratch surface, which it then blends), and when a clip rectangle cuts the picture
// it stretches only the part inside, rounded to whole pixels of the source, so the part lands a
// fraction of a pixel away from where the whole picture would put it. Drawing the stretched
// picture pixel for pixel instead costs only the blend, and a clipped part is then exactly the
// pixels of the whole: a frame redrawn in pieces equals the frame drawn whole.
//
// The stretch is SDL's own (linear), so the pixels are those the renderer would blend. Pictures
// that have not been drawn for a while are let go, the least recently drawn first when the cache
// holds more than its budget.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "sdl/DrawCommand.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine {

class StretchCache {
public:
    explicit StretchCache(SDL_Renderer* renderer);
    ~StretchCache();
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    /// The part `src` of `source` stretched to `width` x `height`, as a texture to draw pixel for
    /// pixel with the same blending; null when it cannot be made. `serial` names the source's
    /// current pixels.
    SDL_Texture* Get(std::uint64_t serial, SDL_Surface* source, const PixelRect& src, int width,
                     int height);
    /// The largest picture kept, in pixels. The frame's area suits: a larger picture reaches past
    /// the frame's edges, and SDL stretches such a picture whole before it blends it, which
    /// clips as exactly (only slower).
    void SetLargestPicture(long long pixels) { largest_ = pixels; }

    /// Ages the pictures at the end of a frame and lets old ones go.
    void EndFrame();
    void Clear();

    int size() const { return static_cast<int>(entries_.size()); }
    long long bytes() const { return bytes_; }

private:
    struct Key {
        std::uint64_t serial;
        PixelRect src;
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        long long lastUsed = 0;
        long long bytes = 0;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    long long frame_ = 0;
    long long bytes_ = 0;
    long long largest_ = 1920 * 1080;
};

}  // namespace Engine
