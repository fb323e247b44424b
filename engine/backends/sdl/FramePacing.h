#pragma once
// How a window's frames keep time, summed up every couple of seconds for the log (the window's
// --frame-log switch), one line each:
//   [Window] Frame pacing: 60.0 Hz over 2.0 s at a target of 60; frames 16.7 ms median,
//   17.4 ms at worst, 0 late; busy 2.1 ms median, 3.9 ms at worst; drawing 1.2 ms median
// A frame is the time from one frame's start to the next one's, what the player sees; busy is
// the part of it spent working (input, updates, drawing, presenting) rather than waiting for the
// next frame; drawing is the interface's drawing and the present. A late frame took more than one
// and a half frames of the target rate: the player saw the one before it twice.

#include <optional>
#include <string>
#include <vector>

namespace Engine {

class FramePacing {
public:
    explicit FramePacing(double periodSeconds = 2.0) : period_(periodSeconds) {}

    /// One frame's times, in seconds.
    void Add(double frameSeconds, double busySeconds, double drawSeconds);
    /// The line for the frames since the last one, once they span the period (then it starts
    /// over); nothing before.
    std::optional<std::string> TakeReport(int targetFrameRate);

private:
    double period_;
    double spanned_ = 0;
    std::vector<double> frames_, busy_, drawing_;
};

}  // namespace Engine
