#pragma once
// The moment a time-limited answer gives up, shared by the search and the SAT solver.

#include <atomic>
#include <chrono>

namespace Hollowpine::Linkwell::Levels {

class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    /// No limit when the duration is zero or less.
    explicit Deadline(std::chrono::milliseconds limit)
        : limited_(limit.count() > 0), end_(Clock::now() + limit) {}

    /// The same moment, or sooner once `stop` is set: how searches running side by side stop
    /// the others when one has the answer.
    Deadline(const Deadline& outer, const std::atomic<bool>& stop)
        : limited_(outer.limited_), end_(outer.end_), stop_(&stop) {}

    bool Limited() const { return limited_; }
    bool Passed() const {
        return (stop_ && stop_->load(std::memory_order_relaxed)) ||
               (limited_ && Clock::now() >= end_);
    }

private:
    bool limited_;
    Clock::time_point end_;
    const std::atomic<bool>* stop_ = nullptr;
};

}  // namespace Hollowpine::Linkwell::Levels
