#pragma once
// What the analytics services need of the clock and of chance: the wall-clock time stamped on
// every line, a steady clock for session time-outs, fresh session ids and key fingerprints.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Platform::Analytics {

struct ServiceClock {
    /// Milliseconds since 1 January 1970 UTC (the time stamp of each line).
    std::function<std::int64_t()> unixMillis;
    /// Seconds of a clock that never jumps (sessions measure pauses with it).
    std::function<double()> steadySeconds;

    /// The system's clocks.
    static ServiceClock System();
};

/// "2024-05-01T12:34:56.789Z".
std::string FormatUtc(std::int64_t unixMillis);

/// A fresh random id, 32 lower-case hexadecimal digits in the 8-4-4-4-12 grouping.
std::string NewSessionId();

/// What the files and the log show in place of a key or an application id: "fp:" and 16
/// hexadecimal digits of a 64-bit FNV-1a hash. It tells two keys apart without giving either
/// away. An empty key gives "none".
std::string Fingerprint(std::string_view key);

}  // namespace Platform::Analytics
