/*
 * Checks level files and solves puzzles in two ways: by calling the library in process and by
 * running the built tool through the shell. The fixture first writes a pack of eight small files,
 * six of them with a fault, into a temporary folder. Tests compare the problems reported with the
 * faults put there, and some add further files or links first. In tool runs the exit status counts
 * as well as the text: 0 for an answer, 1 for a problem or an undecided level, 2 for wrong
 * arguments. The last tests need no pack and cover file writing and name order.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "TestLevels.h"
#include "levelgen/Check.h"
#include "levelgen/Files.h"
#include "solver/Level.h"

namespace Hollowpine::Linkwell::LevelGen {
namespace {

namespace fs = std::filesystem;
using Levels::Cell;
using Levels::Level;
using Levels::Path;
using Levels::Testing::FromRows;
using Levels::Testing::TempDir;

// Gives a 3 x 3 board where each line runs straight along its own row, so the answer is complete
// and unique. Tests take it as the sound level and damage a copy to get the fault they want.
Level Solved(const std::string& id) {
    Level level = FromRows({"A.A", "B.B", "C.C"});
    level.id = id;
    level.lines = {{{0, 0}, {0, 1}, {0, 2}}, {{1, 0}, {1, 1}, {1, 2}}, {{2, 0}, {2, 1}, {2, 2}}};
    return level;
}

// A fatal assertion needs a void function and returns from this one only, so a caller runs on
// after a failed write, with the test marked as failed.
void Write(const fs::path& file, const std::string& text) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(file, text, error)) << error;
}

struct RunResult {
    int status;
    std::string output;
};

// The command goes through the shell without quoting, so neither the arguments nor the folder may
// hold spaces. Standard error joins standard output in one log, which is read back and deleted
// before the next run. The shell creates that log before the tool starts, so it already lies in
// the folder while a check walks it.
RunResult RunTool(const std::string& args, const fs::path& dir) {
    const fs::path out = dir / "output.log";
    const std::string command =
        std::string(LEVELGEN_EXE) + " " + args + " > " + out.string() + " 2>&1";
    const int raw = std::system(command.c_str());
    std::string text;
    ReadFile(out, text);
    fs::remove(out);
    return {WEXITSTATUS(raw), text};
}

class LevelsCheck : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path d = dir.path() / "pack";
        Write(d / "1.txt", Levels::FormatLevel(Solved("good")));

        Level gap = Solved("gap");
        gap.lines[1].erase(gap.lines[1].begin() + 1);  // 1_0 then 1_2
        Write(d / "2.txt", Levels::FormatLevel(gap));

        Level crossing = FromRows({".A.", "B.B", ".A."});
        crossing.id = "crossing";
        crossing.lines = {{{0, 1}, {1, 1}, {2, 1}}, {{1, 0}, {1, 1}, {1, 2}}};
        Write(d / "3.txt", Levels::FormatLevel(crossing));

        Level uncovered = FromRows({"A..", "..A"});
        uncovered.id = "uncovered";
        uncovered.lines = {{{0, 0}, {0, 1}, {0, 2}, {1, 2}}};
        Write(d / "4.txt", Levels::FormatLevel(uncovered));

        // Unique only if a path may not run alongside itself.
        Level second = FromRows({"...B", ".BA.", "A..."});
        second.id = "second";
        // The board has a second full answer: 1_2, 1_3, 2_3, 2_2, 2_1, 2_0 for the first line and
        // 0_3, 0_2, 0_1, 0_0, 1_0, 1_1 for the other. In it 2_2 lies beside 1_2 of the same path,
        // so a solver that forbids such contact would miss it and call the level unique.
        second.lines = {{{1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}},
                        {{0, 3}, {1, 3}, {2, 3}, {2, 2}, {2, 1}, {1, 1}}};
        Write(d / "5.txt", Levels::FormatLevel(second));

        Write(d / "6.txt", "broken\n{\"rows\": 3,");
        Write(d / "7.txt", Levels::FormatLevel(Solved("good")));  // id of 1.txt again
        Write(d / "10.txt", Levels::FormatLevel(Solved("ten")));
    }

    // Groups messages by bare file name, so files with the same name in two folders would share an
    // entry. A file without problems gets no entry at all.
    std::map<std::string, std::vector<std::string>> ProblemsByFile() {
        std::vector<Problem> missing;
        const auto files = FindLevelFiles({dir.path()}, missing);
        EXPECT_TRUE(missing.empty());
        std::map<std::string, std::vector<std::string>> byFile;
        for (const auto& p : CheckLevelFiles(files, 3))
            byFile[p.file.filename().string()].push_back(p.message);
        return byFile;
    }

    TempDir dir;
};

bool Holds(const std::vector<std::string>& messages, const std::string& part) {
    for (const auto& m : messages)
        if (m.find(part) != std::string::npos) return true;
    return false;
}

TEST_F(LevelsCheck, NamesEveryBrokenFileAndWhy) {
    auto byFile = ProblemsByFile();
    // These two use count() because operator[] would add an empty entry and spoil the size check
    // at the end. With six entries and six faulty names found, no other file name can have been
    // reported.
    EXPECT_EQ(byFile.count("1.txt"), 0u);
    EXPECT_EQ(byFile.count("10.txt"), 0u);
    EXPECT_TRUE(Holds(byFile["2.txt"], "gap between 1_0 and 1_2"));
    EXPECT_TRUE(Holds(byFile["3.txt"], "line 1 crosses line 0 at 1_1"));
    EXPECT_TRUE(Holds(byFile["4.txt"], "open cell 1_0 is not covered"));
    EXPECT_TRUE(Holds(byFile["5.txt"], "more than one solution"));
    EXPECT_TRUE(Holds(byFile["6.txt"], "not valid JSON"));
    EXPECT_TRUE(Holds(byFile["7.txt"], "id \"good\" is already used by"));
    EXPECT_EQ(byFile.size(), 6u);
}

TEST_F(LevelsCheck, ToolExitsNonZeroWithOneLinePerProblem) {
    const RunResult bad = RunTool("check " + dir.path().string(), dir.path());
    EXPECT_NE(bad.status, 0);
    std::istringstream lines(bad.output);
    std::string line;
    int problemLines = 0;
    // A problem line starts with the path of its file, and rfind with position 0 tests just that,
    // so a summary line is not counted.
    while (std::getline(lines, line))
        if (line.rfind(dir.path().string(), 0) == 0) ++problemLines;
    std::vector<Problem> missing;
    const auto expected = CheckLevelFiles(FindLevelFiles({dir.path()}, missing), 1).size();
    EXPECT_GE(expected, 6u);
    EXPECT_EQ(problemLines, static_cast<int>(expected)) << bad.output;
    EXPECT_NE(bad.output.find("5.txt: more than one solution"), std::string::npos) << bad.output;

    const RunResult good = RunTool("check " + (dir.path() / "pack" / "1.txt").string(), dir.path());
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_EQ(RunTool("check " + (dir.path() / "nothing-here").string(), dir.path()).status, 1);
}

TEST_F(LevelsCheck, SolveWritesSolvedLevelsAndNamesBadFiles) {
    Level puzzle = Solved("to-solve");
    for (Path& p : puzzle.lines)
        p = {p.front(), p.back()};  // end points only
    Write(dir.path() / "in" / "puzzle.txt", Levels::FormatLevel(puzzle));
    const RunResult r = RunTool("solve " + (dir.path() / "in" / "puzzle.txt").string() + " " +
                                    (dir.path() / "pack" / "6.txt").string() + " --write " +
                                    (dir.path() / "out").string(),
                                dir.path());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("puzzle.txt: unique"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("6.txt: error: body is not valid JSON"), std::string::npos) << r.output;
    Level solved;
    std::string error;
    ASSERT_TRUE(Levels::ReadLevelFile(dir.path() / "out" / "puzzle.txt", solved, error)) << error;
    EXPECT_EQ(solved.lines, Solved("x").lines);
    EXPECT_EQ(solved.id, "to-solve");
}

// A number no double holds: the tools name the file and go on with the others.
const char* kOverflow =
    "overflow\n{\"rows\": 1e999, \"cols\": 1, \"cells\": [[0]], \"line_coords\": []}";

TEST_F(LevelsCheck, NumberOverflowIsAnErrorOfItsFileOnly) {
    Write(dir.path() / "pack" / "8.txt", kOverflow);
    const RunResult check = RunTool("check " + dir.path().string(), dir.path());
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_NE(check.output.find("8.txt: body holds a number out of range"), std::string::npos)
        << check.output;
    EXPECT_NE(check.output.find("5.txt: more than one solution"), std::string::npos)
        << "the other files are still checked\n"
        << check.output;

    // The bad file comes first here, so 1.txt is reported only if the tool goes on after the
    // error.
    const RunResult solve = RunTool("solve " + (dir.path() / "pack" / "8.txt").string() + " " +
                                        (dir.path() / "pack" / "1.txt").string(),
                                    dir.path());
    EXPECT_EQ(solve.status, 1) << solve.output;
    EXPECT_NE(solve.output.find("8.txt: error: body holds a number out of range"),
              std::string::npos)
        << solve.output;
    EXPECT_NE(solve.output.find("1.txt: unique"), std::string::npos) << solve.output;
}

TEST_F(LevelsCheck, EveryEntryThatCannotBeReadIsAProblem) {
    const fs::path d = dir.path();
    fs::create_directories(d / "links");
    // A relative link target is looked up from the folder of the link, so loop.txt points to
    // itself and can never be resolved, while broken.txt points to a file that is not there.
    fs::create_symlink("loop.txt", d / "links" / "loop.txt");
    fs::create_symlink("nowhere.txt", d / "links" / "broken.txt");
    Write(d / "links" / "good.txt", Levels::FormatLevel(Solved("beside the links")));
    // A folder nobody may read (the file system lets the superuser read it all the same).
    const bool unreadableFolder = ::geteuid() != 0;
    if (unreadableFolder) {
        Write(d / "locked" / "1.txt", Levels::FormatLevel(Solved("locked")));
        fs::permissions(d / "locked", fs::perms::none);
    }

    std::vector<Problem> unreadable;
    const auto files = FindLevelFiles({d, d / "nothing-here"}, unreadable);
    std::map<std::string, std::string> byName;
    for (const Problem& p : unreadable)
        byName[p.file.filename().string()] = p.message;
    EXPECT_NE(byName["loop.txt"].find("cannot be read"), std::string::npos);
    EXPECT_NE(byName["broken.txt"].find("cannot be read"), std::string::npos);
    EXPECT_EQ(byName["nothing-here"], "no such file or folder");
    if (unreadableFolder) {
        EXPECT_NE(byName["locked"].find("folder cannot be read"), std::string::npos);
    }
    EXPECT_EQ(unreadable.size(), unreadableFolder ? 4u : 3u);
    // The walk goes on past them: every readable level file is found.
    EXPECT_EQ(files.size(), 9u);

    const RunResult r = RunTool("check " + (d / "links").string(), d);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("loop.txt: cannot be read"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("broken.txt: cannot be read"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("checked 1 level files"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("2 problems"), std::string::npos) << r.output;
    // Entries of a folder without permissions cannot be deleted, so access is given back before
    // the test ends. The expectations above are non-fatal, which lets a failed one still reach
    // this line.
    if (unreadableFolder) fs::permissions(d / "locked", fs::perms::owner_all);
}

TEST_F(LevelsCheck, ALevelWithNoAnswerInTimeIsUndecided) {
    // The largest shipped level needs far more than a millisecond to prove.
    const fs::path hard = dir.path() / "hard" / "21.txt";
    std::string text;
    ASSERT_TRUE(
        ReadFile(fs::path(LINKWELL_TEST_ASSETS_DIR) / "levels" / "grand_15x15" / "21.txt", text));
    Write(hard, text);
    // A level that is neither proven nor refuted in time counts as a problem, so a slow file
    // cannot pass unnoticed. The last call sets a limit of zero, which means none, and there the
    // same file passes.
    const auto problems = CheckLevelFiles({hard}, 1, {}, std::chrono::milliseconds(1));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, OutOfTimeMessage(std::chrono::milliseconds(1)));
    EXPECT_NE(problems[0].message.find("undecided"), std::string::npos);
    EXPECT_TRUE(CheckLevelFiles({hard}, 1, {}, std::chrono::seconds(0)).empty()) << "no limit";
}

TEST_F(LevelsCheck, SolveGivesUpOnAnImpossibleBoardAtItsTimeLimit) {
    // One line whose end points have the same colour on a 16 x 16 chessboard cannot cover the
    // board. The search sees it at once; the SAT solver has no such argument and would work
    // for hours.
    Level impossible;
    impossible.id = "impossible";
    impossible.rows = impossible.cols = 16;
    impossible.cells.assign(16, std::vector<int>(16, Levels::kOpen));
    // A path steps between the two colours, so one over all 256 cells must have ends of different
    // colours. Here 0 + 0 and 0 + 2 are both even, which is the same colour.
    impossible.lines = {{{0, 0}, {0, 2}}};
    const fs::path file = dir.path() / "impossible.txt";
    Write(file, Levels::FormatLevel(impossible));
    const RunResult quick = RunTool("solve " + file.string() + " --time-limit 1", dir.path());
    EXPECT_EQ(quick.status, 0) << quick.output;
    EXPECT_NE(quick.output.find("impossible.txt: no solution"), std::string::npos) << quick.output;
    const RunResult r =
        RunTool("solve " + file.string() + " --method sat --time-limit 1", dir.path());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("impossible.txt: undecided: no answer within the time limit of 1 s"),
              std::string::npos)
        << r.output;
    for (const char* bad : {"--time-limit -1", "--time-limit soon", "--time-limit"}) {
        const RunResult usage = RunTool("solve " + file.string() + " " + bad, dir.path());
        EXPECT_EQ(usage.status, 2) << bad << ": " << usage.output;
    }
}

TEST(LevelsFiles, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    const fs::path file = dir.path() / "a" / "b" / "level.txt";
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(file, "first", error));
    ASSERT_TRUE(WriteFileAtomic(file, "second", error));
    std::string text;
    ASSERT_TRUE(ReadFile(file, text));
    EXPECT_EQ(text, "second");
    int entries = 0;
    for (const auto& e : fs::directory_iterator(file.parent_path())) {
        (void)e;
        ++entries;
    }
    // One entry means that two writes left just the final file; a temporary left in this folder
    // would make it two.
    EXPECT_EQ(entries, 1);
    // A folder in the way of the file: an error, nothing half written.
    fs::create_directories(dir.path() / "taken.txt");
    EXPECT_FALSE(WriteFileAtomic(dir.path() / "taken.txt", "x", error));
    EXPECT_FALSE(error.empty());
}

// Runs of digits compare as numbers, so 2 comes before 10, where plain text order would put 10
// first because '1' < '2'. The folder decides before the file name, and equal names are not less
// than each other, as std::sort requires of its comparison.
TEST(LevelsFiles, NaturalOrderPutsTwoBeforeTen) {
    EXPECT_TRUE(NaturalLess("pack/2.txt", "pack/10.txt"));
    EXPECT_FALSE(NaturalLess("pack/10.txt", "pack/2.txt"));
    EXPECT_TRUE(NaturalLess("a/9.txt", "b/1.txt"));
    EXPECT_FALSE(NaturalLess("x", "x"));
}

}  // namespace
}  // namespace Hollowpine::Linkwell::LevelGen
