#pragma once
// The moment a time-limited answer gives up, shared by the search and the SAT solver.

#include <chrono>

namespace Hollowpine::Linkwell::Levels {

class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    /// No limit when the duration is zero or less.
    explicit Deadline(std::chrono::milliseconds limit)
        : limited_(limit.count() > 0), end_(Clock::now() + limit) {}

    bool Limited() const { return limited_; }
    bool Passed() const { return limited_ && Clock::now() >= end_; }

private:
    bool limited_;
    Clock::time_point end_;
};

}  // namespace Hollowpine::Linkwell::Levels
