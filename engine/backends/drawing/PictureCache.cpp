/*
 * Answers picture lookups from its maps and has the backend make sprites and texts on a miss.
 * Failed results are stored as well, so they are not tried again at each lookup. Lookups hand out
 * pointers into the maps, which hold only until the entry is replaced or released. EndFrame moves
 * the frame counter by which the age of texts is measured.
 */
#include "drawing/PictureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace Engine {
namespace {

/// Frames a text picture survives without being drawn (a few seconds at 60 frames per second).
constexpr long long kTextKeepFrames = 240;

}  // namespace

PictureCache::PictureCache(Backend backend) : backend_(std::move(backend)) {
    pictures_.sprite = [this](const std::string& id) { return Sprite(id); };
    pictures_.text = [this](const std::string& t, int px, bool bold, int wrap, int align) {
        return Text(t, px, bold, wrap, align);
    };
    // Taken from the member, because the parameter has already been moved from.
    pictures_.measure = backend_.measure;
}

PictureCache::~PictureCache() {
    ReleaseSprites();
    for (auto& [id, picture] : custom_)
        if (picture.handle) backend_.release(picture);
    for (auto& [key, t] : texts_)
        if (t.picture.handle) backend_.release(t.picture);
}

void PictureCache::ReleaseSprites() {
    for (auto& [id, picture] : sprites_)
        if (picture.handle) backend_.release(picture);
    sprites_.clear();
}

void PictureCache::PrepareArtwork(float scale) {
    // Written as a negated comparison so that NaN also falls back to 1.
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    ReleaseSprites();
    artScale_ = scale;
    for (const SpriteInfo& info : Artwork::Sprites())
        Sprite(info.id);
}

bool PictureCache::FollowScale(float scale) {
    // Artwork drawn at 2.0 stays for scales from about 1.2 to 2.5. An artScale_ of 0 means that
    // none has been prepared yet.
    if (artScale_ > 0.0f && scale <= artScale_ * 1.25f && scale >= artScale_ * 0.6f) return false;
    PrepareArtwork(scale);
    return true;
}

PictureInfo PictureCache::Numbered(PictureInfo picture) {
    if (picture.handle) picture.serial = nextSerial_++;
    return picture;
}

void PictureCache::SetTexture(const std::string& id, const Pixmap& pixmap) {
    auto it = custom_.find(id);
    if (it != custom_.end() && it->second.handle) backend_.release(it->second);
    custom_[id] = Numbered(backend_.upload(pixmap));
}

const PictureInfo* PictureCache::Sprite(const std::string& id) {
    auto c = custom_.find(id);
    // An entry whose upload failed still hides artwork of the same id.
    if (c != custom_.end()) return c->second.handle ? &c->second : nullptr;
    auto it = sprites_.find(id);
    if (it != sprites_.end()) return it->second.handle ? &it->second : nullptr;
    PictureInfo picture;
    if (const SpriteInfo* info = Artwork::Find(id)) {
        picture = Numbered(backend_.upload(Artwork::Draw(id, artScale_ > 0 ? artScale_ : 1.0f)));
        picture.info = info;
    } else if (std::find(warned_.begin(), warned_.end(), id) == warned_.end()) {
        // This list outlives ReleaseSprites, so redrawing the artwork does not repeat the warning.
        warned_.push_back(id);
        Log::Warning("[Renderer] No artwork named '" + id + "'; it is drawn as a plain rectangle");
    }
    auto& slot = sprites_[id] = picture;
    return slot.handle ? &slot : nullptr;
}

const PictureInfo* PictureCache::Text(const std::string& text, int px, bool bold, int wrap,
                                      int align) {
    // The text comes last, so its own characters cannot be taken for the other fields: 24 pixels,
    // bold, wrap 300, centred, language "en" and "Hi" give "24b300a1en|Hi".
    std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(wrap) + "a" +
                      std::to_string(align) + backend_.language() + "|" + text;
    auto it = texts_.find(key);
    if (it == texts_.end())
        it = texts_
                 .emplace(std::move(key),
                          CachedText{Numbered(backend_.drawText(text, px, bold, wrap, align))})
                 .first;
    it->second.lastUsed = frame_;
    return it->second.picture.handle ? &it->second.picture : nullptr;
}

void PictureCache::EndFrame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last used in frame 10 goes at the end of frame 251, when the difference is 241.
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.picture.handle) backend_.release(it->second.picture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace Engine
