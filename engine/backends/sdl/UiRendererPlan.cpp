// The interface tree as drawing calls: each graphic's quads (drawing/UiQuads.h) as SDL draws
// them, in whole pixels, with their texture, tint and clip. Nothing is drawn here; UiRenderer
// compares the calls with the last frame's and issues those that reach into what changed.

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "sdl/UiRenderer.h"

namespace Engine {
namespace {

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int Whole(float v) {
    return static_cast<int>(std::lround(v));
}

/// A clip rectangle (screen pixels, y up) as whole pixels of the frame: every pixel it touches.
PixelRect ClipPixels(const Rect& clip, int outH) {
    int x0 = static_cast<int>(std::floor(clip.xMin()));
    int x1 = static_cast<int>(std::ceil(clip.xMax()));
    int top = outH - static_cast<int>(std::ceil(clip.yMax()));
    int bottom = outH - static_cast<int>(std::floor(clip.yMin()));
    return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

void Tint(DrawCommand& command, Color c) {
    command.look.r = Channel(c.r);
    command.look.g = Channel(c.g);
    command.look.b = Channel(c.b);
    command.look.a = Channel(c.a);
}

/// A turned or mirrored quad as SDL draws it: a rectangle about its centre, an angle clockwise
/// on screen, and a flip when the corners go round the other way.
DrawCommand::Turned ToTurned(const UiQuad& q) {
    Vector2 ex = q.p1 - q.p0, ey = q.p0 - q.p2;
    Vector2 centre = (q.p1 + q.p2) * 0.5f;
    DrawCommand::Turned t;
    t.degrees = std::atan2(ex.y, ex.x) * 180.0 / 3.14159265358979;
    t.flipVertical = ex.x * ey.y - ex.y * ey.x > 0;
    t.w = ex.Magnitude();
    t.h = ey.Magnitude();
    t.x = centre.x - t.w * 0.5f;
    t.y = centre.y - t.h * 0.5f;
    return t;
}

}  // namespace

void UiRenderer::AddCommand(const UIDrawItem& item, int part, DrawCommand& command) {
    DrawCommand::Look& look = command.look;
    PixelRect frame{0, 0, outW_, outH_};
    PixelRect reach;
    if (look.op == DrawCommand::Op::CopyTurned) {
        // SDL turns the picture into a surface of its own and places it by its rounded centre:
        // a pixel or two of slack all round.
        const DrawCommand::Turned& t = look.turned;
        Vector2 c{t.x + t.w * 0.5f, t.y + t.h * 0.5f};
        double rad = t.degrees * 3.14159265358979 / 180.0;
        float cs = static_cast<float>(std::fabs(std::cos(rad)));
        float sn = static_cast<float>(std::fabs(std::sin(rad)));
        float hw = (t.w * cs + t.h * sn) * 0.5f + 2.0f, hh = (t.w * sn + t.h * cs) * 0.5f + 2.0f;
        int x0 = static_cast<int>(std::floor(c.x - hw)),
            y0 = static_cast<int>(std::floor(c.y - hh));
        int x1 = static_cast<int>(std::ceil(c.x + hw)), y1 = static_cast<int>(std::ceil(c.y + hh));
        reach = {x0, y0, x1 - x0, y1 - y0};
    } else {
        reach = look.dst;
    }
    reach = reach.Intersect(frame);
    if (item.clipped) {
        look.clipped = true;
        look.clip = ClipPixels(item.clipRect, outH_).Intersect(frame);
        reach = reach.Intersect(look.clip);
    }
    if (reach.empty()) return;
    command.bounds = reach;
    command.owner = item.graphic;
    command.part = part;
    commands_.push_back(command);
}

void UiRenderer::Plan(const UIDrawItem& item) {
    quads_.clear();
    UiItemQuads built = BuildQuads(item, outW_, outH_, cache_.pictures(), quads_);
    switch (built.kind) {
        case UiItemKind::Skipped:
            ++stats_.skipped;
            break;
        case UiItemKind::Image:
            ++stats_.images;
            break;
        case UiItemKind::RawImage:
            ++stats_.rawImages;
            break;
        case UiItemKind::Text:
            ++stats_.texts;
            break;
        case UiItemKind::Nothing:
            break;
    }
    if (built.overflowing) stats_.overflowing.push_back(item.graphic->gameObject().name());
    for (const UiQuad& q : quads_) {
        DrawCommand command;
        DrawCommand::Look& look = command.look;
        if (!q.picture && q.axisAligned) {
            look.op = DrawCommand::Op::Fill;
            look.blend = q.color.a < 1.0f;
            Tint(command, q.color);
            look.dst = {Whole(q.p0.x), Whole(q.p0.y), Whole(q.p1.x - q.p0.x),
                        Whole(q.p2.y - q.p0.y)};
            AddCommand(item, q.part, command);
            continue;
        }
        // A turned plain rectangle is the white picture turned.
        const PictureInfo& picture = q.picture ? *q.picture : white_;
        command.texture = Of(picture).texture;
        command.source = Of(picture).source;
        look.texture = picture.serial;
        look.src = q.picture ? PixelRect{Whole(q.sx), Whole(q.sy), Whole(q.sw), Whole(q.sh)}
                             : PixelRect{0, 0, picture.width, picture.height};
        if (look.src.empty()) continue;
        look.blend = true;
        Tint(command, q.color);
        if (q.axisAligned) {
            look.op = DrawCommand::Op::Copy;
            look.dst = {Whole(q.p0.x), Whole(q.p0.y), Whole(q.p1.x - q.p0.x),
                        Whole(q.p2.y - q.p0.y)};
        } else {
            look.op = DrawCommand::Op::CopyTurned;
            look.turned = ToTurned(q);
        }
        AddCommand(item, q.part, command);
    }
}

}  // namespace Engine
