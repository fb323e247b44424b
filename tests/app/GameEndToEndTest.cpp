// The game in the real binary, headless: --level starts a level of the catalogue through the game
// manager, an input script made from the level's own solution solves it, the level-complete popup
// opens with the result, its Next button starts the next level, and the progress is in save.json
// and the counters in the preferences when the run has ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "BoardLayoutScript.h"
#include "EngineFixture.h"
#include "JsonLines.h"
#include "ReturningPlayer.h"
#include "RunBinary.h"
#include "board/LevelData.h"
#include "platform/JsonNode.h"

namespace {

using LinkwellTest::Binary;
using LinkwellTest::Quote;
using LinkwellTest::RunShell;
using ShellResult = LinkwellTest::Result;
namespace fs = std::filesystem;

const std::string kLevel = "classic_5x5:1";
const fs::path kLevelFile = fs::path(LINKWELL_TEST_ASSETS_DIR) / "levels/classic_5x5/1.txt";

class GameEndToEnd : public ::testing::Test {
protected:
    /// A run on its own data folder, as a player who has answered the question about
    /// personalised ads (so it does not cover the game screen).
    ShellResult Run(const std::string& data, const std::string& args) {
        if (!fs::exists(Path(data))) LinkwellTest::AnsweredAdConsent(Path(data));
        return RunShell(Binary() + " --headless --size 540x960 --lang English --level " + kLevel +
                        " --data-dir " + Quote(Path(data)) + " " + args);
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }

    /// One gesture a line along the level's solution, aimed by the board's layout line.
    static std::string SolveScript(const std::string& output) {
        const std::optional<LinkwellTest::BoardLayout> board =
            LinkwellTest::FindBoardLayout(output);
        EXPECT_TRUE(board) << output;
        if (!board) return {};
        Hollowpine::Linkwell::LevelData level(Hollowpine::Linkwell::LevelFile::FromPath(kLevelFile),
                                              "classic_5x5", 0);
        // The home screen slides away over the game screen first (the game screen lies under the
        // game's column of menus and its top bar).
        return "wait 0.5\n" + LinkwellTest::LinesScript(*board, level.LinePositions());
    }

    std::string WriteScript(const std::string& name, const std::string& text) {
        std::ofstream(Path(name)) << text;
        return " --script " + Quote(Path(name));
    }

    static int Occurrences(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    LinkwellTest::TempDir dir;
};

TEST_F(GameEndToEnd, ALevelStartedByLevelIsSolvedByScriptAndNextKeepsTheProgress) {
    // Where the cells are, and from them the solving script.
    const ShellResult first = Run("layout", "--frames 3");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string solve = SolveScript(first.output);
    ASSERT_FALSE(solve.empty());

    // Where the popup's buttons are, once it is in.
    const ShellResult look = Run("look", WriteScript("look.txt", solve + "wait 1.0\nquit\n"));
    ASSERT_EQ(look.exitCode, 0) << look.output;
    std::smatch m;
    const std::regex buttons(R"(Level complete popup buttons next=(\d+),(\d+) )");
    ASSERT_TRUE(std::regex_search(look.output, m, buttons)) << look.output;
    const std::string next = m[1].str() + " " + m[2].str();

    // The whole run: solve, see the popup, press Next, and quit.
    const std::string shot = Path("popup.png");
    const ShellResult run =
        Run("game", WriteScript("play.txt", solve + "wait 1.5\nscreenshot " + shot + "\ntap " +
                                                next + "\nwait 0.5\nquit\n"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;
    EXPECT_NE(out.find("Board solved moves=6 lines=6"), std::string::npos) << out;
    EXPECT_NE(out.find("Level complete popup level=1 moves=6 lines=6 star=1 gift=0 last=0"),
              std::string::npos)
        << out;
    EXPECT_TRUE(fs::is_regular_file(shot));
    EXPECT_EQ(Occurrences(out, "Board layout "), 2) << "level 2 was set up";
    EXPECT_EQ(Occurrences(out, "Inter showed"), 2) << "each start asks for an interstitial";
    EXPECT_EQ(Occurrences(out, "[ScreenController] Showing screen game"), 1)
        << "next stays on the game screen";

    // The progress and the counters outlive the run.
    const std::optional<Platform::JsonNode> save =
        Platform::JsonNode::Parse(LinkwellTest::ReadText(Path("game/save.json")));
    ASSERT_TRUE(save) << "save.json";
    const Platform::JsonNode game = (*save)["game"];
    EXPECT_EQ(game["last_completed"][0]["pack_id"].AsString(), "classic_5x5");
    EXPECT_EQ(game["last_completed"][0]["last_completed_level"].AsInt(), 0);
    EXPECT_EQ(game["level_statuses"][0]["level_statuses"].AsString(), "0_1");
    EXPECT_EQ(game["star_amount"].AsInt(), 1);
    EXPECT_EQ(game["hint_amount"].AsInt(), 5);
    EXPECT_EQ(game["num_levels_till_ad"].AsInt(), -1);
    ASSERT_EQ(game["level_save_datas"].Count(), 1) << "the next level, begun";
    EXPECT_EQ(game["level_save_datas"][0]["id"].AsString(), "classic_5x5_2");
    const std::optional<Platform::JsonNode> preferences =
        Platform::JsonNode::Parse(LinkwellTest::ReadText(Path("game/preferences.json")));
    ASSERT_TRUE(preferences) << "preferences.json";
    EXPECT_EQ((*preferences)["StartedLevels"].AsInt(), 2);
    EXPECT_EQ((*preferences)["CompletedLevels"].AsInt(), 1);
}

TEST_F(GameEndToEnd, TheGamesEventsAndATripToTheBackgroundLandInTheAnalyticsFiles) {
    const std::string solve = SolveScript(Run("layout", "--frames 3").output);
    const ShellResult r =
        Run("game", WriteScript("play.txt", "wait 0.2\npause\nwait 0.5\nresume\n" + solve +
                                                "wait 0.5\nquit\n"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const fs::path files = dir.path() / "game" / "analytics";
    const std::vector<std::string> game = {"level_started", "game_app_minimized",
                                           "game_app_focused", "level_achieved"};
    for (const char* file : {"device_analytics", "product_analytics", "attribution"}) {
        SCOPED_TRACE(file);
        std::vector<std::string> names;
        for (const auto& line : LinkwellTest::LinesOf(
                 LinkwellTest::ReadJsonLines(files / (std::string(file) + ".jsonl")), "event"))
            if (std::find(game.begin(), game.end(), line["name"].AsString()) != game.end())
                names.push_back(line["name"].AsString());
        EXPECT_EQ(names, game) << "one trip to the background, reported once";
    }
    const auto device = LinkwellTest::ReadJsonLines(files / "device_analytics.jsonl");
    const auto started = LinkwellTest::LinesOf(device, "event", "level_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["params"].ToJson(),
              R"({"pack":"First Steps","level_counter":1,"level_id":1})");
    EXPECT_EQ(LinkwellTest::LinesOf(device, "event", "launch_screen_disappear").size(), 1u);
}

TEST_F(GameEndToEnd, TheSolutionIsShownAfterTheSolveOnlyAndLeavesTheGameAsTheSolveLeftIt) {
    const std::string solve = SolveScript(Run("layout", "--frames 3").output);
    ASSERT_FALSE(solve.empty());

    // Before the level is solved there is no button to press.
    const ShellResult early =
        Run("early", WriteScript("early.txt", "wait 0.5\npress ShowSolutionButton\nquit\n"));
    EXPECT_EQ(early.exitCode, 1) << early.output;

    // A solve left alone, and the same solve with its solution shown: to its end, then cut short
    // by the back key (which closes neither the game nor the result), then by a tap on the board
    // (which draws nothing).
    const ShellResult plain = Run("plain", WriteScript("plain.txt", solve + "wait 1.5\nquit\n"));
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    const std::string mid = Path("solution-mid.png"), end = Path("solution-end.png");
    const ShellResult shown =
        Run("shown", WriteScript("shown.txt", solve +
                                                  "wait 1.5\npress ShowSolutionButton\nwait 1.2\n"
                                                  "screenshot " +
                                                  mid + "\nwait 6\nscreenshot " + end +
                                                  "\npress ShowSolutionButton\nwait 0.8\nback\n"
                                                  "wait 0.8\npress ShowSolutionButton\nwait 0.8\n"
                                                  "tap 270 480\nwait 0.8\nquit\n"));
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_EQ(Occurrences(shown.output, "Level complete popup buttons next="), 4)
        << "the result came back after each showing" << shown.output;
    EXPECT_EQ(Occurrences(shown.output, "Board layout "), 1) << "no level was set up again";
    EXPECT_EQ(Occurrences(shown.output, "Board solved "), 1) << "no second solve";
    EXPECT_EQ(Occurrences(shown.output, "Inter showed"), 1);
    EXPECT_TRUE(fs::is_regular_file(mid));
    EXPECT_TRUE(fs::is_regular_file(end));
    EXPECT_NE(LinkwellTest::ReadText(mid), LinkwellTest::ReadText(end));

    // The save and the counters are those of the solve alone.
    auto game = [this](const std::string& run) {
        const auto save =
            Platform::JsonNode::Parse(LinkwellTest::ReadText(Path(run + "/save.json")));
        return save ? (*save)["game"].ToJson() : std::string("no save.json");
    };
    EXPECT_EQ(game("shown"), game("plain"));
    EXPECT_EQ(LinkwellTest::ReadText(Path("shown/preferences.json")),
              LinkwellTest::ReadText(Path("plain/preferences.json")));
    const auto device =
        LinkwellTest::ReadJsonLines(dir.path() / "shown" / "analytics" / "device_analytics.jsonl");
    const auto solutions = LinkwellTest::LinesOf(device, "event", "solution_shown");
    ASSERT_EQ(solutions.size(), 3u);
    EXPECT_EQ(solutions[0]["params"].ToJson(), R"({"pack":"First Steps","level_id":1})");
}

TEST_F(GameEndToEnd, ALevelTheCatalogueDoesNotHaveStopsTheRunWithAMessage) {
    struct Case {
        std::string level;
        std::string message;
    };
    const Case cases[] = {
        {"classic_5x5", "option --level wants PACK:N (N from 1), got 'classic_5x5'"},
        {"classic_5x5:0", "option --level wants PACK:N (N from 1), got 'classic_5x5:0'"},
        {"moon_9x9:1",
         "option --level: the catalogue has no pack 'moon_9x9' (its packs: "
         "classic_5x5, classic_6x6"},
        {"classic_5x5:51", "option --level: pack 'classic_5x5' has 50 levels, not 51"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const ShellResult r = RunShell(Binary() + " --headless --frames 2 --data-dir " +
                                       Quote(Path("bad")) + " --level " + Quote(c.level));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

}  // namespace
