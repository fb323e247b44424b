#pragma once
// Running headless frames until something has happened, for tests whose answers come from a
// real server through the HTTP client's worker.

#include <chrono>
#include <functional>
#include <thread>

#include "EngineFixture.h"

namespace LinkwellTest {

class NetworkTest : public EngineTest {
protected:
    /// Runs frames until `done` holds; false when it still does not after `limit` seconds of
    /// real time.
    bool FramesUntil(const std::function<bool()>& done, double limit = 10.0) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            runtime->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

}  // namespace LinkwellTest
