// The services in the real game binary, headless: the native dialogs driven by input scripts, and
// the game's analytics events landing in the four services' files during a run of the board.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "JsonLines.h"
#include "RunBinary.h"
#include "platform/JsonNode.h"

namespace {

using LinkwellTest::Binary;
using LinkwellTest::LinesOf;
using LinkwellTest::Quote;
using LinkwellTest::ReadJsonLines;
using LinkwellTest::RunShell;
using ShellResult = LinkwellTest::Result;
namespace fs = std::filesystem;

// Starts the game binary headless through a shell command and judges each run by its exit code,
// the text it logs and the analytics files it writes. A test picks a dialog or a board with
// command-line flags, usually drives it with an input script, then searches the captured output
// for the game's own log lines. Runs within one test share a data folder, so a later run starts on
// what the earlier one left.
const std::string kFixtures = LINKWELL_TEST_FIXTURES_DIR;

class ServicesEndToEnd : public ::testing::Test {
protected:
    // The size is fixed because the scripts aim at screen positions: the alert's button at x=270
    // is the middle of a 540 wide window. The language is fixed because the checks compare English
    // text. Callers quote any path inside args themselves.
    ShellResult Run(const std::string& args) {
        return RunShell(Binary() + " --headless --size 540x960 --lang English" + " --data-dir " +
                        Quote(dir.str() + "/data") + " " + args);
    }
    // Starts with a space, so the result can be joined straight onto other arguments.
    static std::string Script(const std::string& name) {
        return " --script " + Quote(kFixtures + "/scripts/" + name);
    }
    // A plain substring match, so a shortened text such as "[Application] Opening" catches an
    // opened address whatever it is.
    static bool Has(const ShellResult& r, const std::string& text) {
        return r.output.find(text) != std::string::npos;
    }

    // gtest builds a new fixture for each test, so tests do not share this folder. The game keeps
    // to the "data" subfolder, which leaves the top level for files the test writes, such as
    // script.txt.
    LinkwellTest::TempDir dir;
};

TEST_F(ServicesEndToEnd, TheAlertsButtonPressedByAScriptClosesIt) {
    ShellResult r = Run("--dialog alert" + Script("dialog_alert_ok.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Has(r, "[NativeUI] Dialog shown: No video available")) << r.output;
    // Pins the layout the script relies on: if the button moves, this shows why the tap missed.
    EXPECT_TRUE(Has(r, "[NativeUI] Dialog button ok x=270 y=543")) << "the script aims there";
    EXPECT_TRUE(Has(r, "[NativeUI] Dialog closed by ok")) << r.output;
}

TEST_F(ServicesEndToEnd, TheBackKeyClosesADialog) {
    for (const char* dialog : {"alert", "rate"}) {
        ShellResult r = Run(std::string("--dialog ") + dialog + Script("dialog_back.txt"));
        EXPECT_TRUE(Has(r, "[NativeUI] Dialog closed by back")) << dialog << "\n" << r.output;
        // Matters for the rating dialog, whose rate button opens an address: leaving by the back
        // key must not count as agreeing.
        EXPECT_FALSE(Has(r, "[Application] Opening")) << dialog;
    }
}

TEST_F(ServicesEndToEnd, TheRatingDialogsRateOpensTheStoreAddressAndNotNowDoesNot) {
    // The expected address comes from the game's own settings, so a new store address needs no
    // change here.
    auto settings = Platform::JsonNode::Parse(
        LinkwellTest::ReadText(fs::path(LINKWELL_TEST_ASSETS_DIR) / "services.json"));
    ASSERT_TRUE(settings);
    const std::string store = (*settings)["native_ui"]["store_url"].AsString();
    // With an empty address the search below would match any "Opening " line and prove nothing.
    ASSERT_FALSE(store.empty());

    ShellResult rate = Run("--dialog rate" + Script("dialog_rate.txt"));
    EXPECT_TRUE(Has(rate, "[NativeUI] Dialog button rate x=367 y=543")) << "the script aims there";
    EXPECT_TRUE(Has(rate, "[NativeUI] Dialog closed by rate")) << rate.output;
    EXPECT_TRUE(Has(rate, "[Application] Opening " + store)) << rate.output;

    ShellResult later = Run("--dialog rate" + Script("dialog_rate_later.txt"));
    EXPECT_TRUE(Has(later, "[NativeUI] Dialog closed by later")) << later.output;
    EXPECT_FALSE(Has(later, "[Application] Opening"));
}

TEST_F(ServicesEndToEnd, AToastIsGoneAfterItsTime) {
    // At 60 frames a second the two runs bracket the toast's end: still up after 120 frames, gone
    // by 180.
    ShellResult during = Run("--dialog toast --frames 120");  // two seconds
    EXPECT_TRUE(Has(during, "[NativeUI] Toast shown: You got a free hint!")) << during.output;
    EXPECT_FALSE(Has(during, "[NativeUI] Toast gone"));
    ShellResult after = Run("--dialog toast --frames 180");  // three seconds
    EXPECT_TRUE(Has(after, "[NativeUI] Toast gone: You got a free hint!")) << after.output;
}

TEST_F(ServicesEndToEnd, TheBoardsEventsLandInTheFourFiles) {
    // The solving script, after a trip to the background.
    std::ofstream(dir.path() / "script.txt")
        << "pause\nwait 1\nresume\n"
        << LinkwellTest::ReadText(kFixtures + "/scripts/solve_five_by_five.txt");
    ShellResult r = Run("--board " + Quote(kFixtures + "/levels/five_by_five.txt") + " --script " +
                        Quote(dir.str() + "/script.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(Has(r, "Board solved")) << r.output;

    const fs::path files = dir.path() / "data" / "analytics";
    struct Service {
        const char* file;
        const char* eventType;
    };
    // The services name their event lines differently: social_events uses "app_event", the others
    // "event". The type is therefore part of each row.
    for (Service s : {Service{"device_analytics", "event"}, Service{"social_events", "app_event"},
                      Service{"product_analytics", "event"}, Service{"attribution", "event"}}) {
        auto lines = ReadJsonLines(files / (std::string(s.file) + ".jsonl"));
        std::vector<std::string> names;
        for (const auto& line : LinesOf(lines, s.eventType))
            names.push_back(line["name"].AsString());
        // Compares the whole list, so a missing, doubled or reordered event fails. The script
        // leaves for the background before it solves, which puts both focus events between the
        // start and the achievement.
        EXPECT_EQ(names, (std::vector<std::string>{"level_started", "game_app_minimized",
                                                   "game_app_focused", "level_achieved"}))
            << s.file;
        // Covers lines of every type, not just the events picked out above.
        for (const auto& line : lines) {
            EXPECT_FALSE(line["time"].AsString().empty()) << s.file;
            EXPECT_FALSE(line["session"].AsString().empty()) << s.file;
        }
    }
    auto device = ReadJsonLines(files / "device_analytics.jsonl");
    EXPECT_EQ(LinesOf(device, "session_pause").size(), 1u);
    EXPECT_EQ(LinesOf(device, "session_resume").size(), 1u) << "a short trip keeps the session";
    EXPECT_EQ(LinesOf(device, "session_end").size(), 1u) << "closing the game ends it";
    auto started = LinesOf(device, "event", "level_started");
    ASSERT_EQ(started.size(), 1u);
    // Compared as JSON text, so the order of the keys counts as well as their values.
    EXPECT_EQ(started[0]["params"].ToJson(), R"({"pack":"board","level_counter":1,"level_id":1})");
}

TEST_F(ServicesEndToEnd, EachHintOnTheBoardIsReported) {
    ShellResult r = Run("--board " + Quote(kFixtures + "/levels/five_by_five.txt") +
                        Script("hints_five_by_five.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto product = ReadJsonLines(dir.path() / "data" / "analytics" / "product_analytics.jsonl");
    // One event per hint, five in this script, and the board still ends up solved and reported
    // once.
    EXPECT_EQ(LinesOf(product, "event", "hint_used").size(), 5u);
    EXPECT_EQ(LinesOf(product, "event", "level_achieved").size(), 1u);
}

}  // namespace
