/*
 * Shrinks a requested window size to the room available, keeping its shape to within rounding and
 * never enlarging it.
 */
#include "sdl/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace Engine {

WindowSize FitWindow(WindowSize requested, WindowSize available) {
    WindowSize want{std::max(1, requested.width), std::max(1, requested.height)};
    WindowSize room{std::max(1, available.width), std::max(1, available.height)};
    if (want.width <= room.width && want.height <= room.height) return want;
    double scale = std::min(static_cast<double>(room.width) / want.width,
                            static_cast<double>(room.height) / want.height);
    // Rounded down, so the window never overhangs by a pixel.
    auto side = [scale](int length, int limit) {
        // The tiny addition keeps a product that lands just under a whole number from losing a
        // pixel. A 1080x1920 request in 1920x1000 scales by 0.5208 and gives 562x1000.
        return std::clamp(static_cast<int>(std::floor(length * scale + 1e-9)), 1, limit);
    };
    return {side(want.width, room.width), side(want.height, room.height)};
}

}  // namespace Engine
