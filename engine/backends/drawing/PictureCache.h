#pragma once
// The pictures a drawing backend holds, kept the same way by every backend: the generated artwork
// drawn for the display's scale (again when the scale changes much: a resized window), pictures
// of the game's own under ids it chooses (they win over artwork of the same id), and texts drawn
// once per string, size, wrap width, alignment and language, let go when they have not been
// drawn for a few seconds. An id that is neither is logged once and drawn as a plain rectangle.
// The backend says how a picture is made, drawn for a text and let go.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawing/UiQuads.h"

namespace Engine {

class PictureCache {
public:
    struct Backend {
        /// Uploads a picture; a handle of 0 when it could not.
        std::function<PictureInfo(const Pixmap& pixmap)> upload;
        /// Draws a text white at `px` pixels, wrapped at `wrap`, lines aligned left (0), centred
        /// (1) or right (2); a handle of 0 for nothing to draw.
        std::function<PictureInfo(const std::string& text, int px, bool bold, int wrap, int align)>
            drawText;
        std::function<void(const PictureInfo& picture)> release;
        /// How a text lays out (for the quads' best fit).
        std::function<TextExtent(const std::string& text, int px, bool bold, float wrap)> measure;
        /// The display language, which texts are drawn in.
        std::function<std::string()> language;
    };

    explicit PictureCache(Backend backend);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    /// Draws every sprite now for `scale` display pixels per canvas unit.
    void PrepareArtwork(float scale);
    /// Once a frame, with the display's scale: redraws the artwork when the scale changed much
    /// (and says so).
    bool FollowScale(float scale);
    float artworkScale() const { return artScale_; }

    /// A picture of the game's under `id` (replacing one of that id).
    void SetTexture(const std::string& id, const Pixmap& pixmap);

    const PictureInfo* Sprite(const std::string& id);
    const PictureInfo* Text(const std::string& text, int px, bool bold, int wrap, int align);
    /// Ends a frame: texts not drawn for a while are let go.
    void EndFrame();
    int cachedTexts() const { return static_cast<int>(texts_.size()); }

    /// What BuildQuads asks for, answered from this cache.
    const UiPictures& pictures() const { return pictures_; }

private:
    struct CachedText {
        PictureInfo picture;
        long long lastUsed = 0;
    };
    void ReleaseSprites();
    PictureInfo Numbered(PictureInfo picture);

    Backend backend_;
    UiPictures pictures_;
    float artScale_ = 0.0f;
    std::unordered_map<std::string, PictureInfo> sprites_;
    std::unordered_map<std::string, PictureInfo> custom_;
    std::unordered_map<std::string, CachedText> texts_;
    std::vector<std::string> warned_;
    long long frame_ = 0;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace Engine
