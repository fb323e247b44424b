/*
 * Tests how level text is read, written and judged. The format is an id on the first line and a
 * JSON object after the line feed; ParseLevel turns it into a Level or gives a reason, and
 * FormatLevel goes the other way. Reading checks form and ranges, while SolutionProblems looks at
 * whether the lines solve the board, so faulty answers are built directly as Level values. The
 * size tests try lengths on both sides of each limit.
 */
#include <gtest/gtest.h>

#include "TestLevels.h"
#include "solver/Level.h"

namespace Hollowpine::Linkwell::Levels {
namespace {

// Two of the six cells are taken, 1_0 and 1_1. A line is a flat list of row and column pairs, so
// these eight numbers are the four cells 0_0, 0_1, 0_2 and 1_2.
const char* kGood =
    "pack_1\n"
    "{\"rows\": 2, \"cols\": 3, \"cells\": [[0,0,0],[2,1,0]], \"line_coords\": "
    "[[0,0,0,1,0,2,1,2]]}";

TEST(LevelsFile, ReadsTheLevelFormat) {
    Level level;
    std::string error;
    ASSERT_TRUE(ParseLevel(kGood, level, error)) << error;
    EXPECT_EQ(level.id, "pack_1");
    EXPECT_EQ(level.rows, 2);
    EXPECT_EQ(level.cols, 3);
    EXPECT_EQ(level.cells, (std::vector<std::vector<int>>{{0, 0, 0}, {2, 1, 0}}));
    ASSERT_EQ(level.lines.size(), 1u);
    EXPECT_EQ(level.lines[0], (Path{{0, 0}, {0, 1}, {0, 2}, {1, 2}}));
    EXPECT_TRUE(SolutionProblems(level).empty());
}

TEST(LevelsFile, WrittenLevelReadsBackTheSame) {
    Level level;
    std::string error;
    ASSERT_TRUE(ParseLevel(kGood, level, error));
    const std::string text = FormatLevel(level);
    Level again;
    ASSERT_TRUE(ParseLevel(text, again, error)) << error;
    EXPECT_EQ(again.id, level.id);
    EXPECT_EQ(again.cells, level.cells);
    EXPECT_EQ(again.lines, level.lines);
    // The text is compared after a second round rather than with kGood, since spacing may differ
    // from what FormatLevel writes.
    EXPECT_EQ(FormatLevel(again), text);
}

TEST(LevelsFile, RejectsMalformedFilesWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The reason is just a fragment of the message. For some texts the order of checks matters: 33
    // rows with an empty "cells" must be refused for the range, before the rows are counted.
    const Case cases[] = {
        {"no body at all", "no line feed"},
        {"\n{\"rows\":1,\"cols\":1,\"cells\":[[0]],\"line_coords\":[]}", "empty id"},
        {"id\r\n{\"rows\":1,\"cols\":1,\"cells\":[[0]],\"line_coords\":[]}", "carriage return"},
        {"id\n{\"rows\": 2,", "not valid JSON"},
        {"id\n[1, 2]", "not a JSON object"},
        {"id\n{\"rows\":1,\"cols\":1,\"cells\":[[0]]}", "missing \"line_coords\""},
        {"id\n{\"rows\":0,\"cols\":1,\"cells\":[],\"line_coords\":[]}", "\"rows\" and \"cols\""},
        {"id\n{\"rows\":2,\"cols\":1,\"cells\":[[0]],\"line_coords\":[]}", "must hold 2 rows"},
        {"id\n{\"rows\":1,\"cols\":2,\"cells\":[[0]],\"line_coords\":[]}",
         "row 0 of \"cells\" must hold 2"},
        {"id\n{\"rows\":1,\"cols\":2,\"cells\":[[0,7]],\"line_coords\":[]}", "code other than"},
        {"id\n{\"rows\":1,\"cols\":2,\"cells\":[[0,0]],\"line_coords\":[[0,0,0]]}", "even list"},
        {"id\n{\"rows\":1,\"cols\":2,\"cells\":[[0,0]],\"line_coords\":[[0,0,0,5]]}",
         "outside the board"},
        {"id\n{\"rows\":1,\"cols\":2,\"cells\":[[0,0]],\"line_coords\":[[0,0,0,\"1\"]]}",
         "not a whole number"},
        // Valid JSON whose number no double holds, anywhere in the body.
        {"id\n{\"rows\":1e999,\"cols\":1,\"cells\":[[0]],\"line_coords\":[]}",
         "number out of range"},
        {"id\n{\"rows\":1,\"cols\":2,\"cells\":[[0,0]],\"line_coords\":[[0,0,0,-1e999]]}",
         "number out of range"},
        {"id\n{\"rows\":33,\"cols\":1,\"cells\":[],\"line_coords\":[]}", "from 1 to 32"},
    };
    for (const Case& c : cases) {
        Level level;
        // A failed read must leave the caller's level as it was, and this id shows whether it did.
        level.id = "untouched";
        std::string error;
        EXPECT_FALSE(ParseLevel(c.text, level, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
        EXPECT_EQ(level.id, "untouched");
    }
}

TEST(LevelsFile, FilesAreAtMostOneMegabyte) {
    std::string text = kGood;
    text.insert(text.size() - 1, ", \"padding\": \"\"");
    Level level;
    std::string error;
    ASSERT_TRUE(ParseLevel(text, level, error)) << error;
    // The spaces go in before the closing quote, inside the padding string, so the JSON stays
    // valid and the length is the only thing wrong.
    text.insert(text.size() - 2, std::string(kMaxFileBytes, ' '));
    EXPECT_FALSE(ParseLevel(text, level, error));
    EXPECT_NE(error.find("longer than 1048576 bytes"), std::string::npos) << error;
}

TEST(LevelsFile, IdsAreAtMostSixtyFourBytes) {
    const std::string body = "\n{\"rows\":1,\"cols\":1,\"cells\":[[0]],\"line_coords\":[]}";
    Level level;
    std::string error;
    EXPECT_TRUE(ParseLevel(std::string(kMaxIdLength, 'a') + body, level, error)) << error;
    EXPECT_EQ(level.id.size(), kMaxIdLength);
    EXPECT_FALSE(ParseLevel(std::string(kMaxIdLength + 1, 'a') + body, level, error));
    EXPECT_NE(error.find("longer than 64 bytes"), std::string::npos) << error;
}

// A path can break more than one rule, so all problems are searched for the expected one. The
// first case visits all six cells, which rules out coverage, but jumps from 0_0 to 0_2; in the
// last case the second visit to 0_1 is also followed by a diagonal step to 1_0.
TEST(LevelsFile, SolutionProblemsNameWhatIsWrong) {
    struct Case {
        std::vector<Path> lines;
        const char* problem;
    };
    // Board: 2 rows x 3 columns, all open.
    const Case cases[] = {
        {{{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {1, 0}, {0, 1}}}, "gap between 0_0 and 0_2"},
        {{{{0, 0}, {0, 1}, {0, 2}}, {{1, 0}, {1, 1}, {0, 1}, {1, 2}}}, "crosses line 0 at 0_1"},
        {{{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}}}, "open cell 1_0 is not covered"},
        {{{{0, 0}, {0, 1}}, {{0, 2}, {1, 2}, {1, 1}, {1, 0}}}, "line 0 has no path cell"},
        {{{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {0, 1}, {1, 0}}}, "passes 0_1 twice"},
    };
    for (const Case& c : cases) {
        Level level;
        level.rows = 2;
        level.cols = 3;
        level.cells.assign(2, std::vector<int>(3, kOpen));
        level.lines = c.lines;
        const auto problems = SolutionProblems(level);
        bool found = false;
        for (const auto& p : problems)
            found |= p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << c.problem;
    }
    Level blocked;
    blocked.rows = 1;
    blocked.cols = 3;
    blocked.cells = {{0, 1, 0}};
    blocked.lines = {{{0, 0}, {0, 1}, {0, 2}}};
    // Fatal, since the next line reads the first problem, and the block has to be the first one
    // named.
    ASSERT_FALSE(SolutionProblems(blocked).empty());
    EXPECT_NE(SolutionProblems(blocked)[0].find("runs over a block at 0_1"), std::string::npos);
}

}  // namespace
}  // namespace Hollowpine::Linkwell::Levels
