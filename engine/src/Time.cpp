/*
 * Keeps the frame clock in one static struct that BeginFrame advances and the getters read. Time
 * and delta therefore hold still within a frame, while realtimeSinceStartup reads the steady clock
 * on each call.
 */
#include "engine/Time.h"

#include <chrono>

namespace Engine {
namespace {

struct Clock {
    double delta = 0.0;
    double unscaledDelta = 0.0;
    double scale = 1.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frames = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

Clock& clock() {
    static Clock c;
    return c;
}

}  // namespace

float Time::deltaTime() {
    return static_cast<float>(clock().delta);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(clock().unscaledDelta);
}
float Time::timeScale() {
    return static_cast<float>(clock().scale);
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0. The new scale applies from the next BeginFrame; the current delta
    // stays.
    clock().scale = scale < 0.0f ? 0.0 : scale;
}
double Time::time() {
    return clock().time;
}
double Time::unscaledTime() {
    return clock().unscaledTime;
}
std::int64_t Time::frameCount() {
    return clock().frames;
}

double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - clock().start).count();
}

void Time::BeginFrame(double unscaledDelta) {
    Clock& c = clock();
    c.unscaledDelta = unscaledDelta;
    // At scale 0.5 a step of 0.02 adds 0.01 to time and 0.02 to unscaledTime.
    c.delta = unscaledDelta * c.scale;
    c.unscaledTime += unscaledDelta;
    c.time += c.delta;
    ++c.frames;
}

void Time::Reset() {
    // Also takes a new start point and sets the scale back to 1.
    clock() = Clock{};
}

}  // namespace Engine
