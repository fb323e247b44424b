#include "sdl/MovedPixels.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr std::size_t kMaxCandidates = 16;

/// The same call, moved: what `then` looks like once its pixels are moved by (dx, dy).
DrawCommand::Look MovedLook(const DrawCommand::Look& then, int dx, int dy) {
    DrawCommand::Look look = then;
    look.dst.x += dx;
    look.dst.y += dy;
    return look;
}

}  // namespace

bool MoveFinder::Find(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
                      CallIndex& index, long long frameArea, PixelMove& move) {
    candidates_.clear();
    std::size_t next = 0;
    for (const DrawCommand& now : after) {
        const std::size_t j = index.Find(now, next);
        if (j == before.size()) continue;
        next = j + 1;
        const DrawCommand& then = before[j];
        // A turned picture lands by its rounded centre: moving it is left to drawing it again.
        if (now.look.op == DrawCommand::Op::CopyTurned || then.look.op != now.look.op) continue;
        const int dx = now.look.dst.x - then.look.dst.x, dy = now.look.dst.y - then.look.dst.y;
        if ((dx == 0 && dy == 0) || !(MovedLook(then.look, dx, dy) == now.look)) continue;
        auto same = [&](const Candidate& c) {
            return c.dx == dx && c.dy == dy && c.clipped == now.look.clipped &&
                   (!c.clipped || c.clip == now.look.clip);
        };
        auto it = std::find_if(candidates_.begin(), candidates_.end(), same);
        if (it == candidates_.end()) {
            if (candidates_.size() == kMaxCandidates) continue;
            candidates_.push_back({now.look.clipped, now.look.clip, dx, dy, 0, {}});
            it = candidates_.end() - 1;
        }
        it->weight += now.bounds.area();
        if (!it->clipped) it->reach = it->reach.Union(then.bounds).Union(now.bounds);
    }
    auto best = std::max_element(
        candidates_.begin(), candidates_.end(),
        [](const Candidate& a, const Candidate& b) { return a.weight < b.weight; });
    if (best == candidates_.end() || best->weight * kMinFrameShare < frameArea) return false;
    move.area = best->clipped ? best->clip : best->reach;
    move.dx = best->dx;
    move.dy = best->dy;
    return !move.kept().empty();
}

void MoveFinder::Apply(const std::vector<DrawCommand>& before, const PixelMove& move,
                       std::vector<DrawCommand>& moved, DirtyRegion& region) {
    const PixelRect& area = move.area;
    const PixelRect kept = move.kept();
    moved.clear();
    moved.reserve(before.size());
    for (const DrawCommand& then : before) {
        const PixelRect inside = then.bounds.Intersect(area);
        if (inside.empty()) {
            moved.push_back(then);
            continue;
        }
        // One colour over the whole area looks the same moved.
        if (then.look.op == DrawCommand::Op::Fill && then.bounds.Contains(area)) {
            moved.push_back(then);
            continue;
        }
        if (area.Contains(then.bounds) && then.look.op != DrawCommand::Op::CopyTurned) {
            // Wholly inside: its pixels moved with the rest.
            DrawCommand& m = moved.emplace_back(then);
            m.look = MovedLook(then.look, move.dx, move.dy);
            // A clip of its own (a nested mask) moved with it; the area's own clip stays.
            if (then.look.clipped && !then.look.clip.Contains(area))
                m.look.clip = move.Moved(then.look.clip);
            m.bounds = move.Moved(then.bounds).Intersect(area);
            continue;
        }
        moved.push_back(then);
        // Anything else reaching into the area: where its pixels went and where it still draws.
        region.Add(move.Moved(inside).Intersect(kept));
        region.Add(inside.Intersect(kept));
    }
    // The strips the move uncovered.
    if (move.dy > 0) region.Add({area.x, area.y, area.w, move.dy});
    if (move.dy < 0) region.Add({area.x, area.bottom() + move.dy, area.w, -move.dy});
    if (move.dx > 0) region.Add({area.x, area.y, move.dx, area.h});
    if (move.dx < 0) region.Add({area.right() + move.dx, area.y, -move.dx, area.h});
}

}  // namespace Engine
