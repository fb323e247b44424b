#include "BoardScreenLayout.h"

#include <algorithm>

#include "Theme.h"

namespace Linkwell {
namespace {

using Engine::Rect;

// Canvas units.
constexpr float kPad = 32.0f;  // from the safe area's edges
constexpr float kGap = 24.0f;  // between blocks
constexpr float kTitleHeight = 96.0f;
constexpr float kCounterHeight = 112.0f;  // two lines: a long word over its number
constexpr float kSideCounterHeight = 72.0f;
constexpr float kBannerHeight = 120.0f;
constexpr float kCaptionHeight = 56.0f;
constexpr float kToolsHeight = Theme::TouchTarget + 8.0f + kCaptionHeight;
constexpr float kColumnWidth = 1016.0f;   // the reference width less the margins
constexpr float kSideColumnMin = 780.0f;  // three captions side by side
constexpr float kSideColumnMax = 840.0f;

Rect Centred(float cx, float cy, float w, float h) {
    return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

/// The side of the largest square cells of which `cols` x `rows` fit in width x height.
float FitCells(float width, float height, int rows, int cols) {
    return std::max(0.0f,
                    std::min(width / static_cast<float>(cols), height / static_cast<float>(rows)));
}

/// The title row's height.
float TitleHeight(bool arrows) {
    return arrows ? Theme::TouchTarget : kTitleHeight;
}

/// With arrows, the previous and next buttons at the ends of the title's row and the title
/// between them.
void PlaceArrows(BoardScreenLayout& l, bool arrows) {
    if (!arrows) return;
    const Rect row = l.title;
    const float side = Theme::TouchTarget;
    l.previous = {row.xMin(), row.center().y - side * 0.5f, side, side};
    l.next = {row.xMax() - side, row.center().y - side * 0.5f, side, side};
    l.title.x = row.xMin() + side + kGap;
    l.title.width = std::max(0.0f, row.width - 2 * (side + kGap));
}

/// The three tools in a row centred at `cx`, the buttons' bottom edge `bottom` + the caption.
void LayOutTools(BoardScreenLayout& l, float cx, float bottom, float width) {
    const float step = std::min(300.0f, width / 3.0f);
    const float buttonY = bottom + kCaptionHeight + 8.0f + Theme::TouchTarget * 0.5f;
    for (int i = 0; i < 3; ++i) {
        const float x = cx + step * static_cast<float>(i - 1);
        l.buttons[i] = Centred(x, buttonY, Theme::TouchTarget, Theme::TouchTarget);
        l.captions[i] = Centred(x, bottom + kCaptionHeight * 0.5f, step - 12.0f, kCaptionHeight);
    }
}

BoardScreenLayout Upright(Engine::Vector2 canvas, Rect safe, int rows, int cols, bool arrows) {
    BoardScreenLayout l;
    const float cx = safe.center().x;
    const float top = safe.yMax() - kPad;
    const float titleHeight = TitleHeight(arrows);
    l.title = Centred(cx, top - titleHeight * 0.5f, 0, titleHeight);
    const float countersTop = top - titleHeight - 8.0f;
    const float headerBottom = countersTop - kCounterHeight - 16.0f;
    const float toolsBottom = safe.yMin() + kPad;

    // The board and the banner's place above it share the middle.
    const float middleTop = headerBottom - kGap, middleBottom = toolsBottom + kToolsHeight + kGap;
    const float boardHeight = middleTop - middleBottom - kBannerHeight - kGap;
    const float boardWidth = safe.width - 2 * kPad;
    l.cellSize = FitCells(boardWidth, boardHeight, rows, cols);
    const float w = l.cellSize * static_cast<float>(cols),
                h = l.cellSize * static_cast<float>(rows);
    const float groupHeight = kBannerHeight + kGap + h;
    const float groupTop = (middleTop + middleBottom + groupHeight) * 0.5f;
    l.banner =
        Centred(cx, groupTop - kBannerHeight * 0.5f, std::min(640.0f, boardWidth), kBannerHeight);
    l.cells = Centred(cx, groupTop - kBannerHeight - kGap - h * 0.5f, w, h);

    // The name, the counters and the tools share the column (wider than the reference when the
    // board is).
    const float column = std::min(safe.width - 2 * kPad, std::max(kColumnWidth, w));
    l.title.x = cx - column * 0.5f;
    l.title.width = column;
    PlaceArrows(l, arrows);
    const float chip = (column - 2 * kGap) / 3.0f;
    for (int i = 0; i < 3; ++i)
        l.counters[i] = Centred(cx + (chip + kGap) * static_cast<float>(i - 1),
                                countersTop - kCounterHeight * 0.5f, chip, kCounterHeight);
    // The header's panel runs to the canvas's edges, behind a notch too.
    l.headerPanel = {-canvas.x * 0.5f, headerBottom, canvas.x, canvas.y * 0.5f - headerBottom};
    LayOutTools(l, cx, toolsBottom, column);
    return l;
}

BoardScreenLayout Sideways(Rect safe, int rows, int cols, bool arrows) {
    BoardScreenLayout l;
    l.sideways = true;
    const float column = std::clamp(safe.width * 0.3f, kSideColumnMin, kSideColumnMax);
    const float boardWidth = safe.width - column - 3 * kPad;
    const float boardHeight = safe.height - 2 * kPad;
    l.cellSize = FitCells(boardWidth, boardHeight, rows, cols);
    const float w = l.cellSize * static_cast<float>(cols),
                h = l.cellSize * static_cast<float>(rows);
    const float group = w + kPad + column;
    const float left = safe.center().x - group * 0.5f;
    l.cells = Centred(left + w * 0.5f, safe.center().y, w, h);

    const float cx = left + w + kPad + column * 0.5f;
    const float top = safe.yMax() - kPad - 16.0f;
    const float titleHeight = TitleHeight(arrows);
    l.title = Centred(cx, top - titleHeight * 0.5f, column - 32.0f, titleHeight);
    PlaceArrows(l, arrows);
    float y = top - titleHeight - 8.0f;
    const float toolsBottom = safe.yMin() + kPad;
    // The counters one under the other, or side by side when the column is too short for that
    // and the banner's place (a small phone lying down under the game's top bar).
    const float stacked = 3 * kSideCounterHeight + 2 * 8.0f;
    const float free = y - 16.0f - (toolsBottom + kToolsHeight) - kBannerHeight - 2 * 8.0f;
    if (free >= stacked) {
        for (int i = 0; i < 3; ++i) {
            l.counters[i] =
                Centred(cx, y - kSideCounterHeight * 0.5f, column - 32.0f, kSideCounterHeight);
            y -= kSideCounterHeight + 8.0f;
        }
    } else {
        const float chip = (column - 32.0f - 2 * kGap) / 3.0f;
        for (int i = 0; i < 3; ++i)
            l.counters[i] = Centred(cx + (chip + kGap) * static_cast<float>(i - 1),
                                    y - kCounterHeight * 0.5f, chip, kCounterHeight);
        y -= kCounterHeight + 8.0f;
    }
    l.headerPanel = {cx - column * 0.5f, y - 8.0f, column, safe.yMax() - kPad - (y - 8.0f)};
    LayOutTools(l, cx, toolsBottom, column);
    // The banner's place between the header and the tools, as high as that room allows.
    const float room = l.headerPanel.yMin() - (toolsBottom + kToolsHeight) - 2 * 8.0f;
    const float bannerY = (l.headerPanel.yMin() + toolsBottom + kToolsHeight) * 0.5f;
    l.banner = Centred(cx, bannerY, column, std::clamp(room, 0.0f, kBannerHeight));
    return l;
}

}  // namespace

BoardScreenLayout LayOutBoardScreen(Engine::Vector2 canvas, Rect safe, int rows, int cols,
                                    bool levelArrows) {
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    const BoardScreenLayout upright = Upright(canvas, safe, rows, cols, levelArrows);
    if (safe.width <= safe.height) return upright;
    const BoardScreenLayout sideways = Sideways(safe, rows, cols, levelArrows);
    return sideways.cellSize > upright.cellSize ? sideways : upright;
}

}  // namespace Linkwell
