// The whole game through the real binary, headless, driven by input scripts as a player drives
// it: a new player's walk from the home screen through the bundles and a pack to a solved first
// level, the level-complete popup, the next level solved too, and the progress in save.json; a
// restart that finds a half-drawn level exactly as it was left; rewarded videos that give hints
// and open a pack; and the back key from the game screen all the way home and out of the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ReturningPlayer.h"
#include "RunBinary.h"
#include "board/LevelData.h"
#include "platform/JsonNode.h"

namespace {

using LinkwellTest::Quote;
using LinkwellTest::Result;
namespace fs = std::filesystem;

/// The shipped level's solution as script paths, one gesture a line (lines [from, to)).
std::string SolutionPaths(const std::string& pack, int number, size_t from = 0, size_t to = 1000) {
    Hollowpine::Linkwell::LevelData level(Hollowpine::Linkwell::LevelFile::FromPath(
                                              std::string(LINKWELL_SOURCE_DIR) + "/assets/levels/" +
                                              pack + "/" + std::to_string(number) + ".txt"),
                                          pack, number - 1);
    std::string script;
    const auto& lines = level.LinePositions();
    for (size_t i = from; i < lines.size() && i < to; ++i) {
        script += "path";
        for (const auto& cell : lines[i])
            script += " " + std::to_string(cell.row) + "," + std::to_string(cell.col);
        script += "\n";
    }
    return script;
}

class PlayerEndToEnd : public ::testing::Test {
protected:
    /// The game on a phone, with its data in the test's folder; the script is written there.
    Result Play(const std::string& name, const std::string& script) {
        const fs::path file = dir.path() / (name + ".txt");
        std::ofstream(file) << script;
        return LinkwellTest::RunShell(LinkwellTest::Binary() +
                                      " --headless --size 1080x1920 --dpi 420 --lang English "
                                      "--data-dir " +
                                      Quote((dir.path() / "data").string()) + " --script " +
                                      Quote(file.string()));
    }

    /// A player who has answered the question about personalised ads (with `game` as the save's
    /// "game" section, when given).
    void AnsweredConsent(const std::string& game = "") {
        LinkwellTest::AnsweredAdConsent(dir.path() / "data");
        if (!game.empty())
            std::ofstream(dir.path() / "data" / "save.json")
                << "{\"ads_controller\":{\"ad_consent\":false},\"game\":" + game + "}";
    }

    /// The save file's "game" section.
    Platform::JsonNode Game() {
        std::ifstream in(dir.path() / "data" / "save.json");
        std::stringstream text;
        text << in.rdbuf();
        std::optional<Platform::JsonNode> root = Platform::JsonNode::Parse(text.str());
        EXPECT_TRUE(root) << text.str();
        return root ? (*root)["game"] : Platform::JsonNode();
    }

    /// Where `text` appears in the output after `from`, or fails the test.
    static size_t Next(const Result& r, const std::string& text, size_t from) {
        const size_t at = r.output.find(text, from);
        EXPECT_NE(at, std::string::npos) << "no \"" << text << "\" after offset " << from;
        return at == std::string::npos ? from : at + text.size();
    }

    LinkwellTest::TempDir dir;
};

/// From the home screen of a player who has answered the question about personalised ads to
/// the first pack's level list, once the first ads have loaded (at most 2.5 s: the SDK's start
/// and a load with its latency).
const char* kToTheFirstPack =
    "wait 3\n"
    "press HomePlay\n"
    "wait 0.8\n"
    "press PackRow\n"
    "wait 0.8\n";

/// The first level started in a run shows an interstitial (loaded by then): closed once its
/// countdown allows.
const char* kPastTheInterstitial =
    "wait 5.5\n"
    "press AdClose\n"
    "wait 0.5\n";

TEST_F(PlayerEndToEnd, ANewPlayerSolvesTheFirstTwoLevels) {
    const std::string script = std::string(
                                   "wait 0.5\n"
                                   "press DeclineButton\n") +
                               kToTheFirstPack + "press LevelButton\n" + kPastTheInterstitial +
                               SolutionPaths("classic_5x5", 1) +
                               "wait 2.5\n"
                               "press NextButton\n"
                               "wait 1\n" +
                               SolutionPaths("classic_5x5", 2) + "wait 2.5\nquit\n";
    Result r = Play("walk", script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    size_t at = Next(r, "Personalised ads declined", 0);
    at = Next(r, "Showing screen bundles", at);
    at = Next(r, "Showing screen pack_levels", at);
    at = Next(r, "Showing screen game", at);
    // One gesture a line: as many moves as lines, so the star.
    at = Next(r, "Board solved moves=6 lines=6", at);
    at = Next(r, "Level complete popup level=1 moves=6 lines=6 star=1 gift=0 last=0", at);
    at = Next(r, "Board solved moves=6 lines=6", at);
    Next(r, "Level complete popup level=2 moves=6 lines=6 star=1 gift=0 last=0", at);

    Platform::JsonNode game = Game();
    EXPECT_EQ(game["star_amount"].AsInt(), 2);
    EXPECT_EQ(game["last_completed"][0]["pack_id"].AsString(), "classic_5x5");
    EXPECT_EQ(game["last_completed"][0]["last_completed_level"].AsInt(), 1);
    EXPECT_EQ(game["level_statuses"][0]["level_statuses"].AsString(), "0_1_1_1");
    EXPECT_EQ(game["level_save_datas"].Count(), 0) << "solved levels keep no snapshot";
    EXPECT_EQ(game["hint_amount"].AsInt(), 5);
}

TEST_F(PlayerEndToEnd, ARestartFindsAHalfDrawnLevelAsItWasLeft) {
    AnsweredConsent();
    const std::string toTheLevel =
        std::string(kToTheFirstPack) + "press LevelButton\n" + kPastTheInterstitial;
    Result first = Play("first", toTheLevel + SolutionPaths("classic_5x5", 1, 0, 3) + "quit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    Platform::JsonNode snapshot = Game()["level_save_datas"][0];
    EXPECT_EQ(snapshot["id"].AsString(), "classic_5x5_1");
    EXPECT_EQ(snapshot["num_moves"].AsInt(), 3);
    EXPECT_EQ(snapshot["placed_line_segments"][0].Count(), 12) << "line 0: six cells";

    // The three lines left complete the level only on top of the three restored ones, and the
    // moves go on counting from the three made before.
    Result second = Play("second", toTheLevel + SolutionPaths("classic_5x5", 1, 3) + "wait 1\n");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    Next(second, "Board solved moves=6 lines=6", 0);
}

TEST_F(PlayerEndToEnd, RewardedVideosGiveHintsAndOpenAPack) {
    AnsweredConsent("{\"hint_amount\":0,\"star_amount\":0}");
    const std::string script =
        "wait 3\n"  // the first videos load
        "press HomePlay\n"
        "wait 0.8\n"
        // "Easy Going" opens by stars or by a video.
        "press PackUnlockButton\n"
        "wait 16\n"
        "press AdClose\n"
        "wait 1\n"
        // Opened in place: its row leads to its levels.
        "press PackRow 3\n"
        "wait 0.8\n"
        "press LevelButton\n" +
        std::string(kPastTheInterstitial) +
        // No hint left: the hint button opens the store.
        "press Hint\n"
        "wait 0.6\n"
        "press StoreGetHints\n"
        "wait 16\n"
        "press AdClose\n"
        "wait 1\n"
        "screenshot " +
        (dir.path() / "granted.png").string() +
        "\n"
        "quit\n";
    Result r = Play("videos", script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    size_t at = Next(r, "OnRewardedAdDismissedEvent", 0);
    at = Next(r, "Showing screen pack_levels", at);
    at = Next(r, "Showing screen game", at);
    Next(r, "OnRewardedAdDismissedEvent", at);
    // Both rewards reported, in order: the pack (by its id), then the hints.
    std::ifstream events(dir.path() / "data" / "analytics" / "device_analytics.jsonl");
    std::stringstream sent;
    sent << events.rdbuf();
    const size_t pack =
        sent.str().find("\"rewarded_pack_unlock\",\"params\":{\"pack\":\"classic_7x7\"");
    ASSERT_NE(pack, std::string::npos) << sent.str();
    EXPECT_NE(sent.str().find("\"rewarded_hint\"", pack), std::string::npos);
    Platform::JsonNode game = Game();
    ASSERT_EQ(game["ads_unlocked_packs"].Count(), 1);
    EXPECT_EQ(game["ads_unlocked_packs"][0].AsString(), "classic_7x7");
    EXPECT_EQ(game["star_amount"].AsInt(), 0) << "no star spent, none needed";
    EXPECT_EQ(game["hint_amount"].AsInt(), 3);
}

TEST_F(PlayerEndToEnd, SettingsAndTheBackKeyFromTheGameHomeAndOut) {
    AnsweredConsent();
    // Music off in the settings, the popup closed by the back key, then into a level and out.
    const std::string script = std::string(
                                   "wait 0.5\n"
                                   "press HomeSettings\n"
                                   "wait 0.5\n"
                                   "press MusicRow\n"
                                   "wait 0.3\n"
                                   "back\n"
                                   "wait 0.5\n") +
                               kToTheFirstPack + "press LevelButton\n" + kPastTheInterstitial +
                               "back\nwait 0.6\n"
                               "back\nwait 0.6\n"
                               "back\nwait 0.6\n"
                               "back\nwait 10\n";
    Result r = Play("back", script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    size_t at = Next(r, "Showing screen bundles", 0);
    EXPECT_GT(r.output.find("Back on the home screen"), at)
        << "the back key on the settings closed them only";
    at = Next(r, "Showing screen game", at);
    at = Next(r, "Showing screen pack_levels", at);
    at = Next(r, "Showing screen bundles", at);
    at = Next(r, "Showing screen main", at);
    Next(r, "Back on the home screen: quitting", at);
    // Well before the end of the script's last wait of ten seconds (the steps before it take
    // about fifteen): the back key ended the run, and the save was written.
    const size_t ran = r.output.find("[Linkwell] Ran ");
    ASSERT_NE(ran, std::string::npos) << r.output;
    EXPECT_LT(std::stoi(r.output.substr(ran + 15)), 20 * 60) << r.output;
    EXPECT_TRUE(Game().IsObject());
    std::ifstream in(dir.path() / "data" / "save.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"is_music_on\":false"), std::string::npos) << text.str();
}

}  // namespace
