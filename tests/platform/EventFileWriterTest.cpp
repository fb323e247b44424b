/*
 * Drives an event file writer against real folders and checks, by reading the files back, what
 * reached the disk. A test makes a temporary folder, opens a named file on a writer to get its
 * number, and hands it numbered lines. Writing only queues a line, so the files and counts are
 * read after Flush, after Close or once the writer is destroyed. The number at the front of a line
 * is what lets a gap, a torn line or a wrong order show up.
 */
#include "platform/analytics/EventFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "JsonLines.h"

namespace {

using LinkwellTest::LogCapture;
using LinkwellTest::ReadLines;
using LinkwellTest::TempDir;
using Platform::Analytics::EventFileWriter;
namespace fs = std::filesystem;

// A line of about 60 bytes that says which it was.
std::string Numbered(int n) {
    // With its line break, a line with a one-digit number takes 61 bytes and one with two digits
    // 62; the size checks of the roll-over test rest on this.
    return "{\"n\":" + std::to_string(n) + ",\"padding\":\"" + std::string(40, 'x') + "\"}";
}

// The prefix {"n": is five characters long, and std::stoi stops at the comma after the number. It
// throws if no digit stands there.
int NumberOf(const std::string& line) {
    return std::stoi(line.substr(5));
}

TEST(EventFileWriter, AppendsLinesInOrderAndKeepsWhatWasThere) {
    TempDir dir;
    {
        EventFileWriter writer(dir.str() + "/analytics", {});
        int file = writer.OpenFile("device_analytics");
        EXPECT_EQ(writer.PathOf(file), dir.str() + "/analytics/device_analytics.jsonl");
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(writer.Write(file, Numbered(i)));
    }
    {
        EventFileWriter writer(dir.str() + "/analytics", {});
        int file = writer.OpenFile("device_analytics");
        writer.Write(file, Numbered(3));
        writer.Flush();
        std::vector<std::string> lines = ReadLines(writer.PathOf(file));
        ASSERT_EQ(lines.size(), 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(NumberOf(lines[static_cast<size_t>(i)]), i);
    }
}

TEST(EventFileWriter, AFullFileRollsOverKeepingOneOlderFile) {
    TempDir dir;
    EventFileWriter::Options options;
    options.maxFileBytes = 1000;
    EventFileWriter writer(dir.str(), options);
    int file = writer.OpenFile("attribution");
    const int total = 100;  // about six files' worth
    for (int i = 0; i < total; ++i)
        writer.Write(file, Numbered(i));
    writer.Flush();

    fs::path current = writer.PathOf(file);
    fs::path older = current.string() + ".1";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(current), options.maxFileBytes);
    EXPECT_LE(fs::file_size(older), options.maxFileBytes);
    int files = 0;
    for (auto& entry : fs::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2) << "only the file and one older one";

    // The two files hold the newest lines, whole and in order, the older file first.
    std::vector<std::string> kept = ReadLines(older);
    // At sixteen lines to a file, the older one holds 80 to 95 and the current one 96 to 99.
    for (const std::string& line : ReadLines(current))
        kept.push_back(line);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(NumberOf(kept.back()), total - 1);
    for (size_t i = 1; i < kept.size(); ++i)
        EXPECT_EQ(NumberOf(kept[i]), NumberOf(kept[i - 1]) + 1) << "a line lost or torn";
    // Sixteen two-digit lines take 992 bytes. The bound is 1000 - 62 - 1 = 937, so a full file
    // passes, while fifteen lines (930) would mean it was rolled over too early.
    EXPECT_GT(fs::file_size(older), options.maxFileBytes - Numbered(total).size() - 1)
        << "the older file was rolled over full";
}

TEST(EventFileWriter, AFileCutOffMidLineGetsItsLineBreakBeforeTheNextLine) {
    TempDir dir;
    // The temporary stream closes the file at the end of this statement, before the writer opens
    // it.
    std::ofstream(dir.path() / "social_events.jsonl", std::ios::binary)
        << "{\"n\":0}\n{\"n\":1,\"cut";
    EventFileWriter writer(dir.str(), {});
    int file = writer.OpenFile("social_events");
    writer.Write(file, Numbered(2));
    writer.Flush();
    std::vector<std::string> lines = ReadLines(writer.PathOf(file));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "{\"n\":1,\"cut");
    EXPECT_EQ(NumberOf(lines[2]), 2);
}

TEST(EventFileWriter, EveryLineIsWrittenOrCountedAsDroppedNeverLostUnnoticed) {
    TempDir dir;
    LogCapture log;
    EventFileWriter::Options options;
    options.queueCapacity = 4;  // far fewer than a burst
    EventFileWriter writer(dir.str(), options);
    int file = writer.OpenFile("product_analytics");
    int accepted = 0;
    const int burst = 5000;
    for (int i = 0; i < burst; ++i)
        accepted += writer.Write(file, Numbered(i)) ? 1 : 0;
    writer.Flush();
    EXPECT_EQ(ReadLines(writer.PathOf(file)).size(), static_cast<size_t>(accepted));
    EXPECT_EQ(writer.DroppedLines(), static_cast<std::uint64_t>(burst - accepted));
    // The writer may empty the queue fast enough to accept the whole burst, so the warning is
    // expected only if a line was refused.
    if (accepted < burst) {
        EXPECT_GE(log.CountContaining("[EventFileWriter] The queue of"), 1);
    }
}

TEST(EventFileWriter, AFolderThatCannotBeMadeDropsItsLinesWithOneError) {
    TempDir dir;
    // A plain file in the place of the parent folder makes creating the folder below it fail.
    std::ofstream(dir.path() / "blocker") << "a file where the folder should be";
    LogCapture log;
    EventFileWriter writer((dir.path() / "blocker" / "analytics").string(), {});
    int file = writer.OpenFile("device_analytics");
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(writer.Write(file, Numbered(i)));  // queued: the disk is the writer's business
    writer.Flush();
    // Write accepted all five lines, so their loss shows only in this count. The error is logged
    // once, not once for each line.
    EXPECT_EQ(writer.DroppedLines(), 5u);
    EXPECT_EQ(log.CountContaining("[EventFileWriter] Cannot write"), 1);
}

TEST(EventFileWriter, WritesAfterCloseAreRefused) {
    TempDir dir;
    EventFileWriter writer(dir.str(), {});
    int file = writer.OpenFile("attribution");
    writer.Write(file, Numbered(0));
    // No Flush comes before this, so the one line read at the end shows that Close writes out what
    // is still queued.
    writer.Close();
    EXPECT_FALSE(writer.Write(file, Numbered(1)));
    EXPECT_FALSE(writer.Write(file + 7, Numbered(2))) << "not a file of the writer";
    writer.Flush();  // returns at once
    EXPECT_EQ(ReadLines(writer.PathOf(file)).size(), 1u);
}

}  // namespace
