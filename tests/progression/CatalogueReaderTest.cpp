/*
 * Checks how the level catalogue is read: the shipped file, files that cannot be used, the fields
 * of a pack, and damaged entries. Load takes its file from the folder set by AssetsRoot, while
 * Read takes the text itself, a file name for its messages and a function that says whether a
 * level file exists, so its tests need no files. Problems come back through the log, so a
 * LogCapture has to be in place before the call. An unusable file gives no bundles, while a
 * damaged entry costs only that entry, and each case expects exactly one error line.
 */
#include "progression/Catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ProgressTestSupport.h"

namespace {

using Hollowpine::Linkwell::BundleInfo;
using Hollowpine::Linkwell::Catalogue;
using Hollowpine::Linkwell::PackInfo;
using Hollowpine::Linkwell::PackUnlockType;
using LinkwellTest::LogCapture;
using ProgressTest::AssetsRoot;

// "Bundle: pack=levels pack=levels | Bundle: ..." for comparing what was kept.
std::string Outline(const std::vector<BundleInfo>& bundles) {
    // The number is that of the levels kept, so a pack cut short shows its shortened length, as in
    // "B: cut=2". No bundles give an empty text.
    std::string text;
    for (const BundleInfo& bundle : bundles) {
        if (!text.empty()) text += " | ";
        text += bundle.BundleName() + ":";
        for (const PackInfo& pack : bundle.PackInfos())
            text += " " + pack.packId + "=" + std::to_string(pack.NumLevels());
    }
    return text;
}

TEST(CatalogueFile, TheShippedOneLoadsWholeWithEveryLevelFileThere) {
    AssetsRoot root(LINKWELL_TEST_ASSETS_DIR);
    LogCapture log;
    const std::vector<BundleInfo> bundles = Catalogue::Load();
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.entries.empty()) << log.entries.front().message;
    ASSERT_FALSE(bundles.empty());
    // Shared by all bundles: a pack id may appear once in the whole catalogue, not once per
    // bundle.
    std::set<std::string> ids;
    for (const BundleInfo& bundle : bundles)
        for (const PackInfo& pack : bundle.PackInfos()) {
            SCOPED_TRACE(pack.packId);
            EXPECT_TRUE(ids.insert(pack.packId).second);
            // An assertion and not an expectation, because front() and back() below must not be
            // called on an empty list.
            ASSERT_GT(pack.NumLevels(), 0);
            // The level files are read when a level is first needed, from the resources.
            const auto& levels = pack.LevelDatas();
            // Has to come before Id() is asked for, as that is when the level is first needed. Ids
            // count from 1: a pack "meadow" with 2 levels runs from meadow_1 to meadow_2.
            EXPECT_FALSE(levels.front()->IsIdParsed());
            EXPECT_EQ(levels.front()->Id(), pack.packId + "_1");
            EXPECT_EQ(levels.back()->Id(), pack.packId + "_" + std::to_string(pack.NumLevels()));
            EXPECT_GT(levels.back()->GridRows(), 0);
        }
    // New players have somewhere to start.
    EXPECT_EQ(bundles.front().PackInfos().front().unlockType, PackUnlockType::None);
}

TEST(CatalogueFile, OneThatCannotBeUsedIsOneErrorNamingItAndNoBundles) {
    LinkwellTest::TempDir assets;
    AssetsRoot root(assets.str());
    // A null text means the file is never written, whereas "" writes an empty one. The last three
    // are valid JSON of the wrong shape.
    const std::pair<const char*, const char*> cases[] = {
        {"missing.json", nullptr},
        {"empty.json", ""},
        {"cut.json", R"({"bundles": [{"bundleName": "Classic", )"},
        {"list.json", "[]"},
        {"nobundles.json", R"({"packs": []})"},
        {"textbundles.json", R"({"bundles": "Classic"})"},
    };
    for (const auto& [file, text] : cases) {
        SCOPED_TRACE(file);
        if (text) std::ofstream(assets.path() / file) << text;
        // Made anew for each case, so the count of one below belongs to this file alone.
        LogCapture log;
        EXPECT_TRUE(Catalogue::Load(file).empty());
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].type, Engine::LogType::Error);
        // rfind with position 0 can match only at the very start, so a result of 0 means the
        // message begins with the prefix and the file's name.
        EXPECT_EQ(log.entries[0].message.rfind(std::string("[Catalogue] ") + file + ": ", 0), 0u)
            << log.entries[0].message;
    }
}

TEST(CatalogueFile, ReadsEveryFieldOfAPack) {
    const auto bundles = Catalogue::Read(
        R"({"bundles": [{"bundleName": "Garden", "packInfos": [
            {"packId": "meadow", "packName": "Meadow", "packDescription": "5x5",
             "unlockType": 1, "unlockStarsAmount": 15, "levelFiles": ["m/1.txt", "m/2.txt"]},
            {"packId": "dunes", "unlockType": 9, "levelFiles": ["d/1.txt"]}]}]})",
        "cat.json", [](const std::string&) { return true; });
    // Stops the test unless both packs were read, since the lines below index them directly.
    ASSERT_EQ(Outline(bundles), "Garden: meadow=2 dunes=1");
    const PackInfo& meadow = bundles[0].PackInfos()[0];
    EXPECT_EQ(meadow.packName, "Meadow");
    EXPECT_EQ(meadow.packDescription, "5x5");
    EXPECT_EQ(meadow.unlockType, PackUnlockType::Stars);
    EXPECT_EQ(meadow.unlockStarsAmount, 15);
    EXPECT_EQ(meadow.levelFiles[1].Name(), "m/2.txt");
    // An unlock type the game does not know is kept as it is, and reads as open.
    const PackInfo& dunes = bundles[0].PackInfos()[1];
    // A number outside the enum does not cost the pack its place, unlike a word, which the
    // UnlockTypeAsAWord case expects to be left out. The fields dunes does not give read as empty
    // text and 0.
    EXPECT_EQ(static_cast<int>(dunes.unlockType), 9);
    EXPECT_EQ(dunes.packName, "");
    EXPECT_EQ(dunes.unlockStarsAmount, 0);
}

struct BadCatalogueEntry {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* bundles;  // the "bundles" list
    const char* kept;     // Outline of what is read
    const char* error;    // part of the one error line
};
// GoogleTest finds this by the type of its argument, so it must stay in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadCatalogueEntry& c, std::ostream* os) {
    *os << c.name;
}

class BadCatalogueEntryTest : public ::testing::TestWithParam<BadCatalogueEntry> {};

// Each row holds one fault. What was kept and what was logged are compared separately, so dropping
// too much fails even when the message is right.
TEST_P(BadCatalogueEntryTest, IsLeftOutWithOneErrorAndTheRestIsKept) {
    const BadCatalogueEntry& c = GetParam();
    // Every level file is there except those under "gone/".
    auto exists = [](const std::string& path) { return path.rfind("gone/", 0) != 0; };
    LogCapture log;
    const auto bundles =
        Catalogue::Read(std::string(R"({"bundles": )") + c.bundles + "}", "cat.json", exists);
    EXPECT_EQ(Outline(bundles), c.kept);
    // Exactly one error: a pack or bundle that is left out must not set off a second message about
    // the same fault.
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Error);
    EXPECT_EQ(log.entries[0].message.rfind("[Catalogue] cat.json: ", 0), 0u)
        << log.entries[0].message;
    EXPECT_NE(log.entries[0].message.find(c.error), std::string::npos) << log.entries[0].message;
}

// Joined by the compiler from neighbouring string literals, so both arguments must be literals and
// "files" must already be JSON. PACK("bad", "[]") gives {"packId": "bad", "levelFiles": []}.
#define PACK(id, files) R"({"packId": ")" id R"(", "levelFiles": )" files "}"
// A sound pack with two levels, placed beside the damaged entries. It shows in the outline as
// good=2 when the fault next to it did no harm.
#define GOOD PACK("good", R"(["g/1.txt", "g/2.txt"])")

INSTANTIATE_TEST_SUITE_P(
    Catalogue, BadCatalogueEntryTest,
    ::testing::Values(
        BadCatalogueEntry{
            "PackWithoutId",
            R"([{"bundleName": "B", "packInfos": [{"levelFiles": ["x/1.txt"]}, )" GOOD "]}]",
            "B: good=2", R"(bundle 1 ("B"), pack 1 is left out: it has no "packId" text)"},
        BadCatalogueEntry{
            "PackIdUsedTwice", R"([{"bundleName": "B", "packInfos": [)" GOOD ", " GOOD "]}]",
            "B: good=2", R"(pack "good" is left out: its id is used by an earlier pack)"},
        BadCatalogueEntry{"PackNameNotAText",
                          R"([{"bundleName": "B", "packInfos": [)" GOOD
                          R"(, {"packId": "bad", "packName": 3, "levelFiles": ["b/1.txt"]}]}])",
                          "B: good=2",
                          R"(pack "bad" is left out: "packName" must be a text, not a number)"},
        BadCatalogueEntry{
            "UnlockTypeAsAWord",
            R"([{"bundleName": "B", "packInfos": [)" GOOD
            R"(, {"packId": "bad", "unlockType": "stars", "levelFiles": ["b/1.txt"]}]}])",
            "B: good=2", R"(pack "bad" is left out: "unlockType" must be a whole number)"},
        BadCatalogueEntry{
            "LevelFilesNotAList",
            R"([{"bundleName": "B", "packInfos": [)" GOOD ", " PACK("bad", R"("b/1.txt")") "]}]",
            "B: good=2", R"(pack "bad" is left out: "levelFiles" must be a list of level files)"},
        BadCatalogueEntry{"NoLevelFiles",
                          R"([{"bundleName": "B", "packInfos": [)" GOOD
                          ", " PACK("bad", "[]") "]}]",
                          "B: good=2", R"(pack "bad" is left out: it has no level files)"},
        BadCatalogueEntry{"FirstLevelFileMissing",
                          R"([{"bundleName": "B", "packInfos": [)" GOOD
                          ", " PACK("bad", R"(["gone/1.txt", "b/2.txt"])") "]}]",
                          "B: good=2",
                          R"(pack "bad" is left out: level file "gone/1.txt" is missing)"},
        // The pack keeps the levels before the gap, so saved indices keep their meaning.
        BadCatalogueEntry{"ALaterLevelFileMissing",
                          R"([{"bundleName": "B", "packInfos": [)" PACK(
                              "cut", R"(["c/1.txt", "c/2.txt", "gone/3.txt", "c/4.txt"])") "]}]",
                          "B: cut=2",
                          R"(pack "cut" stops after level 2: level file "gone/3.txt" is missing)"},
        BadCatalogueEntry{
            "LevelFileNotAPath",
            R"([{"bundleName": "B", "packInfos": [)" PACK("cut", R"(["c/1.txt", 2])") "]}]",
            "B: cut=1", R"(pack "cut" stops after level 1: level 2 is not a file path)"},
        BadCatalogueEntry{
            "BundleNotAnObject",
            "[5, "
            R"({"bundleName": "B", "packInfos": [)" GOOD "]}]",
            "B: good=2",
            R"(bundle 1 is left out: it needs a "bundleName" text and a "packInfos" list)"},
        BadCatalogueEntry{"BundleWithoutPacks",
                          R"([{"bundleName": "Empty", "packInfos": []}, )"
                          R"({"bundleName": "B", "packInfos": [)" GOOD "]}]",
                          "B: good=2",
                          R"(bundle 1 ("Empty") is left out: it has no playable pack)"}),
    [](const ::testing::TestParamInfo<BadCatalogueEntry>& info) {
        return std::string(info.param.name);
    });

#undef GOOD
#undef PACK

TEST(CatalogueFile, LevelFilesMustBeInsideTheAssetsFolder) {
    AssetsRoot root(LINKWELL_TEST_FIXTURES_DIR);
    EXPECT_TRUE(Catalogue::AssetFileExists("levels/five_by_five.txt"));
    EXPECT_FALSE(Catalogue::AssetFileExists("levels/none.txt"));
    // A folder does not count as a level file, even though it exists.
    EXPECT_FALSE(Catalogue::AssetFileExists("levels"));
    EXPECT_FALSE(Catalogue::AssetFileExists("../fixtures/levels/five_by_five.txt"));
    // This is the same file the first check accepts, now with the folder's own path in front: the
    // form of the path is refused, not the file.
    EXPECT_FALSE(Catalogue::AssetFileExists(std::string(LINKWELL_TEST_FIXTURES_DIR) +
                                            "/levels/five_by_five.txt"));
}

}  // namespace
