#include "sdl/StretchCache.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace Engine {

namespace {
/// Frames a picture survives without being drawn (a few seconds at 60 frames per second).
constexpr long long kKeepFrames = 240;
/// What the cache may hold (a 1080 x 1920 frame is 8 MB).
constexpr long long kBudgetBytes = 64ll << 20;
}  // namespace

std::size_t StretchCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.serial);
    for (int v : {k.src.x, k.src.y, k.src.w, k.src.h, k.width, k.height})
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

StretchCache::StretchCache(SDL_Renderer* renderer) : renderer_(renderer) {}

StretchCache::~StretchCache() {
    Clear();
}

void StretchCache::Clear() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    entries_.clear();
    bytes_ = 0;
}

SDL_Texture* StretchCache::Get(std::uint64_t serial, SDL_Surface* source, const PixelRect& src,
                               int width, int height) {
    if (!source || width <= 0 || height <= 0 || static_cast<long long>(width) * height > largest_)
        return nullptr;
    Key key{serial, src, width, height};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    Entry entry;
    entry.lastUsed = frame_;
    SDL_Surface* stretched =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect from{src.x, src.y, src.w, src.h};
    if (stretched && SDL_SoftStretchLinear(source, &from, stretched, nullptr) == 0) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, stretched);
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            entry.bytes = static_cast<long long>(width) * height * 4;
        }
    }
    if (!entry.texture)
        Log::Warning(std::string("[Renderer] Could not stretch a picture: ") + SDL_GetError());
    if (stretched) SDL_FreeSurface(stretched);
    bytes_ += entry.bytes;
    // A picture that could not be made is remembered too, so it is not tried in every frame.
    return entries_.emplace(key, entry).first->second.texture;
}

void StretchCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            bytes_ -= it->second.bytes;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    if (bytes_ <= kBudgetBytes) return;
    // Over budget (an animated size makes a picture a frame): the oldest go first, but never
    // one drawn in this frame.
    std::vector<std::pair<long long, Key>> byAge;
    for (auto& [key, entry] : entries_)
        if (entry.lastUsed < frame_ - 1) byAge.emplace_back(entry.lastUsed, key);
    std::sort(byAge.begin(), byAge.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [age, key] : byAge) {
        if (bytes_ <= kBudgetBytes) break;
        auto it = entries_.find(key);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        entries_.erase(it);
    }
}

}  // namespace Engine
