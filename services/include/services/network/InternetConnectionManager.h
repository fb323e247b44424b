#pragma once
// Answers whether the internet can be reached: site A is asked first and, only when that fails,
// site B (both addresses from the network settings). Any exchange that ends without an error
// counts as reachable; the body is not looked at. A request ends when the game's HTTP client ends
// it, at the latest after its time-out.
//
//   InternetConnectionManager::Instance()->CheckConnection([](bool connected) { ... });
//
// The answer comes later on the main thread, at most once. Several probes may run at once, each
// with its own callback; they stop without answering if the manager is destroyed first.
//
// Log lines: "Connected <address>" when a site answered, "No Connection <site B's address>" when
// neither did.

#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "framework/SingletonComponent.h"
#include "platform/http/HttpClient.h"

namespace Hollowpine::Linkwell {

class InternetConnectionManager : public SingletonComponent<InternetConnectionManager> {
public:
    /// The two addresses; empty ones are filled from the network settings when the manager is
    /// created.
    std::string siteA;
    std::string siteB;
    /// The client the probes use; the game's when not set before the manager is created.
    std::shared_ptr<Platform::HttpClient> http;

    /// Starts the probe; `action` (may be empty) later gets true when a site answered.
    void CheckConnection(std::function<void(bool)> action);

    void Awake() override;

private:
    using Report = std::function<void(bool)>;
    Engine::Routine ProbeSiteA(Report report);
    Engine::Routine ProbeSiteB(Report report);
    /// Asks `address` and waits, frame by frame, until the request has ended.
    Engine::Routine Request(std::string address, bool& reached);
};

}  // namespace Hollowpine::Linkwell
