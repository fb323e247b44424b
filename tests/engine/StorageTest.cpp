/*
 * Checks what the engine keeps on disk: whole-file writes, the folder lock, preferences and text
 * resources, and also the seeded random numbers. The storage tests work in the fixture's data
 * folder or in temporary folders of their own and compare exact folder listings, so a stray file
 * makes them fail. Failures are provoked with a file size limit, with paths that cannot be created
 * and with damaged files. Where errors go to the log, a LogCapture must exist before the call that
 * logs them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "FileSizeLimit.h"
#include "engine/Files.h"
#include "engine/FolderLock.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class StorageTest : public LinkwellTest::EngineTest {};

void WriteRaw(const fs::path& path, const std::string& text) {
    // Goes past the code under test. Binary mode keeps the bytes as given, and the stream closes
    // at the end of the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
}

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // A directory iterator promises no order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(StorageTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    std::string path = (data.path() / "state.json").string();
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "first"));
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "second"));
    EXPECT_EQ(Files::ReadAllText(path), "second");
    EXPECT_EQ(Names(data.path()), std::vector<std::string>{"state.json"});
}

TEST_F(StorageTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
    std::string path = (data.path() / "state.json").string();
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "precious"));
    std::string error;
    {
        // The new text has 13 bytes and the limit is 4, so the write cannot finish. The limit ends
        // with this block, before the checks below.
        LinkwellTest::FileSizeLimit fullDisk(4);
        EXPECT_FALSE(Files::WriteAllTextAtomic(path, "a longer text", &error));
    }
    // The message must name the target file the caller asked for.
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(Files::ReadAllText(path), "precious");
    EXPECT_EQ(Names(data.path()), std::vector<std::string>{"state.json"}) << "no temporary left";
    // A path where a folder stands cannot be replaced either; the folder stays as it was.
    fs::create_directories(data.path() / "folder" / "inside");
    EXPECT_FALSE(Files::WriteAllTextAtomic((data.path() / "folder").string(), "x", &error));
    EXPECT_TRUE(fs::is_directory(data.path() / "folder" / "inside"));
    EXPECT_EQ(Names(data.path()), (std::vector<std::string>{"folder", "state.json"}));
}

TEST_F(StorageTest, WritersRacingOnOneFileNeverLeaveItTorn) {
    // Two games (here two threads) saving the same file at once: whatever the order, the file
    // always holds one whole text.
    const std::string path = (data.path() / "save.json").string();
    // Different letters and lengths make damage visible: the short text written over the long one
    // in place would leave 100000 letters a at the end.
    const std::string texts[2] = {std::string(300000, 'a'), std::string(200000, 'b')};
    // Both threads add to these counters, so they have to be atomic.
    std::atomic<int> torn{0};
    std::atomic<int> failed{0};
    auto writer = [&](int which) {
        for (int i = 0; i < 25; ++i) {
            if (!Files::WriteAllTextAtomic(path, texts[which])) ++failed;
            const std::optional<std::string> now = Files::ReadAllText(path);
            // The other thread may have written last, so either full text is fine. A file that
            // cannot be read at this moment counts as torn too.
            if (!now || (*now != texts[0] && *now != texts[1])) ++torn;
        }
    };
    std::thread first(writer, 0);
    std::thread second(writer, 1);
    first.join();
    second.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(failed.load(), 0);
    // Neither writer may leave its temporary file behind, even after 50 writes.
    EXPECT_EQ(Names(data.path()), std::vector<std::string>{"save.json"});
}

TEST_F(StorageTest, FolderLockIsHeldByOneAtATime) {
    LinkwellTest::TempDir folder;
    FolderLock first = FolderLock::Acquire(folder.str());
    ASSERT_TRUE(first.held()) << first.error();
    EXPECT_TRUE(fs::exists(folder.path() / FolderLock::FileName));

    // A second attempt from the same process is turned away too, and its message names the lock
    // file.
    FolderLock second = FolderLock::Acquire(folder.str());
    EXPECT_EQ(second.state(), FolderLock::State::InUse);
    EXPECT_NE(second.error().find((folder.path() / FolderLock::FileName).string()),
              std::string::npos)
        << second.error();

    // Moving keeps the lock; giving it up lets the next one in.
    FolderLock moved = std::move(first);
    EXPECT_TRUE(moved.held());
    // The lock now belongs to moved, although first is still in scope.
    EXPECT_EQ(FolderLock::Acquire(folder.str()).state(), FolderLock::State::InUse);
    moved.Release();
    EXPECT_FALSE(moved.held());
    {
        FolderLock third = FolderLock::Acquire(folder.str());
        EXPECT_TRUE(third.held()) << third.error();
    }
    EXPECT_TRUE(FolderLock::Acquire(folder.str()).held()) << "the destructor gives the lock up";

    // A folder that cannot be made is a failure, not another game.
    WriteRaw(folder.path() / "file", "x");
    // A plain file stands where the parent folder would have to be, so the folder cannot be made.
    FolderLock impossible = FolderLock::Acquire((folder.path() / "file" / "sub").string());
    EXPECT_EQ(impossible.state(), FolderLock::State::Failed);
    EXPECT_FALSE(impossible.error().empty());
}

TEST_F(StorageTest, TakingTheFolderLockClearsTemporariesOfWritesThatDied) {
    LinkwellTest::TempDir folder;
    // Only names with text before .tmp- and two numbers after it are cleared, which fits the first
    // two. The others lack the numbers, have a letter for the first, miss the second, or have
    // nothing in front.
    for (const char* name : {"save.json.tmp-4242-0", "preferences.json.tmp-17-12", "save.json",
                             "save.json.tmp", "notes.tmp-a-1", "save.json.tmp-12-", ".tmp-1-2"})
        WriteRaw(folder.path() / name, "x");
    // Its name fits the pattern, but it is a folder and so must stay.
    fs::create_directory(folder.path() / "kept.tmp-1-1");
    FolderLock lock = FolderLock::Acquire(folder.str());
    ASSERT_TRUE(lock.held());
    // instance.lock is in the list because taking the lock creates it.
    EXPECT_EQ(
        Names(folder.path()),
        (std::vector<std::string>{".tmp-1-2", "instance.lock", "kept.tmp-1-1", "notes.tmp-a-1",
                                  "save.json", "save.json.tmp", "save.json.tmp-12-"}));
}

TEST_F(StorageTest, PreferencesSurviveARestartAndAreWrittenAtomically) {
    Preferences::SetInt("StartedLevels", 3);
    Preferences::SetInt("CompletedLevels", -2);
    // The file exists right after SetInt, with no separate save call.
    EXPECT_TRUE(fs::exists(data.path() / "preferences.json"));
    // Opening the same folder again loads from disk, which stands for a restart.
    Preferences::Open(data.str());
    EXPECT_EQ(Preferences::GetInt("StartedLevels"), 3);
    EXPECT_EQ(Preferences::GetInt("CompletedLevels"), -2);
    EXPECT_EQ(Preferences::GetInt("Missing", 7), 7);
    EXPECT_FALSE(Preferences::HasKey("Missing"));
    Preferences::DeleteKey("StartedLevels");
    // Opened again so that the check shows the deletion reached the file and not just memory.
    Preferences::Open(data.str());
    EXPECT_FALSE(Preferences::HasKey("StartedLevels"));
}

TEST_F(StorageTest, UnreadablePreferencesGiveDefaultsAndAreKeptAside) {
    // An empty file, an object cut off before its end, valid JSON that is not an object, and text
    // that is no JSON at all.
    for (std::string bad : {"", "{\"StartedLevels\": 4", "[1,2]", "not json"}) {
        // Emptied in each round, so that the copies counted below come from this round alone.
        for (auto& e : fs::directory_iterator(data.path()))
            fs::remove_all(e.path());
        WriteRaw(data.path() / "preferences.json", bad);
        LinkwellTest::LogCapture log;
        Preferences::Open(data.str());
        EXPECT_EQ(Preferences::GetInt("StartedLevels", 0), 0) << bad;
        EXPECT_EQ(log.CountContaining("Unreadable preferences"), 1) << bad;
        int aside = 0;
        // The rfind call with position 0 tests for a prefix, since the rest of the name after the
        // dash is not fixed. The kept copy must hold the damaged text unchanged.
        for (auto& e : fs::directory_iterator(data.path()))
            if (e.path().filename().string().rfind("preferences.json.unreadable-", 0) == 0) {
                ++aside;
                EXPECT_EQ(Files::ReadAllText(e.path().string()), bad);
            }
        EXPECT_EQ(aside, 1) << bad;
        Preferences::SetInt("StartedLevels", 1);  // writing now must not touch the kept copy
    }
}

TEST_F(StorageTest, ResourcesByPathAndFolderAndMissingOnesLogOneError) {
    LinkwellTest::TempDir assets;
    fs::create_directories(assets.path() / "levels" / "pack");
    // Written before 1.txt, so the order checked below does not just follow the order of creation.
    WriteRaw(assets.path() / "levels" / "pack" / "2.txt", "two");
    WriteRaw(assets.path() / "levels" / "pack" / "1.txt", "one");
    Resources::SetRoot(assets.str());
    // Resources are asked for without the extension, while the path that comes back includes it.
    auto one = Resources::LoadText("levels/pack/1");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->text, "one");
    EXPECT_EQ(one->path, "levels/pack/1.txt");
    auto all = Resources::LoadAllText("levels/pack");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "1");
    EXPECT_EQ(all[1].text, "two");

    // Starts after the successful loads, so the three entries belong to the three misses: a
    // missing file, a path leading out of the root, and a missing folder.
    LinkwellTest::LogCapture log;
    EXPECT_FALSE(Resources::LoadText("levels/pack/3"));
    EXPECT_FALSE(Resources::LoadText("../outside"));
    EXPECT_TRUE(Resources::LoadAllText("nowhere").empty());
    EXPECT_EQ(log.entries.size(), 3u);
    for (auto& e : log.entries)
        EXPECT_EQ(e.type, LogType::Error);
}

TEST(RandomTest, SeededStreamIsReproducibleAndInRange) {
    Random::InitState(99);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(Random::Below(7));
    // The same seed must repeat the whole sequence, so the second loop compares number by number.
    Random::InitState(99);
    for (int i = 0; i < 50; ++i) {
        int v = Random::Below(7);
        EXPECT_EQ(v, first[static_cast<size_t>(i)]);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 7);
    }
    // With nothing to choose from, the result is fixed: 0 for Below, and the lower bound for
    // Range.
    EXPECT_EQ(Random::Below(0), 0);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Every value of a small range shows up.
    std::vector<int> seen(4, 0);
    // The upper bound is left out, so the draws are 10 to 13 and the index runs from 0 to 3; a 14
    // would reach past the list. With about 100 draws expected per value, a gap would point to a
    // faulty range and not to chance.
    for (int i = 0; i < 400; ++i)
        ++seen[static_cast<size_t>(Random::Range(10, 14) - 10)];
    for (int n : seen)
        EXPECT_GT(n, 0);
}

}  // namespace
