/*
 * Checks the shipped level catalogue and the tool code that builds it. The LevelsCatalogue tests
 * read the real assets and hold them to rules between files: level paths exist, star locks can be
 * reached, names have translations, and the catalogue matches its manifest. The LevelsManifest and
 * LevelsBuild tests need no shipped files: they parse manifests written inline, and the build goes
 * into a temporary folder. An edit to the assets alone can therefore fail the first group.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "TestLevels.h"
#include "levelgen/Catalogue.h"
#include "levelgen/Files.h"
#include "solver/Level.h"

namespace Hollowpine::Linkwell::LevelGen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = LINKWELL_TEST_ASSETS_DIR;

// A failed read is reported with the file's name but does not stop here; parsing the empty text
// then throws, which ends the test.
json ReadJson(const fs::path& file) {
    std::string text;
    EXPECT_TRUE(ReadFile(file, text)) << file;
    return json::parse(text);
}

// The translation sheet as key -> texts; cells split at commas (the catalogue sheet uses no
// quotes), trimmed.
std::map<std::string, std::vector<std::string>> ReadSheet(const fs::path& file,
                                                          std::vector<std::string>& header) {
    std::string text;
    EXPECT_TRUE(ReadFile(file, text)) << file;
    std::map<std::string, std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        // Sheets saved with CRLF line ends keep a '\r' after getline, which would otherwise stick
        // to the last language's text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream parts(line);
        // getline yields no cell after a trailing comma, so "KEY,a," gives two cells, not three.
        // An empty last translation thus shows up as a row that is too short. A line that isn't
        // empty gives at least one cell, so cells[0] below exists.
        while (std::getline(parts, cell, ','))
            cells.push_back(cell);
        if (first) {
            header = cells;
            first = false;
            continue;
        }
        // A repeated key is only reported; the later row then replaces the earlier one.
        EXPECT_EQ(rows.count(cells[0]), 0u) << "key twice: " << cells[0];
        // The key is left out of the texts, so text i belongs to the language in header[i + 1].
        rows[cells[0]] = std::vector<std::string>(cells.begin() + 1, cells.end());
    }
    return rows;
}

std::string Upper(std::string s) {
    // The cast matters for UTF-8 texts: passing a negative char to toupper is undefined behaviour.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Tells descriptions that need no translation, such as "5x5", from those made of words, such as
// "Holes".
bool HasDigit(const std::string& s) {
    for (char c : s)
        if (c >= '0' && c <= '9') return true;
    return false;
}

TEST(LevelsCatalogue, HasEnoughLevelsInBundlesAndPacks) {
    const json cat = ReadJson(kAssets / "catalogue.json");
    size_t levels = 0;
    size_t packs = 0;
    // Pack ids name the level folders, so they must be unique across all bundles, not just within
    // one.
    std::set<std::string> ids;
    ASSERT_GE(cat["bundles"].size(), 3u);
    for (const json& bundle : cat["bundles"]) {
        EXPECT_FALSE(bundle["bundleName"].get<std::string>().empty());
        for (const json& pack : bundle["packInfos"]) {
            ++packs;
            const std::string id = pack["packId"];
            EXPECT_TRUE(ids.insert(id).second) << id;
            EXPECT_GE(pack["levelFiles"].size(), 20u) << id;
            int index = 0;
            for (const json& file : pack["levelFiles"]) {
                // Incremented before use, because files are numbered from 1. A pack's list must
                // therefore run 1.txt, 2.txt and so on, in order and without gaps.
                ++index;
                levels++;
                const std::string path = file;
                EXPECT_EQ(path, "levels/" + id + "/" + std::to_string(index) + ".txt");
                EXPECT_TRUE(fs::exists(kAssets / path)) << path;
            }
        }
    }
    EXPECT_GE(packs, 10u);
    EXPECT_GE(levels, 600u);
}

TEST(LevelsCatalogue, NewPlayersHaveOpenPacksAndStarsOpenTheRest) {
    // Stars come one per level, so a pack needing N stars must be reachable through packs that
    // open with fewer stars.
    const json cat = ReadJson(kAssets / "catalogue.json");
    struct Pack {
        std::string id;
        int type;
        int stars;
        int levels;
    };
    std::vector<Pack> packs;
    for (const json& bundle : cat["bundles"])
        for (const json& pack : bundle["packInfos"])
            packs.push_back({pack["packId"], pack["unlockType"], pack["unlockStarsAmount"],
                             static_cast<int>(pack["levelFiles"].size())});
    int open = 0;
    for (const Pack& p : packs) {
        // Only 0 (open from the start) and 1 (opened by stars) are handled below; another value
        // would go through the star check by mistake.
        ASSERT_TRUE(p.type == 0 || p.type == 1) << p.id;
        if (p.type == 0) {
            ++open;
            continue;
        }
        EXPECT_GT(p.stars, 0) << p.id;
        // Sums the levels of the open packs and of the packs with a strictly lower star price,
        // which leaves out the pack itself and others at the same price. With 40 open levels and a
        // 20-level pack at 30 stars, a pack at 50 stars passes because 60 are reachable; one at 70
        // would fail.
        int reachable = 0;
        for (const Pack& q : packs)
            if (q.type == 0 || (q.type == 1 && q.stars < p.stars)) reachable += q.levels;
        EXPECT_LE(p.stars, reachable) << p.id;
    }
    EXPECT_GE(open, 2);
    // The first pack in the catalogue must be playable without any stars.
    EXPECT_EQ(packs.front().type, 0);
}

TEST(LevelsCatalogue, EveryNameIsAKeyOfTheSheetInTwelveLanguages) {
    std::vector<std::string> header;
    const auto sheet = ReadSheet(kAssets / "Localization" / "Catalogue.csv", header);
    const std::vector<std::string> expectedHeader = {
        "Key",     "English",  "Arabic", "Chinese",    "French",  "German", "Greek",
        "Italian", "Japanese", "Korean", "Portuguese", "Russian", "Spanish"};
    // An assertion, because the messages below index the header by language and mean nothing if
    // the columns have moved.
    ASSERT_EQ(header, expectedHeader);
    const json cat = ReadJson(kAssets / "catalogue.json");
    std::set<std::string> used;
    for (const json& bundle : cat["bundles"]) {
        // Catalogue names are written in mixed case but the sheet's keys are upper case, so "Tiny"
        // would be looked up as "TINY".
        used.insert(Upper(bundle["bundleName"]));
        for (const json& pack : bundle["packInfos"]) {
            used.insert(Upper(pack["packName"]));
            const std::string description = pack["packDescription"];
            if (!HasDigit(description)) used.insert(Upper(description));
        }
    }
    for (const auto& key : used) {
        auto it = sheet.find(key);
        ASSERT_NE(it, sheet.end()) << "missing key " << key;
        // Stops before the loop can read past a short row, including one that lost its empty last
        // cell while being split.
        ASSERT_EQ(it->second.size(), 12u) << key;
        for (size_t i = 0; i < 12; ++i)
            EXPECT_FALSE(it->second[i].empty()) << key << " " << header[i + 1];
    }
    // The reverse direction: a key that no bundle or pack uses any more also fails, so renaming a
    // pack means changing its row as well.
    for (const auto& [key, texts] : sheet) {
        EXPECT_EQ(key, Upper(key)) << "catalogue keys are upper case";
        EXPECT_EQ(used.count(key), 1u) << "unused key " << key;
    }
    // The game's own sheet must not hold the same keys.
    if (fs::exists(kAssets / "Localization" / "Game.csv")) {
        std::vector<std::string> gameHeader;
        std::string text;
        ReadFile(kAssets / "Localization" / "Game.csv", text);
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            // Without a comma, find gives npos and the whole line is taken as the key. The header
            // line does no harm, since ReadSheet keeps its own header out of the rows.
            const std::string key = line.substr(0, line.find(','));
            EXPECT_EQ(sheet.count(key), 0u) << key << " is in both sheets";
        }
    }
}

TEST(LevelsCatalogue, CatalogueFileIsWhatTheManifestSays) {
    std::string text;
    ASSERT_TRUE(ReadFile(kAssets / "levels" / "manifest.json", text));
    Manifest manifest;
    std::string error;
    ASSERT_TRUE(ParseManifest(text, manifest, error)) << error;
    std::string shipped;
    ASSERT_TRUE(ReadFile(kAssets / manifest.catalogueFile, shipped));
    // Compared as exact text, so the catalogue has to be regenerated after a manifest change, and
    // a hand edit to it fails even when the JSON means the same.
    EXPECT_EQ(shipped, FormatCatalogue(manifest));
}

TEST(LevelsManifest, RejectsBadManifestsWithAReason) {
    // A complete entry, listed twice in one bundle below so that the repeated id is what gets it
    // rejected.
    const std::string pack =
        R"({"packId": "p", "packName": "P", "packDescription": "5x5", "rows": 5, "cols": 5,
            "lines": [4, 6], "count": 3, "seed": 1})";
    // `reason` is only a part of the expected message, so the wording around it may change freely.
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"{}", "\"bundles\""},
        {R"({"bundles": [{"bundleName": "B", "packs": [)" + pack + "," + pack + "]}]}",
         "id used twice"},
        {R"({"bundles": [{"bundleName": "B", "packs": [{"packId": "Bad Id"}]}]})", "a-z, 0-9"},
        {R"({"bundles": [{"bundleName": "B", "packs": [{"packId": "p"}]}]})", "bad entry"},
        {R"({"bundles": [{"bundleName": "B", "packs": [{"packId": "p", "packName": "P", "packDescription": "d",
            "rows": 5, "cols": 5, "lines": [9, 4], "count": 3, "seed": 1}]}]})",
         "line range"},
        {R"({"bundles": [{"bundleName": "B", "packs": [{"packId": "p", "packName": "P", "packDescription": "d",
            "rows": 5, "cols": 5, "lines": [4, 6], "count": 3, "seed": 1, "generator": 3}]}]})",
         "must be 1 or 2"},
    };
    for (const Case& c : cases) {
        Manifest m;
        std::string error;
        EXPECT_FALSE(ParseManifest(c.text, m, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(LevelsBuild, WritesPacksAndCatalogueAndReproducesThemExactly) {
    Levels::Testing::TempDir dir;
    const std::string text = R"({"catalogue": "catalogue.json", "bundles": [
        {"bundleName": "Tiny", "packs": [
          {"packId": "tiny_a", "packName": "A", "packDescription": "5x5", "rows": 5, "cols": 5,
           "lines": [4, 5], "count": 6, "seed": 11},
          {"packId": "tiny_b", "packName": "B", "packDescription": "Holes", "unlockType": 1,
           "unlockStarsAmount": 3, "rows": 6, "cols": 5, "lines": [4, 6], "holes": [2, 4],
           "count": 4, "seed": 12}]}]})";
    Manifest manifest;
    std::string error;
    ASSERT_TRUE(ParseManifest(text, manifest, error)) << error;
    BuildOptions options;
    options.assets = dir.path();
    // Written with three threads here and verified with one below, so the files must not depend on
    // how the work is divided.
    options.threads = 3;
    // A leftover of an earlier, larger build.
    ASSERT_TRUE(WriteFileAtomic(dir.path() / "levels" / "tiny_a" / "7.txt", "old\n{}", error));
    // The build returns its problems as a list; empty means success.
    EXPECT_TRUE(BuildCatalogue(manifest, options).empty());
    // The manifest asks for six levels in tiny_a, so a seventh file no longer belongs and the
    // build has to remove it.
    EXPECT_FALSE(fs::exists(dir.path() / "levels" / "tiny_a" / "7.txt"));
    Levels::Level level;
    // The last of tiny_b's four levels, read back with the game's own level reader.
    ASSERT_TRUE(Levels::ReadLevelFile(dir.path() / "levels" / "tiny_b" / "4.txt", level, error));
    EXPECT_EQ(level.id, "tiny_b_4");
    EXPECT_EQ(level.rows, 6);

    // From here on the build compares the files on disk with what it generates, which is how the
    // edit made below comes to be reported.
    options.verify = true;
    options.threads = 1;
    EXPECT_TRUE(BuildCatalogue(manifest, options).empty());
    options.only = "tiny_b";
    EXPECT_TRUE(BuildCatalogue(manifest, options).empty());

    // A hand edit is found.
    ASSERT_TRUE(WriteFileAtomic(dir.path() / "levels" / "tiny_b" / "2.txt", "edited\n{}", error));
    const auto problems = BuildCatalogue(manifest, options);
    // Exactly one problem: `only` still limits the check to tiny_b, and just one of its files was
    // changed.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("2.txt: differs"), std::string::npos) << problems[0];
    // A pack id the manifest doesn't have must be reported, or a mistyped name would look like a
    // successful run.
    options.only = "nope";
    EXPECT_FALSE(BuildCatalogue(manifest, options).empty());
}

}  // namespace
}  // namespace Hollowpine::Linkwell::LevelGen
