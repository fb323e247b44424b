#pragma once
// Where a frame differs from the one before it: a few rectangles of the frame to draw again,
// found by comparing the two frames' drawing calls.
//
// A pixel keeps its colour when the calls that touch it are the same, with the same looks, in the
// same order. So the rectangles cover every call that is new, gone or changed (where it was and
// where it is) and every call that moved past another in the drawing order; everywhere else the
// last frame's pixels stand.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "sdl/DrawCommand.h"

namespace Engine {

class DirtyRegion {
public:
    /// Rectangles close enough to be drawn as one are merged; past this many, the two whose
    /// merging adds the least area are.
    static constexpr std::size_t kMaxRects = 12;

    /// Empties the region for a frame of this size.
    void Reset(int width, int height);
    /// Adds a rectangle (the part inside the frame).
    void Add(const PixelRect& rect);
    /// The whole frame.
    void AddAll() { Add({0, 0, width_, height_}); }

    const std::vector<PixelRect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    /// Pixels covered (rectangles never overlap by much, so this is close to their union).
    long long area() const;
    long long frameArea() const { return static_cast<long long>(width_) * height_; }

private:
    void MergeCheapestPair();

    int width_ = 0, height_ = 0;
    std::vector<PixelRect> rects_;
};

/// Where the last frame's calls stand, by their owner and part, so that this frame's calls find
/// theirs. Most calls follow their predecessor's match, which is tried first; the index itself is
/// made on first need, once a frame, and serves every list in the same order as the one it was
/// reset to (the last frame's calls, moved or not).
class CallIndex {
public:
    void Reset(const std::vector<DrawCommand>& before);
    /// The position of the call drawn by the same owner and part as `now`, trying `next` first;
    /// the list's size when there is none.
    std::size_t Find(const DrawCommand& now, std::size_t next) {
        const std::vector<DrawCommand>& before = *before_;
        if (next < before.size() && before[next].owner == now.owner &&
            before[next].part == now.part)
            return next;
        return Look(now);
    }

private:
    std::size_t Look(const DrawCommand& now);

    struct Key {
        const void* owner;
        int part;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.owner) * 31u + static_cast<std::size_t>(k.part);
        }
    };

    const std::vector<DrawCommand>* before_ = nullptr;
    bool built_ = false;
    std::unordered_map<Key, std::size_t, KeyHash> index_;
};

/// Compares the drawing calls of two frames and adds to a region where they differ. Calls are
/// matched by their owner and part (through `index`, reset to a list in the order of `before`);
/// the finder keeps its scratch space from frame to frame.
class ChangeFinder {
public:
    void Find(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
              CallIndex& index, DirtyRegion& region);

private:
    std::vector<std::uint8_t> seen_;
};

}  // namespace Engine
