/*
 * Tests the generator from its random numbers up to whole batches of levels. The seeds are fixed,
 * and a candidate depends only on parameters, seed and attempt number, so a failure repeats. An
 * attempt may be turned down, so tests loop over attempts and look at the accepted ones. Those are
 * solved again with a stated method, and the answer has to be the generator's own lines. Batch
 * tests pass in a set of symmetry keys, which the batch fills and uses to turn duplicates away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TestLevels.h"
#include "levelgen/Batch.h"
#include "solver/Generator.h"
#include "solver/Random.h"
#include "solver/Solver.h"

namespace Hollowpine::Linkwell::Levels {
namespace {

using LevelGen::BatchOptions;
using LevelGen::GenerateBatch;

GeneratorParams Params(int rows, int cols, Span lines) {
    GeneratorParams p;
    p.rows = rows;
    p.cols = cols;
    p.lines = lines;
    return p;
}

TEST(LevelsRandom, SameSeedSameNumbersOnEveryMachine) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.Next(), b.Next());
    // Fixed values: a change here changes every generated level.
    Random c(1);
    EXPECT_EQ(c.Next(), 0xB3F2AF6D0FC710C5ULL);
    EXPECT_EQ(MixSeed(1, 2), 0x571E459CB64E7ED8ULL);
    EXPECT_EQ(MixSeed(12345, 0x123456789ULL), 0x2D40CA14E144535EULL);
    EXPECT_NE(MixSeed(1, 2), MixSeed(2, 1));
    Random d(7);
    for (int i = 0; i < 1000; ++i) {
        const int v = d.Range(3, 5);
        ASSERT_TRUE(v >= 3 && v <= 5);
    }
}

TEST(LevelsRandom, BelowDrawsAgainOnlyAboveTheLastWholeMultiple) {
    // Fixed values, with bounds where draws are thrown away often (just over 2^63: about half of
    // them), almost never (the largest bound) and as in the cover (small ones). The last draw
    // shows that exactly as many numbers were used up.
    Random r(3);
    // All draws come from one generator, so each block relies on the ones before it having used up
    // the right count of numbers; the blocks cannot be reordered or changed alone.
    const std::uint64_t small[] = {2, 4, 5, 4};
    for (std::uint64_t want : small)
        EXPECT_EQ(r.Below(6), want);
    // One whole multiple of 2^63 + 1 fits into 64 bits, and the 2^63 - 1 draws beyond it are
    // thrown away. Taking their remainder instead would make the results below 2^63 - 1 twice as
    // likely as the two above.
    const std::uint64_t half[] = {0x6CB24C8FB224980AULL, 0x6646287EE2A98083ULL,
                                  0x35CD8BB5E1FA7256ULL, 0x31F25047FAA8E5D4ULL};
    for (std::uint64_t want : half)
        EXPECT_EQ(r.Below((1ULL << 63) + 1), want);
    const std::uint64_t largest[] = {0xEC616A6E46E96DECULL, 0xAE0C5E0F7B5D1449ULL,
                                     0xA517E799C5C6E32FULL, 0xC1276908F843B688ULL};
    for (std::uint64_t want : largest)
        EXPECT_EQ(r.Below(UINT64_MAX), want);
    const std::uint64_t thousand[] = {0x2F4, 0x2F1, 0xEE, 0x165};
    for (std::uint64_t want : thousand)
        EXPECT_EQ(r.Below(1000), want);
    EXPECT_EQ(r.Next(), 0xE5BF233212110D6CULL);
    EXPECT_EQ(r.Below(1), 0u);
}

// Every accepted level: the right size and shape, covered, and proven unique again by the SAT
// solver alone.
void ExpectAcceptedLevelsCoveredAndUnique(const GeneratorParams& params) {
    // Counts accepted attempts, since the checks below skip the rest; without the final count a
    // generator that turned everything down would pass.
    int accepted = 0;
    for (std::uint64_t attempt = 0; attempt < 80; ++attempt) {
        const Candidate c = GenerateCandidate(params, 99, attempt);
        if (c.outcome != Outcome::Accepted) continue;
        ++accepted;
        const Level& level = c.level;
        ASSERT_EQ(level.rows, params.rows);
        ASSERT_EQ(level.cols, params.cols);
        EXPECT_TRUE(SolutionProblems(level).empty());
        const int lines = static_cast<int>(level.lines.size());
        EXPECT_GE(lines, params.lines.min);
        EXPECT_LE(lines, params.lines.max);
        for (const Path& p : level.lines)
            EXPECT_GE(p.size(), 3u) << "adjacent end points";
        int taken = 0;
        for (const auto& row : level.cells)
            for (int code : row)
                taken += code != kOpen;
        // Four is the number of cells other than '.' in the one mask used below; a mask with more
        // would need another value. The 7 x 7 shape has no mask and may have at most 0 + 3 + 6 = 9
        // such cells.
        const int fixed = params.mask.empty() ? 0 : 4;
        EXPECT_LE(taken, fixed + params.blocks.max + params.holes.max);
        for (int r = 0; r < params.rows && !params.mask.empty(); ++r)
            for (int col = 0; col < params.cols; ++col)
                if (params.mask[r][col] != '.') {
                    EXPECT_NE(level.cells[r][col], kOpen);
                }
        // Proven again from scratch by the SAT solver alone.
        SolveOptions sat;
        sat.method = Method::Sat;
        const SolveResult proof = Solve(PuzzleOf(level), sat);
        // Fatal, because the next line reads solutions[0]. Comparing whole lines also fixes their
        // order and direction, not only the cells they cover.
        ASSERT_EQ(proof.verdict, Verdict::Unique);
        EXPECT_EQ(proof.solutions[0], level.lines);
    }
    EXPECT_GT(accepted, 5);
}

TEST(LevelsGenerator, AcceptedLevelsAreCoveredAndUnique) {
    const GeneratorParams shapes[] = {
        Params(5, 5, {4, 6}),
        [] {
            GeneratorParams p = Params(7, 7, {5, 7});
            p.blocks = {2, 3};
            p.holes = {3, 6};
            return p;
        }(),
        [] {
            GeneratorParams p = Params(4, 6, {3, 4});
            p.mask = {"_....#", "......", "......", "#...._"};
            return p;
        }(),
    };
    // Versions 2 and 3 prove by the search alone (each with its own tuning of the search): both
    // must keep only levels that the SAT solver proves again.
    for (int version : {2, 3})
        for (GeneratorParams params : shapes) {
            params.version = version;
            ExpectAcceptedLevelsCoveredAndUnique(params);
        }
}

TEST(LevelsGenerator, SameSeedAndAttemptGiveTheSameLevel) {
    const GeneratorParams params = Params(6, 6, {5, 7});
    for (std::uint64_t attempt = 0; attempt < 10; ++attempt) {
        const Candidate a = GenerateCandidate(params, 5, attempt);
        const Candidate b = GenerateCandidate(params, 5, attempt);
        EXPECT_EQ(a.outcome, b.outcome);
        EXPECT_EQ(a.level.cells, b.level.cells);
        EXPECT_EQ(a.level.lines, b.level.lines);
        EXPECT_EQ(a.difficulty, b.difficulty);
    }
    EXPECT_NE(GenerateCandidate(params, 5, 0).level.lines,
              GenerateCandidate(params, 6, 0).level.lines);
}

TEST(LevelsGenerator, BatchIsTheSameForAnyNumberOfThreads) {
    GeneratorParams params = Params(6, 6, {5, 7});
    params.holes = {0, 4};
    std::vector<std::vector<Path>> first;
    for (int threads : {1, 3, 8}) {
        BatchOptions options;
        options.count = 12;
        options.seed = 77;
        options.threads = threads;
        // A new set for each run: with the keys of an earlier run in it, the same levels would be
        // turned down as duplicates.
        std::set<std::string> seen;
        const auto result = GenerateBatch(params, options, seen);
        ASSERT_TRUE(result.complete);
        std::vector<std::vector<Path>> lines;
        for (const auto& c : result.levels)
            lines.push_back(c.level.lines);
        // The run with one thread sets the reference, and the runs with 3 and 8 must match it
        // level by level, in the same order.
        if (first.empty())
            first = lines;
        else
            EXPECT_EQ(lines, first) << threads << " threads";
    }
}

TEST(LevelsGenerator, BatchRunsFromEasyToHardWithoutDuplicates) {
    BatchOptions options;
    options.count = 30;
    options.seed = 3;
    options.threads = 4;
    std::set<std::string> seen;
    const auto result = GenerateBatch(Params(5, 5, {4, 5}), options, seen);
    ASSERT_TRUE(result.complete);
    std::set<std::string> keys;
    for (size_t i = 0; i < result.levels.size(); ++i) {
        // insert() reports false for a key that is already there, so two levels that differ only
        // by a turn or mirror image fail here.
        EXPECT_TRUE(keys.insert(SymmetryKey(result.levels[i].level)).second) << "level " << i;
        if (i > 0) {
            EXPECT_LE(result.levels[i - 1].difficulty, result.levels[i].difficulty);
        }
    }
    EXPECT_EQ(seen.size(), 30u);
    // A second batch with the same seed, against the keys of the first, has none in common.
    std::set<std::string> again = seen;
    const auto second = GenerateBatch(Params(5, 5, {4, 5}), options, again);
    for (const auto& c : second.levels)
        EXPECT_EQ(keys.count(SymmetryKey(c.level)), 0u);
    // The same seed makes the same candidates again, so the first batch's levels turn up and must
    // be counted as duplicates; at() throws if that outcome has no entry.
    EXPECT_GT(second.outcomes.at(Outcome::Duplicate), 0u);
}

TEST(LevelsGenerator, MakesA20x20LevelAtTheCatalogueDensityProvenUnique) {
    // 23 to 32 lines on 400 cells: 12.5 to 17 cells a line, as in the largest shipped packs.
    GeneratorParams params = Params(20, 20, {23, 32});
    params.nodeLimit = 20000;
    Candidate made;
    // Stops at the first accepted attempt. This needs a new Candidate to start with another
    // outcome, or the loop would not run at all.
    for (std::uint64_t attempt = 0; attempt < 40 && made.outcome != Outcome::Accepted; ++attempt)
        made = GenerateCandidate(params, 42, attempt);
    ASSERT_EQ(made.outcome, Outcome::Accepted);
    const Level& level = made.level;
    EXPECT_TRUE(SolutionProblems(level).empty());
    EXPECT_GE(level.lines.size(), 23u);
    EXPECT_LE(level.lines.size(), 32u);
    // Proven again from scratch, with no hint and no limit.
    SolveOptions search;
    search.method = Method::Search;
    const SolveResult proof = Solve(PuzzleOf(level), search);
    ASSERT_EQ(proof.verdict, Verdict::Unique);
    EXPECT_EQ(proof.solutions[0], level.lines);
}

Level Transformed(const Level& level, bool transpose, bool flipRows, bool flipCols) {
    Level out = level;
    // Flips come first because they use the old size; swapping row and column before them would
    // mix up the two lengths. On a 3 x 4 board, 0_1 with flipRows becomes 2_1, and transpose then
    // makes it 1_2 on a 4 x 3 board.
    auto map = [&](Cell c) {
        if (flipRows) c.row = level.rows - 1 - c.row;
        if (flipCols) c.col = level.cols - 1 - c.col;
        if (transpose) std::swap(c.row, c.col);
        return c;
    };
    out.rows = transpose ? level.cols : level.rows;
    out.cols = transpose ? level.rows : level.cols;
    out.cells.assign(out.rows, std::vector<int>(out.cols));
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.cols; ++c) {
            const Cell m = map({r, c});
            out.cells[m.row][m.col] = level.cells[r][c];
        }
    for (auto& path : out.lines)
        for (auto& c : path)
            c = map(c);
    return out;
}

TEST(LevelsGenerator, SymmetryKeyIgnoresRotationReflectionAndLineOrder) {
    const Level level = Testing::FromRows({
        "A.B#",
        "..C.",
        "AB_C",
        "....",
    });
    const std::string key = SymmetryKey(level);
    // The bits of t choose the flags: 1 flips rows, 2 flips columns, 4 transposes. The eight
    // values give the eight symmetries of a square; t = 5, for example, is a quarter turn
    // clockwise.
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(SymmetryKey(Transformed(level, t & 4, t & 1, t & 2)), key) << t;
    Level reordered = level;
    std::reverse(reordered.lines.begin(), reordered.lines.end());
    EXPECT_EQ(SymmetryKey(reordered), key);
    // The key must still tell boards apart: moving one cell of a line or turning an open cell into
    // a block has to change it.
    Level moved = level;
    moved.lines[0][0] = {1, 0};
    EXPECT_NE(SymmetryKey(moved), key);
    Level blocked = level;
    blocked.cells[3][3] = kBlock;
    EXPECT_NE(SymmetryKey(blocked), key);
}

TEST(LevelsGenerator, ParamsProblemsAreExplained) {
    EXPECT_EQ(ParamsProblem(Params(5, 5, {4, 6})), "");
    EXPECT_NE(ParamsProblem(Params(1, 5, {1, 1})), "");
    EXPECT_NE(ParamsProblem(Params(5, 5, {6, 4})), "");
    // Four lines of at least three cells need 12 cells, and a 3 x 3 board has 9.
    EXPECT_NE(ParamsProblem(Params(3, 3, {4, 4})), "");
    GeneratorParams masked = Params(2, 3, {1, 1});
    masked.mask = {"...", "..x"};
    EXPECT_NE(ParamsProblem(masked), "");
    for (int version : {0, 1, 2, 3, 4}) {
        GeneratorParams p = Params(5, 5, {4, 6});
        p.version = version;
        EXPECT_EQ(ParamsProblem(p).empty(), version >= 1 && version <= 3) << version;
    }
}

}  // namespace
}  // namespace Hollowpine::Linkwell::Levels
