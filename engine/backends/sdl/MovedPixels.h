#pragma once
// Where most of a frame's drawing moved by one whole-pixel offset: a scrolled list, a sliding
// panel. The renderer moves the pixels it already drew (one copy) instead of drawing them again,
// and draws only what the move cannot account for: the strip it uncovers, rows that came or
// changed, and whatever the moved part overlaps without moving with it.
//
// The move is found by comparing the two frames' drawing calls: calls of the same graphic and
// part whose looks differ only by an offset vote for it (weighted by their area), grouped by
// their clip. The winner's area is the clip (a list's mask), or for unclipped calls the
// rectangle they cover in both frames. After the move, the last frame's calls are rewritten as
// the moved pixels show them, so that the ordinary comparison (ChangeFinder) finds the rest.

#include <cstddef>
#include <vector>

#include "sdl/DirtyRegion.h"
#include "sdl/DrawCommand.h"

namespace Engine {

struct PixelMove {
    /// The part of the frame whose pixels move, and by how much (x right, y down).
    PixelRect area;
    int dx = 0, dy = 0;

    /// Where moved pixels land inside the area (the rest of it is uncovered).
    PixelRect kept() const { return area.Intersect(Moved(area)); }
    /// Where moved pixels come from.
    PixelRect source() const { return area.Intersect({area.x - dx, area.y - dy, area.w, area.h}); }
    PixelRect Moved(const PixelRect& r) const { return {r.x + dx, r.y + dy, r.w, r.h}; }
};

class MoveFinder {
public:
    /// Moves covering less than this share of the frame are not worth a copy of their pixels.
    static constexpr int kMinFrameShare = 8;

    /// The move that accounts for most of the drawing between `before` and `after`; false when
    /// no move covers enough of the frame.
    bool Find(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
              CallIndex& index, long long frameArea, PixelMove& move);
    /// The calls of `before` as the frame shows them once its pixels are moved (`moved`), and
    /// the pixels the move leaves showing something no call accounts for (added to `region`).
    static void Apply(const std::vector<DrawCommand>& before, const PixelMove& move,
                      std::vector<DrawCommand>& moved, DirtyRegion& region);

private:
    struct Candidate {
        bool clipped;
        PixelRect clip;
        int dx, dy;
        long long weight;
        /// Unclipped calls: what they cover, before and after.
        PixelRect reach;
    };

    std::vector<Candidate> candidates_;
};

}  // namespace Engine
