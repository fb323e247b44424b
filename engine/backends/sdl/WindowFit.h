#pragma once
// The size of the first window on a desktop: the size asked for when it fits the screen's usable
// area (without panels and docks, and without the window's own frame), else the largest size of
// the same shape that does, so a phone-shaped window on a small screen opens whole.

namespace Engine {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

/// The largest size of `requested`'s shape no larger than it and than `available` (each side at
/// least 1). A request with a side below 1 counts as 1.
WindowSize FitWindow(WindowSize requested, WindowSize available);

}  // namespace Engine
