// The daily puzzle in the real binary, headless: --daily opens today's board (made before the
// first frame), a script made from the logged layout and the day's own solution solves it, the
// daily-solved popup opens with the streak, Share writes the picture into the pictures folder the
// environment names and copies the text, and the streak is in save.json.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "BoardLayoutScript.h"
#include "EngineFixture.h"
#include "JsonLines.h"
#include "ReturningPlayer.h"
#include "RunBinary.h"
#include "platform/JsonNode.h"
#include "progression/daily/DailyPuzzle.h"

namespace {

using Hollowpine::Linkwell::DailyDate;
using Hollowpine::Linkwell::DailyPuzzle;
using LinkwellTest::Binary;
using LinkwellTest::Quote;
using LinkwellTest::RunShell;
using ShellResult = LinkwellTest::Result;
namespace fs = std::filesystem;

// Runs the built game as a separate process and judges it by its exit code, its output and the
// files it leaves in a temporary directory. Solving a board takes two steps: a first run under the
// name "layout" only logs where the board lies, then SolveScript turns that output into gestures
// which a run under the name "game" plays. Runs share state only through the data directory their
// name picks, so "game" starts without anything "layout" stored, while a second "game" run carries
// on from the first.
class DailyEndToEnd : public ::testing::Test {
protected:
    // The name in data picks both the data directory and the script file beside it. Consent is
    // prepared only while that directory does not exist, so a repeated name keeps what the earlier
    // run saved.
    ShellResult Run(const std::string& data, const std::string& day, const std::string& script) {
        if (!fs::exists(Path(data))) LinkwellTest::AnsweredAdConsent(Path(data));
        // The stream is a temporary, closed at the end of this statement, so the script is fully
        // on disk before the binary reads it.
        std::ofstream(Path(data + ".txt")) << script;
        // Setting the variable in front of the command limits it to this one process and keeps
        // shared pictures inside the test's directory.
        return RunShell("XDG_PICTURES_DIR=" + Quote(Path("pictures")) + " " + Binary() +
                        " --headless --size 540x960 --lang English --daily " + day +
                        " --data-dir " + Quote(Path(data)) + " --script " +
                        Quote(Path(data + ".txt")));
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }

    /// One gesture a line along the day's solution, aimed by the board's layout line.
    static std::string SolveScript(const std::string& output, const DailyDate& day) {
        const std::optional<LinkwellTest::BoardLayout> board =
            LinkwellTest::FindBoardLayout(output);
        EXPECT_TRUE(board) << output;
        // The solution is generated again here rather than read from the output, which works only
        // while a day gives the same board in both processes.
        const auto level = DailyPuzzle::Generate(day);
        EXPECT_TRUE(level);
        // An ASSERT cannot be used in a function that returns a value, so a failure yields an
        // empty script, which the callers assert against.
        if (!board || !level) return {};
        return LinkwellTest::LinesScript(*board, level->lines);
    }

    // GoogleTest builds a new fixture for each test, so the same run names in two tests do not
    // meet.
    LinkwellTest::TempDir dir;
};

// The home screen comes up, then the game screen fades in over it.
constexpr const char* kUntilTheBoard = "wait 0.7\n";

TEST_F(DailyEndToEnd, TodaysBoardSolvedByScriptCountsTheStreakAndSharesThePicture) {
    const DailyDate today = DailyDate::Today();
    const std::string day = today.ToString();
    const ShellResult first = Run("layout", day, std::string(kUntilTheBoard) + "quit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Daily board date=" + day), std::string::npos) << first.output;
    const std::string solve = SolveScript(first.output, today);
    ASSERT_FALSE(solve.empty());

    const std::string shot = Path("popup.png");
    // The screenshot and the press come after a wait that gives the popup time to open, and a last
    // wait leaves time for sharing before the quit.
    const ShellResult run = Run("game", day,
                                kUntilTheBoard + solve + "wait 1.0\nscreenshot " + shot +
                                    "\npress ShareButton\nwait 0.5\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;
    // The script draws each line in one gesture, so a board of 9 lines must report moves=9.
    const int lines = static_cast<int>(DailyPuzzle::Generate(today)->lines.size());
    const std::string moves = std::to_string(lines);
    EXPECT_NE(out.find("Board solved moves=" + moves), std::string::npos) << out;
    // Only the seconds are left open, as they depend on timing. A first solve on a fresh save must
    // give a streak and a best of 1.
    EXPECT_TRUE(
        std::regex_search(out, std::regex("Daily solved popup date=" + day + " moves=" + moves +
                                          R"( seconds=\d+ streak=1 best=1 counted=1)")))
        << out;
    EXPECT_EQ(out.find("Level complete popup"), std::string::npos) << "not a catalogue level";
    EXPECT_TRUE(fs::is_regular_file(shot));

    // The picture, where the environment said, and the text on the clipboard (headless: logged).
    const fs::path picture = fs::path(Path("pictures")) / ("linkwell-daily-" + day + ".png");
    EXPECT_NE(out.find("Daily share picture=" + picture.string()), std::string::npos) << out;
    EXPECT_NE(out.find("Picture saved to " + picture.string()), std::string::npos) << "the toast";
    EXPECT_NE(out.find("Copying to the clipboard: Linkwell daily puzzle " + day + ": solved in " +
                       moves + " moves"),
              std::string::npos)
        << out;
    // Decoding the file shows that it holds a whole picture, which its existence alone would not.
    SDL_Surface* image = IMG_Load(picture.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_GT(image->w, 200);
    EXPECT_GT(image->h, image->w) << "the title over the board and the moves under it";
    SDL_FreeSurface(image);

    // The streak outlives the run; a solved board leaves no progress to restore.
    const std::optional<Platform::JsonNode> save =
        Platform::JsonNode::Parse(LinkwellTest::ReadText(Path("game/save.json")));
    ASSERT_TRUE(save) << "save.json";
    const Platform::JsonNode daily = (*save)["daily_puzzle"];
    EXPECT_EQ(daily["last_solved"].AsString(), day);
    EXPECT_EQ(daily["streak"].AsInt(), 1);
    EXPECT_EQ(daily["best_streak"].AsInt(), 1);
    EXPECT_TRUE(daily["board"].IsNothing());
    EXPECT_EQ((*save)["game"]["level_statuses"].Count(), 0) << "no catalogue progress";

    const auto device =
        LinkwellTest::ReadJsonLines(dir.path() / "game" / "analytics" / "device_analytics.jsonl");
    const auto completed = LinkwellTest::LinesOf(device, "event", "daily_completed");
    // Stops the test here unless there is exactly one event, since the next lines index the first.
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0]["params"]["date"].AsString(), day);
    EXPECT_EQ(completed[0]["params"]["streak"].AsInt(), 1);
    EXPECT_EQ(LinkwellTest::LinesOf(device, "event", "daily_shared").size(), 1u);
}

TEST_F(DailyEndToEnd, AnUnfinishedBoardComesBackAndAnotherDaysBoardIsPractice) {
    const std::string day = "2026-06-07";  // a Sunday: the largest board
    const ShellResult first = Run("layout", day, std::string(kUntilTheBoard) + "quit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string solve = SolveScript(first.output, *DailyDate::Parse(day));
    ASSERT_FALSE(solve.empty());
    // The first line drawn, then the game quits; the next run restores it and finishes.
    const std::string firstLine = solve.substr(0, solve.find("up\n") + 3);
    ASSERT_EQ(Run("game", day, kUntilTheBoard + firstLine + "wait 0.2\nquit\n").exitCode, 0);
    // Read between the two game runs, while the save still holds the unfinished board with its
    // single move.
    const std::optional<Platform::JsonNode> saved =
        Platform::JsonNode::Parse(LinkwellTest::ReadText(Path("game/save.json")));
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["daily_puzzle"]["board"]["date"].AsString(), day);
    EXPECT_EQ((*saved)["daily_puzzle"]["board"]["progress"]["num_moves"].AsInt(), 1);

    // Starts right where the first part ended: with "up\n" at offset 40, the first part is 43
    // characters long and the rest begins at 43, so no gesture is lost or played twice.
    const std::string rest = solve.substr(firstLine.size());
    // The same name as the run before, so the binary finds the saved board and needs only the
    // remaining lines.
    const ShellResult run = Run("game", day, kUntilTheBoard + rest + "wait 1.0\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The solve is reported like any other, but for a day other than today it must leave the
    // streak at 0 and record no solved day.
    EXPECT_TRUE(std::regex_search(
        run.output, std::regex("Daily solved popup date=" + day +
                               R"( moves=\d+ seconds=\d+ streak=0 best=0 counted=0)")))
        << run.output;
    const std::optional<Platform::JsonNode> save =
        Platform::JsonNode::Parse(LinkwellTest::ReadText(Path("game/save.json")));
    ASSERT_TRUE(save);
    EXPECT_EQ((*save)["daily_puzzle"]["streak"].AsInt(), 0);
    EXPECT_TRUE((*save)["daily_puzzle"]["last_solved"].IsNothing());
}

TEST_F(DailyEndToEnd, ADayThatIsNotOneStopsTheRunWithAMessage) {
    // In turn: the right form but no such day in February, no date at all, a year of two digits,
    // and a real day just before the year 2000.
    for (const char* bad : {"2026-02-30", "tomorrow", "26-12-25", "1999-12-31"}) {
        SCOPED_TRACE(bad);
        // Calls the binary directly, as no script is needed. The frame limit ends the run even if
        // the option were accepted.
        const ShellResult r = RunShell(Binary() + " --headless --frames 2 --data-dir " +
                                       Quote(Path("bad")) + " --daily " + Quote(bad));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.output.find(std::string("option --daily wants a day YYYY-MM-DD from 2000 on, "
                                            "got '") +
                                bad + "'"),
                  std::string::npos)
            << r.output;
    }
    // Both options are given a value here, and the message checked below is the one about their
    // combination, not about the day.
    const ShellResult both =
        RunShell(Binary() + " --headless --frames 2 --data-dir " + Quote(Path("bad")) +
                 " --daily 2026-12-25 --level classic_5x5:1");
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.output.find("options --daily and --level cannot be used together"),
              std::string::npos)
        << both.output;
}

}  // namespace
