#pragma once
// The game's look: a calm dark theme, and the palette of line colours.
//
// The line colours were chosen one at a time, each the one farthest (in the OKLab colour space)
// from the colours before it and from the board, as seen with normal vision and with the three
// common kinds of colour blindness (protanopia, deuteranopia, tritanopia): a level with few lines
// uses the first colours, which are the most distinct.

#include <array>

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
}  // namespace Theme

/// The line colours, most distinct first.
inline constexpr std::array<Engine::Color, 16> LineColors = {
    Engine::Color::FromRgb(0xF2404C), Engine::Color::FromRgb(0xF2F2F2),
    Engine::Color::FromRgb(0xB36BFF), Engine::Color::FromRgb(0x8EC5FF),
    Engine::Color::FromRgb(0xFF9E8A), Engine::Color::FromRgb(0x4060C0),
    Engine::Color::FromRgb(0xFFD23F), Engine::Color::FromRgb(0xFF5FC8),
    Engine::Color::FromRgb(0xB8F5A0), Engine::Color::FromRgb(0xC9A227),
    Engine::Color::FromRgb(0x7C4DFF), Engine::Color::FromRgb(0xD50000),
    Engine::Color::FromRgb(0x1E9E5A), Engine::Color::FromRgb(0x2EC46D),
    Engine::Color::FromRgb(0x8B5A2B), Engine::Color::FromRgb(0xFFEB3B),
};

}  // namespace Linkwell
