#pragma once
// Which of SDL's video drivers may open the game's window. Left to itself, SDL on a desktop with no
// display at all falls back to its invisible "offscreen" driver, and the game would run in a
// window nobody can see. So on Linux and the BSDs the window is only tried on the display servers
// the environment names (DISPLAY for X11, WAYLAND_DISPLAY for Wayland); a driver chosen by hand
// (SDL_VIDEODRIVER, as tests do with "offscreen") is always honoured.

#include <optional>
#include <string>

namespace Engine {

struct VideoDriverChoice {
    /// The drivers to try, as SDL's video driver hint takes them ("x11,wayland"); empty: SDL's own
    /// choice (another platform, or a driver chosen by hand).
    std::string drivers;
    /// There is no display to open a window on; `reason` says why, for the player.
    bool noDisplay = false;
    std::string reason;
};

/// The choice for this environment. Null pointers stand for unset variables; empty ones count as
/// unset too.
VideoDriverChoice ChooseVideoDrivers(const char* requested, const char* x11Display,
                                     const char* waylandDisplay);

/// SDL drivers that draw nowhere a player can see.
bool IsInvisibleVideoDriver(const std::string& name);

}  // namespace Engine
