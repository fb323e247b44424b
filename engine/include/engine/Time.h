#pragma once
// The engine's clock. The runtime advances it once per frame; the headless backend steps it by a
// fixed amount so that tests are exact.

#include <cstdint>

namespace Engine {

class Time {
public:
    /// Scaled seconds of the current frame.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    /// Scaled seconds since start, as of the start of this frame.
    static double time();
    /// Unscaled seconds since start, as of the start of this frame.
    static double unscaledTime();
    /// Real wall-clock seconds since the engine started.
    static double realtimeSinceStartup();
    /// Frames begun since start: 1 during the first frame.
    static std::int64_t frameCount();

    /// Advances the clock by one frame of `unscaledDelta` seconds.
    static void BeginFrame(double unscaledDelta);
    /// Back to zero (a new run, or a test).
    static void Reset();
};

}  // namespace Engine
