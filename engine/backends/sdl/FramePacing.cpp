/*
 * Collects per-frame timings and sums them up as one line of text once enough frame time has
 * passed. Add stores three parallel samples and extends the span; TakeReport returns nothing until
 * the span reaches the period, then formats the figures and empties everything for the next
 * window.
 */
#include "sdl/FramePacing.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {

// Takes a copy because nth_element reorders it. An even count gives the upper middle value: 10,
// 20, 30, 40 yields 30.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

double Worst(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace

void FramePacing::Add(double frameSeconds, double busySeconds, double drawSeconds) {
    frames_.push_back(frameSeconds);
    busy_.push_back(busySeconds);
    drawing_.push_back(drawSeconds);
    spanned_ += frameSeconds;
}

std::optional<std::string> FramePacing::TakeReport(int targetFrameRate) {
    if (frames_.empty() || spanned_ < period_) return std::nullopt;
    const int target = targetFrameRate > 0 ? targetFrameRate : 60;
    // A frame is late past one and a half frame times: at a target of 60, above 25 ms.
    const double lateAfter = 1.5 / target;
    const long late = std::count_if(frames_.begin(), frames_.end(),
                                    [lateAfter](double f) { return f > lateAfter; });
    char line[320];
    std::snprintf(line, sizeof line,
                  "[Window] Frame pacing: %.1f Hz over %.1f s at a target of %d; frames %.1f ms "
                  "median, %.1f ms at worst, %ld late; busy %.1f ms median, %.1f ms at worst; "
                  "drawing %.1f ms median",
                  static_cast<double>(frames_.size()) / spanned_, spanned_, target,
                  Median(frames_) * 1e3, Worst(frames_) * 1e3, late, Median(busy_) * 1e3,
                  Worst(busy_) * 1e3, Median(drawing_) * 1e3);
    frames_.clear();
    busy_.clear();
    drawing_.clear();
    spanned_ = 0;
    return std::string(line);
}

}  // namespace Engine
