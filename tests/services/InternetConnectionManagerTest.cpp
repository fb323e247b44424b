// The connectivity probe against real servers on 127.0.0.1: site A first, site B only when A
// fails, one answer per probe.

#include "services/network/InternetConnectionManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LocalHttpServer.h"
#include "NetworkTestSupport.h"
#include "engine/GameObject.h"

namespace {

using Hollowpine::Linkwell::InternetConnectionManager;
using LinkwellTest::LocalHttpServer;

// Probes local HTTP servers and checks the answer, the log line and which site was asked. Manager
// builds a component with two site addresses and its own client; CheckConnection starts a probe,
// and FramesUntil keeps frames running until the callback has stored an answer. The callbacks
// capture locals of the test by reference, so a test waits for the answer or destroys the manager
// before those locals go.
class ConnectivityTest : public LinkwellTest::NetworkTest {
protected:
    InternetConnectionManager& Manager(const std::string& a, const std::string& b) {
        Platform::HttpClientSettings s;
        s.timeoutSeconds = 0.8;  // room for a loaded machine; "late" answers come well after it
        auto& manager = Engine::GameObject::Create("InternetConnectionManager")
                            .AddComponent<InternetConnectionManager>();
        manager.siteA = a;
        manager.siteB = b;
        manager.http = std::make_shared<Platform::HttpClient>(s);
        return manager;
    }
};

enum class Site { Up, Down, Late };

struct ProbeCase {
    const char* what;
    Site a, b;
    bool expected;
    // Counts what reaches /b on the running server. It is 0 for "both down" as well, because B is
    // then an address on a server that is down, where a request can't be counted.
    int requestsToB;
    const char* lastLine;  // with "A" / "B" standing for the sites' addresses
};

TEST_F(ConnectivityTest, AsksSiteAThenSiteBOnlyWhenANeedsIt) {
    const ProbeCase cases[] = {
        {"A up", Site::Up, Site::Up, true, 0, "Connected A"},
        {"A down, B up", Site::Down, Site::Up, true, 1, "Connected B"},
        {"both down", Site::Down, Site::Down, false, 0, "No Connection B"},
        {"A answers after the time-out, B down", Site::Late, Site::Down, false, 0,
         "No Connection B"},
        {"A answers after the time-out, B up", Site::Late, Site::Up, true, 1, "Connected B"},
    };
    for (const ProbeCase& c : cases) {
        LocalHttpServer server;
        server.Serve("/a", 200, "<html>A</html>");
        server.Serve("/b", 200, "<html>B</html>");
        // 3.0 s is well past the client's 0.8 s, so a Late site counts as failed and B is asked,
        // although A would answer in the end.
        server.ServeLate("/late", 3.0, "<html>late</html>");
        server.Start();
        auto address = [&server](Site site, const std::string& path) {
            return site == Site::Up     ? server.Url(path)
                   : site == Site::Late ? server.Url("/late")
                                        : LinkwellTest::AddressOfServerThatIsDown(path);
        };
        const std::string a = address(c.a, "/a"), b = address(c.b, "/b");
        auto& manager = Manager(a, b);

        LinkwellTest::LogCapture log;
        std::vector<bool> answers;
        manager.CheckConnection([&answers](bool connected) { answers.push_back(connected); });
        EXPECT_TRUE(answers.empty()) << c.what << ": the probe answers later, not in the call";
        ASSERT_TRUE(FramesUntil([&answers] { return !answers.empty(); })) << c.what;
        Frames(5);  // nothing more comes

        // Comparing the whole list catches a wrong answer and a second one at once.
        EXPECT_EQ(answers, std::vector<bool>{c.expected}) << c.what;
        EXPECT_EQ(server.Hits("/b"), c.requestsToB) << c.what;
        std::string expectedLine = c.lastLine;
        // Swaps the closing letter for the address: "Connected A" becomes "Connected " followed by
        // the URL in a, and "No Connection B" ends in the one in b.
        expectedLine.replace(expectedLine.size() - 1, 1, expectedLine.back() == 'A' ? a : b);
        EXPECT_EQ(log.Count(expectedLine), 1) << c.what << ": " << expectedLine;
        // Destroyed, with a frame to follow, while this case's server still exists; the next case
        // builds its own manager.
        Engine::Destroy(manager.gameObject());
        Frames(1);
    }
}

TEST_F(ConnectivityTest, ProbesRunSideBySideAndAnEmptyActionIsFine) {
    LocalHttpServer server;
    server.Serve("/a", 200, "A");
    server.ServeLate("/slow", 0.2, "slow but fine");
    server.Start();
    auto& fast = Manager(server.Url("/a"), server.Url("/a"));
    std::vector<std::string> order;
    // This probe has no one to tell and must not disturb the two after it.
    fast.CheckConnection(nullptr);
    fast.siteA = server.Url("/slow");
    // siteA changes right after the call, so the probe has to keep the address it started with.
    // The slow one starts first and takes 0.2 s; the later one to /a overtakes it, which a queue
    // of probes would not allow.
    fast.CheckConnection([&order](bool ok) { order.push_back(ok ? "slow up" : "slow down"); });
    fast.siteA = server.Url("/a");
    fast.CheckConnection([&order](bool ok) { order.push_back(ok ? "fast up" : "fast down"); });
    ASSERT_TRUE(FramesUntil([&order] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"fast up", "slow up"}));
}

TEST_F(ConnectivityTest, AProbeWhoseManagerIsGoneNeverAnswers) {
    LinkwellTest::SilentServer silent;
    auto& manager = Manager(silent.Url("/"), silent.Url("/"));
    bool answered = false;
    manager.CheckConnection([&answered](bool) { answered = true; });
    Engine::Destroy(manager.gameObject());
    Frames(1);
    // False is the pass here: FramesUntil ran its 0.6 s without the callback setting the flag.
    EXPECT_FALSE(FramesUntil([&answered] { return answered; }, 0.6));
}

}  // namespace
