#include "sdl/DirtyRegion.h"

#include <algorithm>

namespace Engine {

namespace {
/// Two rectangles are drawn as one when that redraws at most this many pixels more: each
/// rectangle of its own costs a pass over the frame's calls.
constexpr long long kMergeSlack = 64 * 64;
}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(right(), o.right()), y1 = std::min(bottom(), o.bottom());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(right(), o.right()), y1 = std::max(bottom(), o.bottom());
    return {x0, y0, x1 - x0, y1 - y0};
}

void DirtyRegion::Reset(int width, int height) {
    width_ = width;
    height_ = height;
    rects_.clear();
}

void DirtyRegion::Add(const PixelRect& rect) {
    PixelRect r = rect.Intersect({0, 0, width_, height_});
    if (r.empty()) return;
    // Fold in every rectangle it can be drawn together with; a merged one may reach others.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            const PixelRect& e = rects_[i];
            if (e.Contains(r)) return;
            PixelRect u = e.Union(r);
            if (u.area() <= e.area() + r.area() + kMergeSlack) {
                r = u;
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    rects_.push_back(r);
    if (rects_.size() > kMaxRects) MergeCheapestPair();
}

void DirtyRegion::MergeCheapestPair() {
    std::size_t bestA = 0, bestB = 1;
    long long bestCost = -1;
    for (std::size_t a = 0; a < rects_.size(); ++a)
        for (std::size_t b = a + 1; b < rects_.size(); ++b) {
            long long cost =
                rects_[a].Union(rects_[b]).area() - rects_[a].area() - rects_[b].area();
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                bestA = a;
                bestB = b;
            }
        }
    PixelRect u = rects_[bestA].Union(rects_[bestB]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestA));
    Add(u);
}

long long DirtyRegion::area() const {
    long long sum = 0;
    for (const PixelRect& r : rects_)
        sum += r.area();
    return std::min(sum, frameArea());
}

void CallIndex::Reset(const std::vector<DrawCommand>& before) {
    before_ = &before;
    built_ = false;
}

std::size_t CallIndex::Look(const DrawCommand& now) {
    const std::vector<DrawCommand>& before = *before_;
    if (!built_) {
        index_.clear();
        index_.reserve(before.size());
        for (std::size_t k = 0; k < before.size(); ++k)
            index_.emplace(Key{before[k].owner, before[k].part}, k);
        built_ = true;
    }
    auto it = index_.find(Key{now.owner, now.part});
    return it == index_.end() ? before.size() : it->second;
}

void ChangeFinder::Find(const std::vector<DrawCommand>& before,
                        const std::vector<DrawCommand>& after, CallIndex& index,
                        DirtyRegion& region) {
    seen_.assign(before.size(), 0);
    // Where the last matched call stood in the frame before: most calls follow their
    // predecessor there too, so the next one is tried first.
    std::size_t next = 0;
    std::size_t furthest = 0;
    bool matchedAny = false;
    for (const DrawCommand& now : after) {
        const std::size_t j = index.Find(now, next);
        if (j == before.size() || seen_[j]) {
            region.Add(now.bounds);
            continue;
        }
        seen_[j] = 1;
        next = j + 1;
        const DrawCommand& then = before[j];
        if (!(then.look == now.look)) {
            region.Add(then.bounds);
            region.Add(now.bounds);
        } else if (matchedAny && j < furthest) {
            // Drawn before something it used to be drawn after: where they overlap, it is now
            // underneath. Redrawing its own pixels puts every pair that swapped right.
            region.Add(now.bounds);
        }
        furthest = std::max(furthest, j);
        matchedAny = true;
    }
    for (std::size_t k = 0; k < before.size(); ++k)
        if (!seen_[k]) region.Add(before[k].bounds);
}

}  // namespace Engine
