#pragma once
// The game's look: a calm dark theme, and the palette of line colours.
//
// The line colours were chosen one at a time, each the one farthest (CIEDE2000) from the colours
// before it, as seen with normal vision and with the three common kinds of colour blindness
// (protanopia, deuteranopia, tritanopia), among colours that stand well clear of the board: a
// level with few lines uses the first colours, which are the most distinct. Red, blue, yellow and
// white, the colours players expect, were placed among the first five by hand.

#include <array>

#include "board/GridCell.h"
#include "engine/Math.h"

namespace Linkwell {

namespace Theme {
inline constexpr Engine::Color Background = Engine::Color::FromRgb(0x12161F);
inline constexpr Engine::Color Panel = Engine::Color::FromRgb(0x1B2230);
inline constexpr Engine::Color PanelRaised = Engine::Color::FromRgb(0x242C3D);
inline constexpr Engine::Color Board = Engine::Color::FromRgb(0x1B2230);
inline constexpr Engine::Color GridLine = Engine::Color::FromRgb(0x2E3850);
inline constexpr Engine::Color Outline = Engine::Color::FromRgb(0x4A5875);
inline constexpr Engine::Color Block = Engine::Color::FromRgb(0x3A445A);
inline constexpr Engine::Color Accent = Engine::Color::FromRgb(0x4F8CFF);
inline constexpr Engine::Color AccentPressed = Engine::Color::FromRgb(0x3B6FD1);
inline constexpr Engine::Color TextPrimary = Engine::Color::FromRgb(0xEEF1F6);
inline constexpr Engine::Color TextSecondary = Engine::Color::FromRgb(0x9AA4B5);
inline constexpr Engine::Color Star = Engine::Color::FromRgb(0xFFC83D);
inline constexpr Engine::Color Gift = Engine::Color::FromRgb(0xF2566B);
/// How much of a placed line's colour tints its cells.
inline constexpr float PlacedAlpha = 0.34f;
/// The smallest side of anything the player taps, in canvas units (1080 x 1920 reference).
inline constexpr float TouchTarget = 132.0f;
/// The density the 1080 x 1920 reference was drawn for: a phone of 360 x 640 dp. Canvas units
/// never get physically smaller than there, so TouchTarget is at least 44 dp and text of 36 units
/// at least 12 dp on every display (see Canvas::referenceDpi).
inline constexpr float ReferenceDpi = 480.0f;
/// The smallest display the screens are laid out for, in dp (dots at 160 per inch): on it the
/// canvas covers 960 x 1440 units (1440 x 960 lying down).
inline constexpr float SmallestDisplayWidthDp = 320.0f;
inline constexpr float SmallestDisplayHeightDp = 480.0f;
/// How opaque a control that cannot be used is drawn: dimmed, with its icon and caption.
inline constexpr float DisabledAlpha = 0.35f;
/// The smallest type of a label that shrinks to fit, in canvas units (11 dp and more).
inline constexpr int SmallestText = 33;

/// The board's cell views in the theme's colours.
inline Hollowpine::Linkwell::GridCellStyle CellStyle() {
    Hollowpine::Linkwell::GridCellStyle style;
    style.background = Board;
    style.block = Block;
    style.outline = Outline;
    style.gridLine = GridLine;
    style.placedAlpha = PlacedAlpha;
    return style;
}
}  // namespace Theme

/// The line colours, most distinct first: as many as the most lines a level of the catalogue has
/// (24, on the Jumbo boards), so no two lines of one board share a colour.
inline constexpr std::array<Engine::Color, 24> LineColors = {
    Engine::Color::FromRgb(0xF03C4B), Engine::Color::FromRgb(0x2D8CFF),
    Engine::Color::FromRgb(0xFFE14B), Engine::Color::FromRgb(0xC38796),
    Engine::Color::FromRgb(0xFFFFFF), Engine::Color::FromRgb(0xB4D2FF),
    Engine::Color::FromRgb(0x873C00), Engine::Color::FromRgb(0xB4C387),
    Engine::Color::FromRgb(0x8778A5), Engine::Color::FromRgb(0x5AD2C3),
    Engine::Color::FromRgb(0xB4B400), Engine::Color::FromRgb(0x9600F0),
    Engine::Color::FromRgb(0xE1FFD2), Engine::Color::FromRgb(0x00965A),
    Engine::Color::FromRgb(0x96A5D2), Engine::Color::FromRgb(0x966900),
    Engine::Color::FromRgb(0xE16978), Engine::Color::FromRgb(0xB4FF96),
    Engine::Color::FromRgb(0xE1A5B4), Engine::Color::FromRgb(0xD2D2B4),
    Engine::Color::FromRgb(0xD24BD2), Engine::Color::FromRgb(0xF0D2E1),
    Engine::Color::FromRgb(0x78B4FF), Engine::Color::FromRgb(0xC3A55A),
};

}  // namespace Linkwell
