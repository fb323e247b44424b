// Level files: the id line, the lazily parsed body, rejected files; CellPos; the saved snapshot.
#include <gtest/gtest.h>

#include <unordered_set>

#include "BoardTestSupport.h"
#include "EngineFixture.h"
#include "framework/Utilities.h"

namespace BoardTest {
namespace {

// Checks how a level's text becomes an id, a grid and solution lines, and how a player's progress
// is written and read back. The text up to the first line feed is the id and the rest is a JSON
// body; each is parsed when first asked for, from a single read of the file. A malformed body
// leaves the level empty with one logged error but does not touch the id, and a refused id does
// not touch the body. LevelSaveData is more lenient than level files and keeps what it can of
// damaged content.
TEST(CellPosTest, ValueSemanticsTextAndHash) {
    const CellPos a(2, 7);
    EXPECT_EQ(a.ToString(), "2_7");
    EXPECT_EQ(CellPos(-1, 12).ToString(), "-1_12");
    EXPECT_EQ(a, CellPos(2, 7));
    EXPECT_NE(a, CellPos(7, 2));
    // Swapped coordinates must stay separate entries even if their hashes collide, so hash and
    // equality have to agree on both row and column.
    std::unordered_set<CellPos> set{CellPos(2, 7), CellPos(7, 2)};
    EXPECT_EQ(set.count(CellPos(2, 7)), 1u);
    EXPECT_EQ(set.count(CellPos(2, 8)), 0u);
    EXPECT_EQ(set.size(), 2u);
}

TEST(LevelDataTest, ReadsThePartExampleOfTwoRowsAndThreeColumns) {
    auto level = LoadLevel("example_2x3");
    EXPECT_EQ(level->Id(), "example_2x3");
    EXPECT_EQ(level->GridRows(), 2);
    EXPECT_EQ(level->GridCols(), 3);
    // Code 0 is an open cell, 1 a block and 2 a blank, so row 1 reads blank, block, open.
    EXPECT_EQ(level->GridCells(), (std::vector<std::vector<std::int32_t>>{{0, 0, 0}, {2, 1, 0}}));
    ASSERT_EQ(level->LinePositions().size(), 1u);
    // The file stores a line as one flat list of row, column pairs; here it comes out as four
    // cells.
    EXPECT_EQ(level->LinePositions()[0], (PositionList{{0, 0}, {0, 1}, {0, 2}, {1, 2}}));
    EXPECT_FALSE(level->ParseError().has_value());
}

TEST(LevelDataTest, IdLineRules) {
    struct Case {
        const char* text;
        std::optional<std::string> id;
        int rows;
    };
    // Only the line feed ends the id, so a carriage return before it stays part of the id. An
    // empty first line means no id, but its body is still read. Without a line feed there is
    // neither id nor body.
    const Case cases[] = {
        {"level_7\n{\"rows\":1,\"cols\":1,\"cells\":[[0]]}", "level_7", 1},
        {"level_7\r\n{\"rows\":1,\"cols\":1,\"cells\":[[0]]}", "level_7\r", 1},
        {"\n{\"rows\":1,\"cols\":1,\"cells\":[[0]]}", std::nullopt, 1},
        {"no line feed at all", std::nullopt, 0},
        {"", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto level = LevelFromText(c.text);
        EXPECT_EQ(level->Id(), c.id);
        EXPECT_EQ(level->GridRows(), c.rows);
        // Even text without a line feed counts as an empty level here, not as a malformed one, so
        // callers cannot rely on ParseError to detect it.
        EXPECT_FALSE(level->ParseError().has_value());
    }
}

TEST(LevelDataTest, ReadsTheFileOnceAndParsesIdAndBodyIndependently) {
    // The counter is captured by reference, so it shows every call LevelData makes to its file
    // source.
    int reads = 0;
    auto level = std::make_shared<LevelData>(
        LevelFile("counted.txt",
                  [&reads]() -> std::optional<std::string> {
                      ++reads;
                      return std::string(
                          "counted\n{\"rows\":2,\"cols\":3,\"cells\":[[0,0,0],"
                          "[0,0,0]],\"line_coords\":[[0,0,0,1]]}");
                  }),
        "pack_a", 0);
    EXPECT_EQ(reads, 0) << "nothing is read at construction";
    EXPECT_EQ(level->PackId(), "pack_a");
    EXPECT_EQ(level->LevelIndex(), 0);

    // The first grid getter triggers the read and parses the whole body; the id waits until Id()
    // is called.
    EXPECT_EQ(level->GridCols(), 3);
    EXPECT_TRUE(level->IsFileParsed());
    EXPECT_FALSE(level->IsIdParsed()) << "reading the grid does not set the id";
    EXPECT_EQ(level->GridRows(), 2);
    EXPECT_EQ(level->Id(), "counted");
    EXPECT_EQ(level->LinePositions().size(), 1u);
    // Id() and LinePositions() came after the grid, so they must have worked from the text already
    // held.
    EXPECT_EQ(reads, 1);
}

TEST(LevelDataTest, FileWithoutLineFeedIsNeverParsedAgain) {
    int reads = 0;
    LevelData level(LevelFile("flat.txt",
                              [&reads]() -> std::optional<std::string> {
                                  ++reads;
                                  // This is valid JSON with a row count of 4, yet the level has 0
                                  // rows: without a line feed nothing counts as the body.
                                  return std::string("{\"rows\":4}");
                              }),
                    "p", 3);
    EXPECT_EQ(level.GridRows(), 0);
    EXPECT_EQ(level.GridCols(), 0);
    EXPECT_TRUE(level.GridCells().empty());
    EXPECT_TRUE(level.LinePositions().empty());
    // The flag is set although the body gave nothing. Taking an empty grid as "not parsed yet"
    // would repeat the work on each call.
    EXPECT_TRUE(level.IsFileParsed());
    EXPECT_EQ(level.GridRows(), 0);
    EXPECT_EQ(reads, 1);
}

// An absent member is no error as long as the rest agrees: 0 rows match an empty cell list. A
// stated size that the cells do not match is rejected, as the next test shows.
TEST(LevelDataTest, MissingMembersReadAsZeroAndEmpty) {
    auto level = LevelFromText("bare\n{}");
    EXPECT_EQ(level->GridRows(), 0);
    EXPECT_EQ(level->GridCols(), 0);
    EXPECT_TRUE(level->GridCells().empty());
    EXPECT_TRUE(level->LinePositions().empty());
    EXPECT_FALSE(level->ParseError().has_value());
}

TEST(LevelDataTest, MalformedFilesAreRejectedWithOneErrorNamingTheFile) {
    struct Case {
        const char* what;
        std::string body;
        const char* reason;
    };
    // Each reason is a fragment of the expected message. Coordinates pair up as row, column:
    // [0,1,0,2,0,3] means (0,1), (0,2), (0,3), and column 3 lies outside a grid of three. Some
    // bodies break two rules, which fixes the order of the checks: a -1 or 33 row grid with no
    // cells must be reported for its size, not for its missing rows. In the last case the JSON and
    // grid are valid, so only the length can cause the rejection.
    const Case cases[] = {
        {"not JSON", "{\"rows\":2,", "not valid JSON"},
        {"not an object", "[1,2]", "not a JSON object"},
        {"negative size", R"({"rows":-1,"cols":2,"cells":[]})", "negative"},
        {"too few rows", R"({"rows":2,"cols":2,"cells":[[0,0]]})", "\"cells\" has 1 rows"},
        {"row of the wrong length", R"({"rows":2,"cols":2,"cells":[[0,0],[0]]})",
         "row 1 has 1 cells"},
        {"odd coordinate list",
         R"({"rows":1,"cols":3,"cells":[[0,0,0]],"line_coords":[[0,0,0,1,0]]})",
         "line 0 has an odd number of coordinates"},
        {"a single end point", R"({"rows":1,"cols":3,"cells":[[0,0,0]],"line_coords":[[0,0]]})",
         "fewer than two cells"},
        {"no cells at all", R"({"rows":1,"cols":3,"cells":[[0,0,0]],"line_coords":[[]]})",
         "fewer than two cells"},
        {"position outside the grid",
         R"({"rows":1,"cols":3,"cells":[[0,0,0]],"line_coords":[[0,1,0,2,0,3]]})",
         "cell 0_3 is outside the 1 x 3 grid"},
        {"negative position", R"({"rows":1,"cols":3,"cells":[[0,0,0]],"line_coords":[[0,0,-1,0]]})",
         "outside"},
        {"end point on a block",
         R"({"rows":1,"cols":3,"cells":[[1,0,0]],"line_coords":[[0,0,0,1,0,2]]})",
         "end point 0_0 is on a closed cell"},
        {"end point on a blank",
         R"({"rows":1,"cols":3,"cells":[[0,0,2]],"line_coords":[[0,0,0,1,0,2]]})",
         "end point 0_2 is on a closed cell"},
        {"path through a block",
         R"({"rows":1,"cols":3,"cells":[[0,1,0]],"line_coords":[[0,0,0,1,0,2]]})",
         "path cell 0_1 is on a closed cell"},
        {"path that jumps",
         R"({"rows":1,"cols":4,"cells":[[0,0,0,0]],"line_coords":[[0,0,0,2,0,3]]})",
         "cells 0_0 and 0_2 are not side by side"},
        {"two lines in one cell",
         R"({"rows":2,"cols":2,"cells":[[0,0],[0,0]],"line_coords":[[0,0,0,1],[0,1,1,1]]})",
         "line 1: cell 0_1 is used twice"},
        // The codes and the board cap the level tools hold every file to.
        {"unknown cell code", R"({"rows":1,"cols":3,"cells":[[0,3,0]],"line_coords":[[0,0,0,2]]})",
         "row 0 holds the cell code 3, not 0, 1 or 2"},
        {"cell code that is no whole number",
         R"({"rows":1,"cols":3,"cells":[[0,0.5,0]],"line_coords":[[0,0,0,1,0,2]]})",
         "cell code 0.5"},
        {"cell code written as text",
         R"({"rows":1,"cols":3,"cells":[[0,"1",0]],"line_coords":[[0,0,0,2]]})", "cell code \"1\""},
        {"more rows than the cap", R"({"rows":33,"cols":1,"cells":[]})",
         "grid size 33 x 1 is larger than 32 x 32"},
        {"more columns than the cap", R"({"rows":1,"cols":5000,"cells":[]})",
         "grid size 1 x 5000 is larger than 32 x 32"},
        {"a file longer than any level needs",
         R"({"rows":1,"cols":1,"cells":[[0]],"line_coords":[],"padding":")" +
             std::string(Levels::kMaxFileBytes, ' ') + "\"}",
         "more than the 1048576 a level may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The capture is created anew for each case, so the count of one below belongs to that
        // case alone.
        LinkwellTest::LogCapture log;
        auto level = LevelFromText(std::string("bad\n") + c.body, "levels/bad_one.txt");
        EXPECT_EQ(level->GridRows(), 0);
        EXPECT_EQ(level->GridCols(), 0);
        EXPECT_TRUE(level->GridCells().empty());
        EXPECT_TRUE(level->LinePositions().empty());
        // This must be an ASSERT, since the next line dereferences the error.
        ASSERT_TRUE(level->ParseError().has_value());
        EXPECT_NE(level->ParseError()->find(c.reason), std::string::npos) << *level->ParseError();
        EXPECT_EQ(level->Id(), "bad") << "the id line is still read";
        // Four getters, ParseError and Id have all been called by now, so one entry means the
        // rejection is remembered and not logged again on each access.
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].type, Engine::LogType::Error);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // "begins with" test; the reason that follows differs from case to case.
        EXPECT_EQ(log.entries[0].message.rfind("[LevelData] Level file \"levels/bad_one.txt\" "
                                               "rejected: ",
                                               0),
                  0u)
            << log.entries[0].message;
    }
}

// Limits are inclusive: 32 x 32 cells and an id of 64 bytes pass, while the neighbouring tests
// refuse 33 rows and 65 bytes.
TEST(LevelDataTest, TheLargestBoardAndLongestIdTheToolsAcceptAreRead) {
    const int side = Levels::kMaxSide;
    // The loop adds 31 more zeros to this one, giving a row of 32; the loop for the rows does the
    // same with the whole row. The JSON below spells out 32, so a changed kMaxSide needs a change
    // there too.
    std::string row = "[0";
    for (int c = 1; c < side; ++c)
        row += ",0";
    row += "]";
    std::string cells = row;
    for (int r = 1; r < side; ++r)
        cells += "," + row;
    const std::string id(Levels::kMaxIdLength, 'i');
    auto level = LevelFromText(id + "\n{\"rows\":32,\"cols\":32,\"cells\":[" + cells +
                               "],\"line_coords\":[[0,0,0,1]]}");
    EXPECT_EQ(level->Id(), id);
    EXPECT_EQ(level->GridRows(), side);
    EXPECT_EQ(level->GridCols(), side);
    // The text after << is evaluated only when the check fails, which is when there is an error to
    // dereference.
    EXPECT_FALSE(level->ParseError().has_value()) << *level->ParseError();
}

TEST(LevelDataTest, AnOverlongIdIsRefusedWithOneErrorAndTheBodyStillRead) {
    struct Case {
        std::size_t idLength;
        const char* message;
    };
    // The lengths are one byte past the limit and far past it. The message gives the length and
    // not the id, so even an id of a megabyte makes a short log line.
    const Case cases[] = {
        {Levels::kMaxIdLength + 1, "has an id of 65 bytes, more than the 64 allowed: no id"},
        {std::size_t(1) << 20, "has an id of 1048576 bytes, more than the 64 allowed: no id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idLength);
        LinkwellTest::LogCapture log;
        auto level = LevelFromText(
            std::string(c.idLength, 'x') + "\n{\"rows\":1,\"cols\":1,\"cells\":[[0]]}",
            "levels/long.txt");
        // Only the id is asked for in this loop, so the body is not parsed and the single log
        // entry must come from the id.
        EXPECT_EQ(level->Id(), std::nullopt);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].type, Engine::LogType::Error);
        // The whole message is compared, not just a fragment, so nothing may follow the fixed
        // text, such as the id itself.
        EXPECT_EQ(log.entries[0].message,
                  std::string("[LevelData] Level file \"levels/long.txt\" ") + c.message);
    }
    // Id and body stay independent: a refused id leaves a playable body playable.
    auto level = LevelFromText(std::string(Levels::kMaxIdLength + 1, 'x') +
                               "\n{\"rows\":1,\"cols\":1,\"cells\":[[0]]}");
    EXPECT_EQ(level->Id(), std::nullopt);
    // The body is asked for after the id was refused, and still yields its one row without a parse
    // error.
    EXPECT_EQ(level->GridRows(), 1);
    EXPECT_FALSE(level->ParseError().has_value());
}

// Id() and GridRows() both need the text, but the failed read may be reported only once.
TEST(LevelDataTest, UnreadableFileIsAnEmptyLevelWithOneError) {
    LinkwellTest::LogCapture log;
    LevelData level(LevelFile::FromPath(FixturePath("no_such_level")), "p", 0);
    EXPECT_FALSE(level.Id().has_value());
    EXPECT_EQ(level.GridRows(), 0);
    EXPECT_EQ(log.CountContaining("no_such_level.txt\" cannot be read"), 1);
}

// A level can be built with no file at all: its text is then the empty string and its grid has no
// rows. The snapshot is unset, which is not the same as holding an empty list.
TEST(LevelDataTest, UndoSnapshotStartsEmpty) {
    LevelData level(std::nullopt, "p", 0);
    EXPECT_FALSE(level.undoPlacedLineSegments.has_value());
    EXPECT_EQ(level.LevelFileText(), "");
    EXPECT_EQ(level.GridRows(), 0);
}

TEST(LevelSaveDataTest, SavedFormHasTheThreeMembersInOrder) {
    LevelSaveData data;
    EXPECT_FALSE(data.placedLineSegments.has_value());
    EXPECT_TRUE(data.hintLineIndices.empty());
    EXPECT_EQ(data.numMoves, 0);

    data.placedLineSegments =
        PositionLists{{{0, 0}, {0, 1}, {1, 1}}, {{2, 0}, {2, 1}}, {{3, 3}, {4, 3}}};
    data.numMoves = 4;
    data.hintLineIndices = {2};
    // The exact text is compared, so member order and spacing count. Each line is flattened to
    // row, column pairs: (0,0), (0,1), (1,1) becomes [0,0,0,1,1,1].
    EXPECT_EQ(Hollowpine::Utilities::ConvertToJsonString(data.Save(), false),
              R"({"placed_line_segments":[[0,0,0,1,1,1],[2,0,2,1],[3,3,4,3]],)"
              R"("num_moves":4,"hints":[2]})");
}

TEST(LevelSaveDataTest, ReadsBackWhatItSaved) {
    LevelSaveData data;
    data.placedLineSegments = PositionLists{{{0, 0}, {0, 1}, {1, 1}}, {{12, 3}, {12, 4}}};
    data.numMoves = 17;
    // The repeated 1 shows that the hint list keeps both order and duplicates; storing it as a set
    // would lose them.
    data.hintLineIndices = {1, 0, 1};
    const std::string text = Hollowpine::Utilities::ConvertToJsonString(data.Save(), false);
    auto node = Platform::JsonNode::Parse(text);
    ASSERT_TRUE(node.has_value());
    LevelSaveData back = LevelSaveData::Load(*node);
    // Two optionals are compared, so this covers both that the lines are present and what they
    // hold.
    EXPECT_EQ(back.placedLineSegments, data.placedLineSegments);
    EXPECT_EQ(back.numMoves, 17);
    EXPECT_EQ(back.hintLineIndices, data.hintLineIndices);
}

// Each member is damaged in its own way, and one bad member must not spoil the others. A level
// file with an odd coordinate list is rejected outright; a save drops only the number without a
// partner.
TEST(LevelSaveDataTest, LoadToleratesDamagedContent) {
    auto node = Platform::JsonNode::Parse(
        R"({"placed_line_segments":[[0,0,0,1,5]],"hints":"x","num_moves":"3"})");
    ASSERT_TRUE(node.has_value());
    LevelSaveData back = LevelSaveData::Load(*node);
    ASSERT_TRUE(back.placedLineSegments.has_value());
    // Of 0,0,0,1,5 the first four form two cells and the trailing 5 is dropped.
    EXPECT_EQ((*back.placedLineSegments)[0], (PositionList{{0, 0}, {0, 1}}));
    EXPECT_TRUE(back.hintLineIndices.empty());
    // The count was stored as the text "3" and is still read as a number, while hints of the wrong
    // type above become an empty list.
    EXPECT_EQ(back.numMoves, 3);

    // An empty list loads as unset, so after Load a present value holds at least one line, and
    // code may treat "unset" as the single form of "nothing saved".
    auto empty = Platform::JsonNode::Parse(R"({"placed_line_segments":[]})");
    EXPECT_FALSE(LevelSaveData::Load(*empty).placedLineSegments.has_value());
}

}  // namespace
}  // namespace BoardTest
