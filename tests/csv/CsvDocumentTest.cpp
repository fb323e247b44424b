/*
 * Runs CSV tables through real files and through bytes in memory, comparing either the parsed rows
 * or the exact bytes on disk. The file tests put their input in place and inspect the output with
 * plain streams, so reading and writing can be checked apart as well as in round trips. The
 * remaining tests need no file: they cover parsing from memory, index bounds and building rows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "csv/CsvDocument.h"

namespace {

using Tarnwick::Csv::Cell;
using Tarnwick::Csv::CsvDocument;
using Tarnwick::Csv::Row;
namespace fs = std::filesystem;

class CsvDocumentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        // A random number in the folder name keeps test processes that run at the same time out of
        // each other's files.
        dir = fs::temp_directory_path() / ("linkwell-csv-" + std::to_string(seed()));
        fs::create_directories(dir);
        file = dir / "table.csv";
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Contents(const fs::path& path) {
        // Binary mode here and in Put stops Windows from translating line ends, which would upset
        // the byte comparisons.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Put(const fs::path& path, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before a test opens it.
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path dir;
    fs::path file;
};

TEST_F(CsvDocumentFiles, ReadsRowsOfAnyWidthAndEmptyLinesAsEmptyRows) {
    Put(file, "id,name\n1,\"Smith, J\"\n\n2\n");
    CsvDocument doc(file);
    ASSERT_EQ(doc.RowCount(), 4);
    EXPECT_THAT(doc[0].Cells(), ::testing::ElementsAre("id", "name"));
    EXPECT_EQ(doc(1, 1).Data, "Smith, J");
    EXPECT_TRUE(doc[2].empty());
    EXPECT_THAT(doc[3].Cells(), ::testing::ElementsAre("2"));
}

TEST_F(CsvDocumentFiles, WriteReplacesAndReadsBack) {
    Put(file, "old,content,that,is,longer\n");
    CsvDocument doc;
    doc.AddRow(Row(std::vector<std::string>{"a", "b,c"}));
    doc.AddRow(Row());
    doc.AddRow(Row(2));
    doc.Write(file);
    // A row without cells becomes an empty line and a row of two blank cells a lone comma, which
    // is what lets the two be told apart when read back. Nothing of the longer old content is left
    // behind.
    EXPECT_EQ(Contents(file), "a,\"b,c\"\n\n,\n");

    CsvDocument back(file);
    ASSERT_EQ(back.RowCount(), 3);
    EXPECT_THAT(back[0].Cells(), ::testing::ElementsAre("a", "b,c"));
    EXPECT_TRUE(back[1].empty());
    EXPECT_THAT(back[2].Cells(), ::testing::ElementsAre("", ""));
}

TEST_F(CsvDocumentFiles, ReadsUtf16FilesOfEitherByteOrder) {
    // The reader swaps the file for the decoded text as soon as it sees the byte-order mark.
    const std::string little(
        "\xFF\xFE"
        "k\0,\0\xB1\x03\n\0"
        "2\0\n\0",
        14);
    const std::string big(
        "\xFE\xFF\0k\0,\x03\xB1\0\n\0"
        "2\0\n",
        14);
    for (const std::string& bytes : {little, big}) {
        Put(file, bytes);
        CsvDocument doc(file);
        ASSERT_EQ(doc.RowCount(), 2);
        // The UTF-16 unit 03B1 arrives as its two UTF-8 bytes, CE B1, whichever byte order the
        // file had.
        EXPECT_THAT(doc[0].Cells(), ::testing::ElementsAre("k", "\xCE\xB1"));
        EXPECT_THAT(doc[1].Cells(), ::testing::ElementsAre("2"));
    }
}

TEST_F(CsvDocumentFiles, FirstCellStartingWithAByteOrderMarkSurvivesARoundTrip) {
    const std::string bom = "\xEF\xBB\xBF";
    CsvDocument doc;
    doc.AddRow(Row(std::vector<std::string>{bom + "key", "value"}));
    doc.AddRow(Row(std::vector<std::string>{bom, bom + "x"}));
    // The file's first cell begins with the same three bytes as a UTF-8 byte-order mark, so they
    // must not be dropped as one on the way back.
    doc.Write(file);
    doc.AppendRow(file, {Row(std::vector<std::string>{bom + "appended"})});

    CsvDocument back(file);
    ASSERT_EQ(back.RowCount(), 3);
    EXPECT_THAT(back[0].Cells(), ::testing::ElementsAre(bom + "key", "value"));
    EXPECT_THAT(back[1].Cells(), ::testing::ElementsAre(bom, bom + "x"));
    EXPECT_THAT(back[2].Cells(), ::testing::ElementsAre(bom + "appended"));

    // A file that really starts with a byte-order mark loses that mark only.
    Put(file, bom + bom + "key,v\n");
    EXPECT_THAT(CsvDocument(file)[0].Cells(), ::testing::ElementsAre(bom + "key", "v"));
}

TEST_F(CsvDocumentFiles, AppendAndOverwriteLeaveRowsAlone) {
    CsvDocument doc;
    doc.AddRow(Row(std::vector<std::string>{"kept"}));
    doc.Write(file);

    // Both calls take their rows from the argument and change the file alone: it grows to two
    // lines, then shrinks to one, while the document still holds its single row.
    doc.AppendRow(file, {Row(std::vector<std::string>{"x", "y"})});
    EXPECT_EQ(Contents(file), "kept\nx,y\n");
    doc.Overwrite(file, {Row(std::vector<std::string>{"only"})});
    EXPECT_EQ(Contents(file), "only\n");

    ASSERT_EQ(doc.RowCount(), 1);
    EXPECT_EQ(doc(0, 0).Data, "kept");
}

TEST_F(CsvDocumentFiles, DeleteRowByKeyRemovesByNumberAndRewrites) {
    Put(file, "k1,a\nk2,b\nk3,c\n");
    CsvDocument doc(file);
    // The number alone selects the row: no cell holds this key, yet row 1, "k2,b", goes from both
    // the document and the file.
    doc.DeleteRowByKey(file, 1, "ignored");
    EXPECT_EQ(doc.RowCount(), 2);
    EXPECT_EQ(Contents(file), "k1,a\nk3,c\n");

    // Two rows are left, so 2 is one past the end. The key of an existing row does not help, and a
    // refused call changes neither rows nor file.
    EXPECT_THROW(doc.DeleteRowByKey(file, 2, "k3"), std::out_of_range);
    EXPECT_THROW(doc.DeleteRowByKey(file, -1, "k1"), std::out_of_range);
    EXPECT_EQ(doc.RowCount(), 2);
    EXPECT_EQ(Contents(file), "k1,a\nk3,c\n");
}

TEST_F(CsvDocumentFiles, ReadOfMissingFileThrowsAndLeavesNoRows) {
    CsvDocument doc;
    doc.AddRow(Row(1));
    EXPECT_THROW(doc.Read(dir / "missing.csv"), std::system_error);
    // The row added before the failed read is gone too, so a caller cannot fall back on the old
    // content.
    EXPECT_EQ(doc.RowCount(), 0);
}

TEST_F(CsvDocumentFiles, WriteIntoMissingFolderThrows) {
    CsvDocument doc;
    doc.AddRow(Row(1));
    // Missing parent folders are reported, not created.
    EXPECT_THROW(doc.Write(dir / "no" / "such.csv"), std::system_error);
}

TEST(CsvDocument, ParsesBytes) {
    const std::string text = "\xEF\xBB\xBFname,score\r\n\"Zo\xC3\xAB\",12\r\n";
    // The span is only a view, so the text has to outlive this call.
    CsvDocument doc(std::as_bytes(std::span(text.data(), text.size())));
    ASSERT_EQ(doc.RowCount(), 2);
    EXPECT_EQ(doc(1, 0).Data, "Zo\xC3\xAB");
    EXPECT_EQ(doc(1, 1).GetData<int>(), 12);
}

TEST(CsvDocument, IndexOutsideTheRowsIsAnError) {
    CsvDocument doc;
    doc.AddRow(Row(2));
    EXPECT_NO_THROW(doc(0, 1));
    EXPECT_THROW(doc[1], std::out_of_range);
    EXPECT_THROW(doc[-1], std::out_of_range);
    EXPECT_THROW(doc(0, 2), std::out_of_range);
    const CsvDocument& view = doc;
    EXPECT_THROW(view(0, -1), std::out_of_range);
}

TEST(Row, Construction) {
    EXPECT_EQ(Row().size(), 0u);
    const Row blanks(3);
    EXPECT_THAT(blanks.Cells(), ::testing::ElementsAre("", "", ""));
    // A negative count is refused instead of being converted to an enormous unsigned size.
    EXPECT_THROW(Row(-1), std::invalid_argument);

    Row row(std::vector<std::string>{"a", "b"});
    row.push_back(Cell("c"));
    row.erase(row.begin());
    EXPECT_THAT(row.Cells(), ::testing::ElementsAre("b", "c"));
}

}  // namespace
