// The game's ads in the real binary, headless, from a first start: the question about personalised
// ads, then every ad the advertising controller shows, driven by an input script, each in a
// screenshot; and the alert a player sees when no rewarded video is loaded, with the internet out
// of reach (as in every test) and with it answering (a server on 127.0.0.1 stands in for the
// probe's sites).

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "JsonLines.h"
#include "LocalHttpServer.h"
#include "RunBinary.h"
#include "platform/JsonNode.h"

namespace {

using LinkwellTest::Quote;
using LinkwellTest::Result;
namespace fs = std::filesystem;

const std::string kFixtures = LINKWELL_TEST_FIXTURES_DIR;

class AdsEndToEnd : public ::testing::Test {
protected:
    /// The gallery run in the test's folder (where the script's screenshots land).
    Result Run(const std::string& args) {
        return LinkwellTest::RunShell("cd " + Quote(dir.str()) + " && " + LinkwellTest::Binary() +
                                      " --gallery --headless --size 540x960 --lang English "
                                      "--data-dir data " +
                                      args);
    }
    /// Where `text` first appears after `from`, or npos.
    static size_t After(const Result& r, size_t from, const std::string& text) {
        return from == std::string::npos ? from : r.output.find(text, from);
    }
    /// The colour of a screenshot's pixel, as 0xRRGGBB.
    std::uint32_t Pixel(const std::string& png, int x, int y) {
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(
            IMG_Load((dir.path() / png).string().c_str()), SDL_FreeSurface);
        if (!loaded) return 0xFFFFFFFFu;
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(
            SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
        auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
    }

    LinkwellTest::TempDir dir;
};

TEST_F(AdsEndToEnd, AScriptCallsUpEveryAdFromAFirstStart) {
    Result r = Run("--script " + Quote(kFixtures + "/scripts/ads_gallery.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // In the order the script plays them; each step's line after the one before.
    const std::vector<std::string> steps = {
        "Screenshot written to ads-consent.png",
        "[ADSController] Personalised ads declined",
        "[AdsSdkCallbacks] Banner Loaded System time ",
        "[AdsDemo] Banner: on screen",
        "Screenshot written to ads-banner.png",
        "[AdsDemo] Interstitial: on screen",
        "Screenshot written to ads-interstitial.png",
        "[AdsSdkCallbacks] OnInterstitialDismissedEvent lw-android-interstitial-01 System time ",
        "[AdsDemo] Rewarded video: on screen",
        "[AdsSdkCallbacks] OnRewardedAdDisplayedEvent lw-android-rewarded-01 System time ",
        "[AdsDemo] Rewarded video: reward granted",
        "Screenshot written to ads-rewarded.png",
        "[AdsSdkCallbacks] OnRewardedAdDismissedEvent lw-android-rewarded-01 System time ",
        "[AdsDemo] Rewarded video: none loaded",
        "[NativeUI] Dialog shown: No internet connection",
        "Screenshot written to ads-no-video.png",
        "[NativeUI] Dialog closed by ok",
    };
    size_t at = 0;
    for (const std::string& step : steps) {
        at = After(r, at, step);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << step << "\n"
                                         << r.output;
    }
    EXPECT_EQ(r.output.find("lw-sim-"), std::string::npos) << "the SDK key stays out of the log";

    // What the player saw: the banner's white strip at the bottom; full-screen ads over the
    // gallery's header.
    EXPECT_EQ(Pixel("ads-banner.png", 4, 955), 0xFFFFFFu);
    EXPECT_NE(Pixel("ads-consent.png", 4, 955), 0xFFFFFFu);
    EXPECT_NE(Pixel("ads-interstitial.png", 100, 8), Pixel("ads-banner.png", 100, 8));

    // The answer is in the save file, and the events reached the analytics services.
    auto save = Platform::JsonNode::Parse(LinkwellTest::ReadText(dir.path() / "data/save.json"));
    ASSERT_TRUE(save);
    EXPECT_EQ((*save)["ads_controller"].ToJson(), R"({"ad_consent":false})");
    auto events =
        LinkwellTest::ReadJsonLines(dir.path() / "data/analytics/product_analytics.jsonl");
    for (const char* name : {"ads_banner_showed", "ads_interstitial_showed",
                             "ads_interstitial_closed", "ads_rewarded_reward", "no_internet_shown"})
        EXPECT_EQ(LinkwellTest::LinesOf(events, "event", name).size(), 1u) << name;
}

TEST_F(AdsEndToEnd, WithTheInternetUpThePlayerIsToldNoVideoIsAvailable) {
    LinkwellTest::LocalHttpServer server;
    server.Serve("/", 200, "<html>search</html>");
    server.Start();
    // The game's assets, with the probe's two sites on the local server.
    const fs::path assets = dir.path() / "assets";
    fs::create_directories(assets);
    for (const auto& entry : fs::directory_iterator(LINKWELL_TEST_ASSETS_DIR))
        if (entry.path().filename() != "network.json")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    std::string network =
        LinkwellTest::ReadText(fs::path(LINKWELL_TEST_ASSETS_DIR) / "network.json");
    auto settings = Platform::JsonNode::Parse(network);
    ASSERT_TRUE(settings);
    for (const char* site : {"siteA", "siteB"}) {
        const std::string address = (*settings)["connectivity"][site].AsString();
        ASSERT_FALSE(address.empty()) << site;
        network.replace(network.find(address), address.size(), server.Url("/"));
    }
    std::ofstream(assets / "network.json") << network;
    // Declined at once, the reward button tapped before the SDK has loaded anything. The probe's
    // answer takes real time while a headless frame takes almost none: a long wait in frames.
    std::ofstream(dir.path() / "script.txt") << "wait 0.3\ntap 270 619\nwait 0.3\n"
                                                "tap 140 285\nwait 60\nscreenshot no-video.png\n";

    Result r = Run("--assets " + Quote(assets.string()) + " --script script.txt");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    size_t at = After(r, 0, "[AdsDemo] Rewarded video: none loaded");
    at = After(r, at, "Connected " + server.Url("/"));
    at = After(r, at, "[NativeUI] Dialog shown: No video available");
    EXPECT_NE(at, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("No internet connection"), std::string::npos);
    EXPECT_GE(server.Hits("/"), 1);
}

}  // namespace
