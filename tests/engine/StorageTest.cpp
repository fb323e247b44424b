#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class StorageTest : public LinkwellTest::EngineTest {};

void WriteRaw(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST_F(StorageTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    std::string path = (data.path() / "state.json").string();
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "first"));
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "second"));
    EXPECT_EQ(Files::ReadAllText(path), "second");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(StorageTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
    std::string path = (data.path() / "state.json").string();
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "precious"));
    fs::create_directory(path + ".tmp");  // the temporary name is taken: the write cannot start
    WriteRaw(fs::path(path + ".tmp") / "blocker", "x");
    std::string error;
    EXPECT_FALSE(Files::WriteAllTextAtomic(path, "new", &error));
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_EQ(Files::ReadAllText(path), "precious");
}

TEST_F(StorageTest, PreferencesSurviveARestartAndAreWrittenAtomically) {
    Preferences::SetInt("StartedLevels", 3);
    Preferences::SetInt("CompletedLevels", -2);
    EXPECT_TRUE(fs::exists(data.path() / "preferences.json"));
    Preferences::Open(data.str());
    EXPECT_EQ(Preferences::GetInt("StartedLevels"), 3);
    EXPECT_EQ(Preferences::GetInt("CompletedLevels"), -2);
    EXPECT_EQ(Preferences::GetInt("Missing", 7), 7);
    EXPECT_FALSE(Preferences::HasKey("Missing"));
    Preferences::DeleteKey("StartedLevels");
    Preferences::Open(data.str());
    EXPECT_FALSE(Preferences::HasKey("StartedLevels"));
}

TEST_F(StorageTest, UnreadablePreferencesGiveDefaultsAndAreKeptAside) {
    for (std::string bad : {"", "{\"StartedLevels\": 4", "[1,2]", "not json"}) {
        for (auto& e : fs::directory_iterator(data.path()))
            fs::remove_all(e.path());
        WriteRaw(data.path() / "preferences.json", bad);
        LinkwellTest::LogCapture log;
        Preferences::Open(data.str());
        EXPECT_EQ(Preferences::GetInt("StartedLevels", 0), 0) << bad;
        EXPECT_EQ(log.CountContaining("Unreadable preferences"), 1) << bad;
        int aside = 0;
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
    WriteRaw(assets.path() / "levels" / "pack" / "2.txt", "two");
    WriteRaw(assets.path() / "levels" / "pack" / "1.txt", "one");
    Resources::SetRoot(assets.str());
    auto one = Resources::LoadText("levels/pack/1");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->text, "one");
    EXPECT_EQ(one->path, "levels/pack/1.txt");
    auto all = Resources::LoadAllText("levels/pack");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "1");
    EXPECT_EQ(all[1].text, "two");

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
    Random::InitState(99);
    for (int i = 0; i < 50; ++i) {
        int v = Random::Below(7);
        EXPECT_EQ(v, first[static_cast<size_t>(i)]);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 7);
    }
    EXPECT_EQ(Random::Below(0), 0);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Every value of a small range shows up.
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 400; ++i)
        ++seen[static_cast<size_t>(Random::Range(10, 14) - 10)];
    for (int n : seen)
        EXPECT_GT(n, 0);
}

}  // namespace
