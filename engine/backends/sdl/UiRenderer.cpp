/*
 * Carries a frame from the scene to the SDL target. Render collects the draw items, has Plan turn
 * them into commands_, and compares these with previous_ to fill dirty_; DrawAll or DrawWithin
 * then hand the calls to Issue, which sets clip, tint and blend mode. framed_ tells whether
 * previous_ still describes the kept pixels, so code that breaks that match has to clear it.
 * BindFrame must come before the drawing and PresentFrame after it, because a window's frame is
 * built in backBuffer_ when there is one. MakeTexture and DrawText create the textures for the
 * picture cache.
 */
#include "sdl/UiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "sdl/StretchCache.h"
#include "sdl/TextEngine.h"

namespace Engine {
namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// The renderer whose measurer Text holds now. The measurer is shared by all texts, so a renderer
// that goes away may remove it only if no later one has replaced it.
const UiRenderer* measurerOwner = nullptr;

}  // namespace

// The callbacks keep references to `text` and to this object, so `text` must outlive the renderer.
// A surface passed with a LosesPixels target is dropped, which keeps MovePixels on its texture
// path.
UiRenderer::UiRenderer(SDL_Renderer* renderer, TextEngine& text, FrameTarget target,
                       SDL_Surface* surface)
    : renderer_(renderer),
      text_(text),
      target_(target),
      surface_(target == FrameTarget::KeepsPixels ? surface : nullptr),
      cache_(PictureCache::Backend{[this](const Pixmap& p) { return MakeTexture(p); },
                                   [this](const std::string& t, int px, bool bold, int wrap,
                                          int align) { return DrawText(t, px, bold, wrap, align); },
                                   [](const PictureInfo& p) { FreeTexture(p); },
                                   [&text](const std::string& t, int px, bool bold, float wrap) {
                                       return text.MeasureExtent(t, px, bold, wrap);
                                   },
                                   [&text] { return text.language(); }}) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                std::strcmp(info.name, "software") == 0;
    if (software_) stretch_ = std::make_unique<StretchCache>(renderer_);
    Pixmap white;
    white.width = 4;
    white.height = 4;
    white.pixels.assign(16, 0xFFFFFFFFu);
    white_ = MakeTexture(white);
    // Plan copies a picture's serial into the call as look.texture, so the white picture needs a
    // number of its own and takes the largest there is.
    white_.serial = std::numeric_limits<std::uint64_t>::max();
    // Layout measures texts with the fonts that draw them (canvas units: one pixel per unit).
    Text::SetMeasurer([&text](const Text& t, float wrapWidth) {
        return text.Measure(t.text, t.fontSize, t.bold, wrapWidth);
    });
    measurerOwner = this;
}

// The SDL renderer must still exist here, since textures are destroyed through it. cache_ goes
// after this body, as a member.
UiRenderer::~UiRenderer() {
    if (measurerOwner == this) {
        Text::SetMeasurer({});
        measurerOwner = nullptr;
    }
    stretch_.reset();
    FreeTexture(white_);
    if (backBuffer_) SDL_DestroyTexture(backBuffer_);
    if (moveBuffer_) SDL_DestroyTexture(moveBuffer_);
}

// A picture without a handle yields a shared empty one, so callers read null pointers instead of
// following a null handle. The reference is good only until FreeTexture gets that handle.
const UiRenderer::SdlPicture& UiRenderer::Of(const PictureInfo& picture) {
    static const SdlPicture none;
    return picture.handle ? *reinterpret_cast<const SdlPicture*>(picture.handle) : none;
}

// Copies of a PictureInfo share one handle, so this may run once per handle, whichever copy is
// passed.
void UiRenderer::FreeTexture(const PictureInfo& picture) {
    if (!picture.handle) return;
    auto* p = reinterpret_cast<SdlPicture*>(picture.handle);
    if (p->texture) SDL_DestroyTexture(p->texture);
    if (p->source) SDL_FreeSurface(p->source);
    delete p;
}

// On failure the returned handle stays 0, which Of and FreeTexture both accept. The pixmap's rows
// must be packed without gaps, as the pitch given to SDL is width * 4 bytes.
PictureInfo UiRenderer::MakeTexture(const Pixmap& pixmap) {
    PictureInfo t;
    if (pixmap.width <= 0 || pixmap.height <= 0) return t;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, pixmap.width, pixmap.height);
    if (!texture) {
        Log::Error(std::string("[Renderer] Could not create a texture: ") + SDL_GetError());
        return t;
    }
    SDL_UpdateTexture(texture, nullptr, pixmap.pixels.data(), pixmap.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto* picture = new SdlPicture{texture, nullptr};
    if (software_) {
        // The stretch cache makes its pictures from these.
        picture->source = SDL_CreateRGBSurfaceWithFormat(0, pixmap.width, pixmap.height, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
        // Copied row by row because SDL may pad a surface's rows, so its pitch can exceed width *
        // 4.
        if (picture->source)
            for (int y = 0; y < pixmap.height; ++y)
                std::memcpy(
                    static_cast<std::uint8_t*>(picture->source->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(picture->source->pitch),
                    pixmap.pixels.data() +
                        static_cast<size_t>(y) * static_cast<size_t>(pixmap.width),
                    static_cast<size_t>(pixmap.width) * 4);
    }
    t.Analyse(pixmap);
    t.handle = reinterpret_cast<std::uintptr_t>(picture);
    return t;
}

// The size is filled in even when the texture cannot be made; only the handle shows whether there
// is something to draw. No source surface is kept for texts, unlike the pictures of MakeTexture.
PictureInfo UiRenderer::DrawText(const std::string& text, int px, bool bold, int wrap, int align) {
    PictureInfo picture;
    SDL_Surface* surface = text_.Render(text, px, bold, static_cast<float>(wrap), align);
    if (!surface) return picture;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return picture;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    picture.handle = reinterpret_cast<std::uintptr_t>(new SdlPicture{texture, nullptr});
    return picture;
}

void UiRenderer::PrepareArtwork(float scale) {
    // Stretched copies were made from the old artwork, so they go before it is replaced, and the
    // next frame is drawn whole.
    if (stretch_) stretch_->Clear();
    cache_.PrepareArtwork(scale);
    framed_ = false;
}

void UiRenderer::SetTexture(const std::string& id, const Pixmap& pixmap) {
    cache_.SetTexture(id, pixmap);
}

// ---------------------------------------------------------------------------------------------
// Issuing the drawing calls
// ---------------------------------------------------------------------------------------------

void UiRenderer::SetClip(const PixelRect* clip) {
    // clipOn_ and clip_ mirror what SDL was last told, so repeated clips cost no call. After a
    // change of render target the mirror is stale: callers set clipOn_ to true and pass null,
    // which forces the reset through.
    if (!clip) {
        if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
        return;
    }
    if (clipOn_ && clip_ == *clip) return;
    clipOn_ = true;
    clip_ = *clip;
    SDL_Rect r = ToSdl(clip_);
    SDL_RenderSetClipRect(renderer_, &r);
}

// Draws one call, limited to `area` when given. The call's own mask is cut down to the area, so a
// mask 0 to 100 across and an area 80 to 200 across leave 80 to 100.
void UiRenderer::Issue(const DrawCommand& command, const PixelRect* area) {
    const DrawCommand::Look& look = command.look;
    PixelRect clip;
    if (look.clipped) {
        clip = area ? look.clip.Intersect(*area) : look.clip;
        // An empty clip rectangle would mean "no clipping" to SDL.
        if (clip.empty()) return;
        SetClip(&clip);
    } else {
        SetClip(area);
    }
    ++stats_.commandsDrawn;
    SDL_Rect dst = ToSdl(look.dst);
    if (look.op == DrawCommand::Op::Fill) {
        SDL_SetRenderDrawBlendMode(renderer_,
                                   look.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, look.r, look.g, look.b, look.a);
        SDL_RenderFillRect(renderer_, &dst);
        return;
    }
    SDL_Texture* texture = command.texture;
    SDL_Rect src = ToSdl(look.src);
    const SDL_Rect* from = &src;
    // Only upright copies that change size use the stretch cache. When it returns null, the
    // original texture and source rectangle remain and SDL stretches them itself.
    if (look.op == DrawCommand::Op::Copy && stretch_ &&
        (look.src.w != look.dst.w || look.src.h != look.dst.h)) {
        if (SDL_Texture* stretched =
                stretch_->Get(look.texture, command.source, look.src, look.dst.w, look.dst.h)) {
            texture = stretched;
            // The stretched texture holds just the wanted part at its final size, so it is copied
            // entire.
            from = nullptr;
        }
    }
    // The tint stays on the texture after a copy and one texture can serve several calls, so it is
    // set each time.
    SDL_SetTextureColorMod(texture, look.r, look.g, look.b);
    SDL_SetTextureAlphaMod(texture, look.a);
    if (look.op == DrawCommand::Op::Copy) {
        SDL_RenderCopy(renderer_, texture, from, &dst);
        return;
    }
    const DrawCommand::Turned& t = look.turned;
    SDL_FRect to{t.x, t.y, t.w, t.h};
    // The null centre makes SDL turn the picture about the middle of `to`, which is how ToTurned
    // worked out the position.
    SDL_RenderCopyExF(renderer_, texture, from, &to, t.degrees, nullptr,
                      t.flipVertical ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void UiRenderer::DrawAll() {
    SetClip(nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(clearColor.r), Channel(clearColor.g),
                           Channel(clearColor.b), 255);
    SDL_RenderClear(renderer_);
    for (const DrawCommand& command : commands_)
        Issue(command, nullptr);
    stats_.full = true;
    stats_.redrawnRects = 1;
    stats_.redrawnPixels = static_cast<long long>(outW_) * outH_;
}

// Clears with a filled rectangle because SDL_RenderClear ignores the clip and would wipe the whole
// target. The calls keep their list order, so overlapping graphics stack as in a whole frame.
void UiRenderer::DrawWithin(const PixelRect& area) {
    SetClip(&area);
    SDL_Rect r = ToSdl(area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(clearColor.r), Channel(clearColor.g),
                           Channel(clearColor.b), 255);
    SDL_RenderFillRect(renderer_, &r);
    for (const DrawCommand& command : commands_)
        if (command.bounds.Overlaps(area)) Issue(command, &area);
    ++stats_.redrawnRects;
    stats_.redrawnPixels += area.area();
}

// Binds the target to draw on and returns whether it still holds the last frame. False means a new
// texture, or none at all, and the caller must then draw everything.
bool UiRenderer::BindFrame(int width, int height) {
    if (target_ == FrameTarget::KeepsPixels) return true;
    bool fresh = false;
    if (backBuffer_ && (backW_ != width || backH_ != height)) {
        SDL_DestroyTexture(backBuffer_);
        backBuffer_ = nullptr;
    }
    if (!backBuffer_) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0 &&
            (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0)
            backBuffer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
        if (!backBuffer_) return false;  // drawn whole, straight into the window
        SDL_SetTextureBlendMode(backBuffer_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(backBuffer_, SDL_ScaleModeNearest);
        backW_ = width;
        backH_ = height;
        fresh = true;
    }
    if (SDL_SetRenderTarget(renderer_, backBuffer_) != 0) {
        Log::Warning(std::string("[Renderer] Drawing straight into the window: ") + SDL_GetError());
        SDL_DestroyTexture(backBuffer_);
        backBuffer_ = nullptr;
        return false;
    }
    return !fresh;
}

// Returns the target to the window before copying. Without a back buffer the frame is already
// there.
void UiRenderer::PresentFrame(int width, int height) {
    if (target_ == FrameTarget::KeepsPixels || !backBuffer_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_Rect whole{0, 0, width, height};
    SDL_RenderCopy(renderer_, backBuffer_, nullptr, &whole);
}

void UiRenderer::Render(const Scene& scene) {
    auto t0 = std::chrono::steady_clock::now();
    stats_ = {};
    // SDL reports the size of the bound target, so this is asked before BindFrame switches to the
    // back buffer.
    SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);

    // Artwork follows the display's scale; a large change (a resized window) redraws it.
    float scale = 1.0f;
    auto canvases = Canvas::RootCanvasesInDrawOrder(scene);
    if (!canvases.empty()) scale = canvases.front()->scaleFactor();
    if (cache_.FollowScale(scale)) {
        if (stretch_) stretch_->Clear();
        framed_ = false;
    }
    if (stretch_) stretch_->SetLargestPicture(static_cast<long long>(outW_) * outH_);

    items_.clear();
    CollectDrawItems(scene, items_);
    auto t1 = std::chrono::steady_clock::now();

    commands_.clear();
    for (const UIDrawItem& item : items_)
        Plan(item);
    stats_.commands = static_cast<int>(commands_.size());

    bool whole = !incremental || !framed_ || framedW_ != outW_ || framedH_ != outH_ ||
                 !(framedClear_ == clearColor);
    // Kept as its own statement: joined to the test above with ||, it would be skipped when
    // `whole` is already true, and the target would not be bound.
    bool kept = BindFrame(outW_, outH_);
    whole = whole || !kept;
    clipOn_ = true;  // the clip of the target is not known: set it afresh
    SetClip(nullptr);
    if (!whole) {
        dirty_.Reset(outW_, outH_);
        calls_.Reset(previous_);
        PixelMove move;
        const bool moving =
            CanMovePixels() && moves_.Find(previous_, commands_, calls_, dirty_.frameArea(), move);
        // moved_ becomes the last frame's calls at their shifted places, so the comparison below
        // finds only what the shift does not explain.
        if (moving) MoveFinder::Apply(previous_, move, moved_, dirty_);
        changes_.Find(moving ? moved_ : previous_, commands_, calls_, dirty_);
        // Past half the frame, drawing in pieces is given up: at 1000 by 600, more than 300000
        // dirty pixels. Exactly half is still drawn in pieces.
        whole = dirty_.area() * 2 > dirty_.frameArea();
        // Must run before the dirty areas are drawn, as it would otherwise shift fresh pixels. It
        // can still add to dirty_ when it has no texture to move through.
        if (!whole && moving) MovePixels(move);
    }
    if (whole) {
        DrawAll();
    } else {
        for (const PixelRect& area : dirty_.rects())
            DrawWithin(area);
    }
    SetClip(nullptr);
    PresentFrame(outW_, outH_);
    // A window drawn into directly keeps nothing, so its next frame is drawn whole too.
    framed_ = target_ == FrameTarget::KeepsPixels || backBuffer_ != nullptr;
    framedW_ = outW_;
    framedH_ = outH_;
    framedClear_ = clearColor;
    // This frame's calls become the ones to compare with next time; the older list is cleared and
    // refilled by the next Render.
    std::swap(previous_, commands_);
    auto t2 = std::chrono::steady_clock::now();

    // Texts that have not been drawn for a while give their textures back.
    cache_.EndFrame();
    if (stretch_) stretch_->EndFrame();
    stats_.collectSeconds = Seconds(t0, t1);
    stats_.drawSeconds = Seconds(t1, t2);
}

}  // namespace Engine
