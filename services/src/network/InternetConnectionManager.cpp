/*
 * Finds out whether the internet can be reached by requesting site A and, only if that fails, site
 * B. CheckConnection starts the chain as a routine, and the answer comes later through the
 * callback. Both probes wait on Request, which polls an HTTP operation until it is done.
 */
#include "services/network/InternetConnectionManager.h"

#include <utility>

#include "engine/Log.h"
#include "services/network/NetworkSettings.h"

namespace Hollowpine::Linkwell {

namespace {

/// A request that nobody waits for any more (its probe was stopped) is cancelled.
struct CancelUnlessDone {
    std::shared_ptr<Platform::HttpOperation> op;
    // The guard lives in the coroutine frame of Request, so destroying a suspended routine runs
    // this and cancels the pending request. After normal completion it does nothing.
    ~CancelUnlessDone() {
        if (op && !op->IsDone()) op->Cancel();
    }
};

}  // namespace

void InternetConnectionManager::Awake() {
    SingletonComponent::Awake();
    const NetworkSettings& settings = GameNetworkSettings();
    // Sites and a client that were set before Awake are kept; the settings only fill the gaps.
    if (siteA.empty()) siteA = settings.probeSiteA;
    if (siteB.empty()) siteB = settings.probeSiteB;
    if (!http) http = GameHttpClient();
}

void InternetConnectionManager::CheckConnection(std::function<void(bool)> action) {
    StartRoutine(ProbeSiteA([action = std::move(action)](bool connected) {
        if (action) action(connected);
    }));
}

Engine::Routine InternetConnectionManager::ProbeSiteA(Report report) {
    bool reached = false;
    co_await Request(siteA, reached);
    if (reached) {
        Engine::Log::Info("Connected " + siteA);
        report(true);
        co_return;
    }
    // The second probe runs as its own routine and takes over the report, so the callback gets a
    // single answer, from whichever probe ends the chain.
    StartRoutine(ProbeSiteB(std::move(report)));
}

Engine::Routine InternetConnectionManager::ProbeSiteB(Report report) {
    bool reached = false;
    co_await Request(siteB, reached);
    Engine::Log::Info((reached ? "Connected " : "No Connection ") + siteB);
    report(reached);
}

// The address is taken by value so that the frame owns its copy across the wait. The reference
// stays valid because the awaiting probe holds the variable in its own suspended frame.
Engine::Routine InternetConnectionManager::Request(std::string address, bool& reached) {
    if (!http) http = GameHttpClient();
    CancelUnlessDone request{http->Get(address)};
    std::shared_ptr<Platform::HttpOperation> op = request.op;
    Engine::WaitUntil ended{[op] { return op->IsDone(); }};  // named: see WaitUntil
    co_await ended;
    reached = op->Response().Succeeded();
}

}  // namespace Hollowpine::Linkwell
