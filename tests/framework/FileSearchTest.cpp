/*
 * Checks the file search helpers against a real folder tree: finding one file by its name without
 * extension, listing files by wildcard, and the wildcard matcher by itself. The fixture builds the
 * tree anew for each of its tests and deletes it afterwards. Results are compared as paths
 * relative to the root, in order, because the two searches walk differently: the single search
 * goes depth first, the listing breadth first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "framework/Utilities.h"

namespace {

namespace fs = std::filesystem;
using Hollowpine::Utilities;

// A small resource tree in a fresh temporary folder:
//
//   a.json  b.txt  notes.txt.bak  UPPER.TXT
//   sub1/   level_01.txt  x.json  deep/ (c.txt  level_02.txt  x.txt)
//   sub2/   d.txt  level_01.json  x.txt
//   zdir.txt/  (a directory whose name looks like a file)
class FileSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A random suffix keeps runs of several build trees at once apart.
        std::random_device random;
        root_ = fs::temp_directory_path() / (std::string("linkwell-files-") + info->name() + "-" +
                                             std::to_string(random()) + std::to_string(random()));
        // Clears anything already at this path, so that the exact counts and orders below hold.
        fs::remove_all(root_);
        for (const char* file :
             {"a.json", "b.txt", "notes.txt.bak", "UPPER.TXT", "sub1/level_01.txt", "sub1/x.json",
              "sub1/deep/c.txt", "sub1/deep/level_02.txt", "sub1/deep/x.txt", "sub2/d.txt",
              "sub2/level_01.json", "sub2/x.txt"}) {
            Touch(file);
        }
        // Made as a directory, not through Touch, so that a search looking only at names would
        // wrongly report it for "*.txt" or "zdir".
        fs::create_directories(root_ / "zdir.txt");
    }
    // Removing the tree deletes a symbolic link itself and does not go into its target, so the
    // loop made by the link test does no harm here.
    void TearDown() override { fs::remove_all(root_); }

    // The parent folders are created first because an output stream does not create them; without
    // that the nested files would silently be missing.
    void Touch(const std::string& relative) {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << relative;
    }

    // Works on the path text alone, without resolving links, and uses forward slashes on every
    // platform, so the expected strings can be written one way. The order of the input is kept.
    std::vector<std::string> Relative(const std::vector<fs::path>& paths) const {
        std::vector<std::string> names;
        for (const fs::path& p : paths)
            names.push_back(p.lexically_relative(root_).generic_string());
        return names;
    }

    fs::path root_;
};

TEST_F(FileSearchTest, FindFileMatchesTheNameWithoutExtensionDepthFirst) {
    struct Case {
        const char* name;
        std::optional<std::string> found;
    };
    const std::vector<Case> cases = {
        {"a", "a.json"},                         // in the folder itself
        {"level_01", "sub1/level_01.txt"},       // sub1 before sub2
        {"level_02", "sub1/deep/level_02.txt"},  // nested
        {"x", "sub1/x.json"},                    // the folder's files before its subfolders
        {"notes.txt", "notes.txt.bak"},          // only the last extension is dropped
        {"notes", std::nullopt},
        {"upper", std::nullopt},  // names are case sensitive
        {"zdir", std::nullopt},   // directories are not files
        {"missing", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<fs::path> found = Utilities::FindFile(c.name, root_);
        std::optional<std::string> relative;
        if (found) relative = found->lexically_relative(root_).generic_string();
        EXPECT_EQ(relative, c.found) << c.name;
    }
    // Depth first: sub1/deep is searched before sub2 is.
    fs::remove(root_ / "sub1" / "x.json");
    // With x.json gone, two files named x remain: sub1/deep/x.txt and sub2/x.txt. The deeper one
    // wins because all of sub1 is finished before sub2 starts.
    EXPECT_EQ(Utilities::FindFile("x", root_), root_ / "sub1" / "deep" / "x.txt");
    // A root that is missing, or that is a file, gives an empty result and no exception.
    EXPECT_EQ(Utilities::FindFile("a", root_ / "no such folder"), std::nullopt);
    EXPECT_EQ(Utilities::FindFile("a", root_ / "b.txt"), std::nullopt);
}

TEST_F(FileSearchTest, GetFilesRecursivelyGoesBreadthFirst) {
    // Level by level: b.txt in the root, then the files of sub1 and sub2, then those of sub1/deep.
    // UPPER.TXT fails on case, notes.txt.bak on its ending, and zdir.txt because it is a
    // directory.
    EXPECT_EQ(
        Relative(Utilities::GetFilesRecursively(root_, "*.txt")),
        (std::vector<std::string>{"b.txt", "sub1/level_01.txt", "sub2/d.txt", "sub2/x.txt",
                                  "sub1/deep/c.txt", "sub1/deep/level_02.txt", "sub1/deep/x.txt"}));
    EXPECT_EQ(Relative(Utilities::GetFilesRecursively(root_, "level_0?.*")),
              (std::vector<std::string>{"sub1/level_01.txt", "sub2/level_01.json",
                                        "sub1/deep/level_02.txt"}));
    // Without a pattern every file is listed: the 12 that SetUp touched, without the directory
    // zdir.txt.
    EXPECT_EQ(Utilities::GetFilesRecursively(root_).size(), 12u);
    // An empty pattern matches no name; it does not mean "everything".
    EXPECT_TRUE(Utilities::GetFilesRecursively(root_, "").empty());
    EXPECT_TRUE(Utilities::GetFilesRecursively(root_ / "no such folder", "*").empty());
    EXPECT_TRUE(Utilities::GetFilesRecursively(root_ / "b.txt", "*").empty());
}

TEST_F(FileSearchTest, LinkedFoldersAreNotFollowed) {
    std::error_code ec;
    // The link points back at the root, so a search that followed it would meet the same files
    // again and again. The error code overload is used because some systems refuse to create
    // links, and then the test is skipped.
    fs::create_directory_symlink(root_, root_ / "sub2" / "loop", ec);
    if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
    // 7 is the same number of "*.txt" files as without the link.
    EXPECT_EQ(Utilities::GetFilesRecursively(root_, "*.txt").size(), 7u);
    EXPECT_EQ(Utilities::FindFile("nothing by this name", root_), std::nullopt);
}

TEST(FilePattern, StarAndQuestionMarkOverWholeNames) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A star may have to give up its first fit: for "*abd" on "abcabd" the "ab" at the start is
    // followed by c, so the match must be retried from the second "ab". "*ab*c" fails on "abcab"
    // because the name does not end in c.
    const std::vector<Case> cases = {
        {"a.txt", "*.txt", true},
        {".txt", "*.txt", true},
        {"a.txt.bak", "*.txt", false},
        {"a.TXT", "*.txt", false},
        {"a.txtx", "*.txt", false},
        {"anything", "*", true},
        {"a", "", false},
        {"level_01.txt", "level_??.txt", true},
        {"level_1.txt", "level_??.txt", false},
        {"level_001.txt", "level_??.txt", false},
        {"\xc3\xa9t\xc3\xa9.txt", "?t?.txt", true},  // one '?' per character, not per byte
        {"abcabd", "*abd", true},
        {"abcab", "*ab*c", false},
        {"a.b.c", "*.*", true},
        {"ab", "a**b", true},
        {"b.txt", "b.txt", true},
        {"b.txt", "B.txt", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::MatchesPattern(c.name, c.pattern), c.matches)
            << c.name << " vs " << c.pattern;
    }
}

}  // namespace
