#include <gtest/gtest.h>

#include "TestLevels.h"
#include "solver/Generator.h"
#include "solver/Random.h"
#include "solver/Solver.h"

namespace Hollowpine::Linkwell::Levels {
namespace {

using Testing::FromRows;
using Testing::SlowCounter;

const Method kMethods[] = {Method::Auto, Method::Search, Method::Sat};

SolveResult SolveWith(const Puzzle& p, Method m) {
    SolveOptions o;
    o.method = m;
    return Solve(p, o);
}

// A solution as a level, so the level checks can judge it.
Level WithPaths(Level level, const std::vector<Path>& paths) {
    level.lines = paths;
    return level;
}

TEST(LevelsSolver, FindsTheOnlySolutionWithEveryMethod) {
    const Level level = FromRows({
        "A.B",
        "..C",
        "ABC",
    });
    const std::vector<Path> expected = {
        {{0, 0}, {1, 0}, {2, 0}}, {{0, 2}, {0, 1}, {1, 1}, {2, 1}}, {{1, 2}, {2, 2}}};
    for (Method m : kMethods) {
        const SolveResult r = SolveWith(PuzzleOf(level), m);
        ASSERT_EQ(r.verdict, Verdict::Unique);
        ASSERT_EQ(r.solutions.size(), 1u);
        EXPECT_EQ(r.solutions[0], expected);
    }
}

TEST(LevelsSolver, PathRunningAlongsideItselfIsASolution) {
    // The only cover of a 2x2 board by one line from 0_0 to 1_0 touches itself at 0_0-1_0.
    const Level level = FromRows({
        "A.",
        "A.",
    });
    for (Method m : kMethods) {
        const SolveResult r = SolveWith(PuzzleOf(level), m);
        ASSERT_EQ(r.verdict, Verdict::Unique) << static_cast<int>(m);
        EXPECT_EQ(r.solutions[0][0], (Path{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    }
}

TEST(LevelsSolver, SecondSolutionThatTouchesItselfMakesALevelAmbiguous) {
    // Unique if paths may not touch themselves; under the game's rule A can also run along
    // the bottom row and back up beside itself.
    const Level level = FromRows({
        "...B",
        ".BA.",
        "A...",
    });
    const Puzzle puzzle = PuzzleOf(level);
    ASSERT_EQ(SlowCounter(puzzle, true).Count(3), 1);
    ASSERT_EQ(SlowCounter(puzzle, false).Count(3), 2);
    for (Method m : kMethods) {
        const SolveResult r = SolveWith(puzzle, m);
        ASSERT_EQ(r.verdict, Verdict::Multiple);
        ASSERT_EQ(r.solutions.size(), 2u);
        EXPECT_NE(r.solutions[0], r.solutions[1]);
        for (const auto& s : r.solutions)
            EXPECT_TRUE(SolutionProblems(WithPaths(level, s)).empty());
    }
}

TEST(LevelsSolver, AnswersSmallBoardsWithEveryMethod) {
    struct Case {
        std::vector<std::string> rows;
        Verdict verdict;
        const char* why;
    };
    const Case cases[] = {
        {{"AB", "BA"}, Verdict::NoSolution, "the two lines would cross"},
        {{"A.A", "###", "..."}, Verdict::NoSolution, "cells that no line can reach"},
        {{"A.A", "#.#"}, Verdict::NoSolution, "a dead-end cell that is no end point"},
        {{"A.A.", "....", "...."}, Verdict::NoSolution, "both ends on one chessboard colour"},
        {{"A..B", "....", "....", "B..A"}, Verdict::NoSolution, "ends interleaved on the edge"},
        {{"A.#B.", ".A#.B"}, Verdict::NoSolution, "each half has the wrong colours"},
        {{"A.B", "..C", "ABC"}, Verdict::Unique, "one way to cover the board"},
        {{"A.", "A."}, Verdict::Unique, "the only cover runs alongside itself"},
        {{"A..", ".B.", "AB."}, Verdict::Unique, "a line goes round the other"},
        {{"A...", "....", "...A"}, Verdict::Multiple, "one line, many ways"},
        {{"...B", ".BA.", "A..."}, Verdict::Multiple, "a second way that touches itself"},
        {{"AB.", "...", "A.B"}, Verdict::Multiple, "two lines trading cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Puzzle puzzle = PuzzleOf(FromRows(c.rows));
        const int count = SlowCounter(puzzle, false).Count(2);
        ASSERT_EQ(count == 0   ? Verdict::NoSolution
                  : count == 1 ? Verdict::Unique
                               : Verdict::Multiple,
                  c.verdict)
            << "the case itself";
        for (Method m : kMethods) {
            const SolveResult r = SolveWith(puzzle, m);
            EXPECT_EQ(r.verdict, c.verdict) << static_cast<int>(m);
            EXPECT_EQ(static_cast<int>(r.solutions.size()), count) << static_cast<int>(m);
        }
    }
}

TEST(LevelsSolver, BlocksAndHolesAreImpassable) {
    // The block and the hole send both lines round the edge.
    const Level level = FromRows({
        ".AB.",
        ".#_.",
        ".AB.",
    });
    for (Method m : kMethods) {
        const SolveResult r = SolveWith(PuzzleOf(level), m);
        ASSERT_EQ(r.verdict, Verdict::Unique);
        EXPECT_EQ(r.solutions[0][0], (Path{{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}}));
        EXPECT_EQ(r.solutions[0][1], (Path{{0, 2}, {0, 3}, {1, 3}, {2, 3}, {2, 2}}));
    }
    // An end point on a block, or two lines sharing an end, cannot be solved.
    Puzzle bad = PuzzleOf(level);
    bad.ends[0][0] = {1, 1};  // the block
    EXPECT_EQ(Solve(bad).verdict, Verdict::NoSolution);
    bad.ends[0][0] = {1, 2};  // the hole
    EXPECT_EQ(Solve(bad).verdict, Verdict::NoSolution);
    bad = PuzzleOf(level);
    bad.ends[1][0] = bad.ends[0][0];
    EXPECT_EQ(Solve(bad).verdict, Verdict::NoSolution);
}

TEST(LevelsSolver, AgreesWithSlowCountOnRandomSmallBoards) {
    Random rng(2024);
    int seen[3] = {0, 0, 0};
    for (int t = 0; t < 300; ++t) {
        Puzzle p;
        p.rows = 3 + static_cast<int>(rng.Below(2));
        p.cols = 3 + static_cast<int>(rng.Below(2));
        p.cells.assign(p.rows, std::vector<int>(p.cols, kOpen));
        std::vector<Cell> cells;
        for (int r = 0; r < p.rows; ++r)
            for (int c = 0; c < p.cols; ++c)
                cells.push_back({r, c});
        rng.Shuffle(cells);
        const int lines = 1 + static_cast<int>(rng.Below(3));
        for (int l = 0; l < lines; ++l)
            p.ends.push_back({cells[2 * l], cells[2 * l + 1]});
        if (rng.Below(3) == 0) p.cells[cells.back().row][cells.back().col] = kBlock;
        const int count = SlowCounter(p, false).Count(2);
        ++seen[count];
        const Verdict expected = count == 0   ? Verdict::NoSolution
                                 : count == 1 ? Verdict::Unique
                                              : Verdict::Multiple;
        for (Method m : kMethods) {
            const SolveResult r = SolveWith(p, m);
            ASSERT_EQ(r.verdict, expected) << "board " << t << " method " << static_cast<int>(m);
            ASSERT_EQ(static_cast<int>(r.solutions.size()), count);
        }
    }
    // The sample holds boards of every kind.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST(LevelsSolver, SearchAgreesWithSatOnGeneratedBoards) {
    // Boards the size of the first packs, with the generator's lines (unique or not), with two
    // end points of different lines swapped (often no solution), and with one line taken away
    // (often more than one solution): the search's regions, chessboard balance and crossings
    // must never cut away an answer.
    int seen[3] = {0, 0, 0};
    for (std::uint64_t attempt = 0; attempt < 60; ++attempt) {
        GeneratorParams params;
        params.rows = 6;
        params.cols = 7;
        params.lines = {4, 7};
        params.blocks = {0, 2};
        const Candidate c = GenerateCandidate(params, 11, attempt);
        if (c.level.lines.size() < 2) continue;
        Puzzle puzzle = PuzzleOf(c.level);
        for (int variant = 0; variant < 3; ++variant) {
            if (variant == 1) std::swap(puzzle.ends[0][1], puzzle.ends[1][1]);
            if (variant == 2) {  // back as generated, less one line: its cells are free for all
                puzzle = PuzzleOf(c.level);
                puzzle.ends.erase(puzzle.ends.begin() + static_cast<long>(attempt % 2));
            }
            const SolveResult sat = SolveWith(puzzle, Method::Sat);
            const SolveResult search = SolveWith(puzzle, Method::Search);
            ASSERT_EQ(search.verdict, sat.verdict)
                << "attempt " << attempt << " variant " << variant;
            // A known solution, or paths that solve another board, only change the search's
            // order, never its answer; nor does version 2's tuning of the search.
            SolveOptions hinted;
            hinted.method = Method::Search;
            hinted.hint = sat.solutions.empty() ? c.level.lines : sat.solutions.back();
            EXPECT_EQ(Solve(puzzle, hinted).verdict, sat.verdict)
                << "attempt " << attempt << " variant " << variant;
            SolveOptions version2;
            version2.method = Method::Search;
            version2.tuning = SearchTuning::Version2;
            const SolveResult checked = Solve(puzzle, version2);
            EXPECT_EQ(checked.verdict, sat.verdict)
                << "attempt " << attempt << " variant " << variant;
            if (checked.verdict == Verdict::Unique) {
                EXPECT_EQ(checked.solutions, search.solutions)
                    << "attempt " << attempt << " variant " << variant;
            }
            ++seen[static_cast<int>(search.verdict)];
            std::vector<std::vector<Path>> found = search.solutions;
            found.insert(found.end(), checked.solutions.begin(), checked.solutions.end());
            for (const auto& s : found) {
                Level solved = c.level;
                solved.lines = s;
                // (A line of two neighbouring end points solves a board, though no shipped
                // level has one.)
                for (const auto& problem : SolutionProblems(solved))
                    EXPECT_NE(problem.find("no path cell"), std::string::npos) << problem;
            }
        }
    }
    EXPECT_GT(seen[static_cast<int>(Verdict::NoSolution)], 5);
    EXPECT_GT(seen[static_cast<int>(Verdict::Unique)], 5);
    EXPECT_GT(seen[static_cast<int>(Verdict::Multiple)], 5);
}

TEST(LevelsSolver, SameInputSameAnswer) {
    const Level level = FromRows({
        "A....",
        ".....",
        ".....",
        ".....",
        "....A",
    });
    for (Method m : kMethods) {
        const SolveResult a = SolveWith(PuzzleOf(level), m);
        const SolveResult b = SolveWith(PuzzleOf(level), m);
        EXPECT_EQ(a.verdict, Verdict::Multiple);
        EXPECT_EQ(a.solutions, b.solutions);
        EXPECT_EQ(a.nodes, b.nodes);
    }
}

// A 9 x 9 level whose proof takes the search a few hundred branches.
Level NineByNine() {
    return FromRows({
        "A........",
        ".BC......",
        ".D...A...",
        ".....E.F.",
        "G........",
        "......C..",
        "..D..EH..",
        ".BG...FH.",
        ".........",
    });
}

TEST(LevelsSolver, EffortLimitLeavesTheAnswerUndecided) {
    const Puzzle puzzle = PuzzleOf(NineByNine());
    SolveOptions o;
    o.method = Method::Search;
    const SolveResult full = Solve(puzzle, o);
    ASSERT_EQ(full.verdict, Verdict::Unique);
    ASSERT_GT(full.nodes, 40u);
    o.nodeLimit = 20;
    const SolveResult cut = Solve(puzzle, o);
    EXPECT_EQ(cut.verdict, Verdict::Undecided);
    EXPECT_FALSE(cut.outOfTime);
    EXPECT_LE(cut.nodes, 20u);
    EXPECT_LE(cut.solutions.size(), 1u);
    // Auto hands the level to the SAT solver when the search's budget runs out.
    SolveOptions handover;
    handover.searchBudget = 20;
    const SolveResult sat = Solve(puzzle, handover);
    EXPECT_EQ(sat.verdict, Verdict::Unique);
    EXPECT_GT(sat.satCalls, 0u);
    EXPECT_EQ(sat.solutions, full.solutions);
}

TEST(LevelsSolver, ThreadsSideBySideGiveTheSameAnswer) {
    // The nine by nine level as it is (unique), less a line (its cells free for all: more than
    // one) and with two lines' ends swapped (none).
    const Level level = NineByNine();
    Puzzle lessALine = PuzzleOf(level);
    lessALine.ends.erase(lessALine.ends.begin() + 3);
    Puzzle swapped = PuzzleOf(level);
    std::swap(swapped.ends[0][1], swapped.ends[3][1]);
    const Puzzle puzzles[] = {PuzzleOf(level), lessALine, swapped};
    bool seen[3] = {};
    for (const Puzzle& puzzle : puzzles) {
        const SolveResult one = SolveWith(puzzle, Method::Search);
        seen[static_cast<int>(one.verdict)] = true;
        for (int threads : {2, 5, 8}) {
            SCOPED_TRACE(threads);
            SolveOptions o;
            o.method = Method::Search;
            o.threads = threads;
            const SolveResult r = Solve(puzzle, o);
            EXPECT_EQ(r.verdict, one.verdict);
            EXPECT_FALSE(r.outOfTime);
            ASSERT_EQ(r.solutions.size(), one.solutions.size());
            if (r.verdict == Verdict::Unique) {
                EXPECT_EQ(r.solutions, one.solutions);
            } else if (r.verdict == Verdict::Multiple) {
                EXPECT_NE(r.solutions[0], r.solutions[1]);
            }
            for (const auto& paths : r.solutions) {
                const Level solved = WithPaths(level, paths);
                EXPECT_EQ(PuzzleOf(solved).ends, puzzle.ends);
                EXPECT_TRUE(SolutionProblems(solved).empty());
            }
        }
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "the three answers";

    // The branch limit holds for all threads together.
    SolveOptions o;
    o.method = Method::Search;
    o.threads = 4;
    o.nodeLimit = 20;
    const SolveResult cut = Solve(PuzzleOf(level), o);
    EXPECT_EQ(cut.verdict, Verdict::Undecided);
    EXPECT_FALSE(cut.outOfTime);
    EXPECT_LE(cut.nodes, 20u);
}

TEST(LevelsSolver, TimeLimitLeavesTheAnswerUndecidedWithEveryMethod) {
    // A 15 x 15 level that takes every method far longer than a millisecond to prove.
    const Level hard = FromRows({
        "AB............C",
        "....AD........E",
        "......B.......F",
        "........E......",
        "...........G.G.",
        "...........H...",
        "..F.C........HI",
        "..JK.....J..K..",
        "...............",
        "...............",
        ".L.........MN..",
        ".......M.......",
        "...D.O.........",
        ".P........PLO..",
        "N.............I",
    });
    for (Method m : kMethods)
        for (int threads : {1, 4}) {
            SCOPED_TRACE(static_cast<int>(m) * 10 + threads);
            SolveOptions o;
            o.method = m;
            o.threads = threads;
            o.timeLimit = std::chrono::milliseconds(1);
            const SolveResult r = Solve(PuzzleOf(hard), o);
            EXPECT_EQ(r.verdict, Verdict::Undecided);
            EXPECT_TRUE(r.outOfTime);
        }
    // A limit that is not reached changes nothing.
    SolveOptions o;
    o.timeLimit = std::chrono::seconds(60);
    const SolveResult r = Solve(PuzzleOf(NineByNine()), o);
    EXPECT_EQ(r.verdict, Verdict::Unique);
    EXPECT_FALSE(r.outOfTime);
}

TEST(LevelsSolver, SearchSeesAtOnceWhatTheChessboardRulesOut) {
    // One line between two cells of the same colour of a 16 x 16 chessboard cannot cover the
    // board: the cells alternate colours along the path, and the board has as many of each.
    // The SAT solver has no such argument and would work for hours.
    Puzzle impossible;
    impossible.rows = impossible.cols = 16;
    impossible.cells.assign(16, std::vector<int>(16, kOpen));
    impossible.ends = {{Cell{0, 0}, Cell{0, 2}}};
    const SolveResult r = Solve(impossible);
    EXPECT_EQ(r.verdict, Verdict::NoSolution);
    EXPECT_EQ(r.nodes, 0u);
}

}  // namespace
}  // namespace Hollowpine::Linkwell::Levels
