/*
 * Turns the environment's driver and display settings into a list of SDL video drivers to try, or
 * into a reason why no window can open. On other platforms, and when a driver was requested, the
 * list stays empty and the decision is left to SDL.
 */
#include "sdl/VideoDrivers.h"

namespace Engine {
namespace {

bool Set(const char* value) {
    return value && *value;
}

}  // namespace

VideoDriverChoice ChooseVideoDrivers(const char* requested, const char* x11Display,
                                     const char* waylandDisplay) {
    VideoDriverChoice choice;
#if (defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)) && \
    !defined(__ANDROID__)
    if (Set(requested)) return choice;
    // X11 first, as SDL itself prefers it where both run.
    if (Set(x11Display)) choice.drivers = "x11";
    // With both displays set the list becomes "x11,wayland"; with Wayland alone there is no
    // leading comma.
    if (Set(waylandDisplay)) choice.drivers += choice.drivers.empty() ? "wayland" : ",wayland";
    if (choice.drivers.empty()) {
        choice.noDisplay = true;
        choice.reason =
            "there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY "
            "are not set)";
    }
#else
    (void)requested;
    (void)x11Display;
    (void)waylandDisplay;
#endif
    return choice;
}

bool IsInvisibleVideoDriver(const std::string& name) {
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

}  // namespace Engine
