/*
 * Turns the JSON catalogue into bundles and packs, leaving out what it cannot use and logging an
 * error for each omission. Load reads the asset as text and passes it to Read, which makes one
 * CatalogueReader per call. The reader works down from bundles to packs to level files; a rejected
 * bundle or pack comes back as nullopt, so the ones beside it are still read. The set of pack ids
 * met so far is carried through the whole reading. FindPack searches a finished list and needs no
 * reader.
 */
#include "progression/Catalogue.h"

#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include "JsonFields.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "framework/Logger.h"
#include "platform/JsonNode.h"

namespace Hollowpine::Linkwell {

namespace {

using Platform::JsonNode;

const char* const kTag = "Catalogue";

// Good for one reading: it holds references to the caller's file name and file check, so it must
// not outlive them, and ids_ is not cleared, so a second Read would reject packs already met.
class CatalogueReader {
public:
    CatalogueReader(const std::string& fileName, const Catalogue::LevelFileCheck& levelFileExists)
        : fileName_(fileName), levelFileExists_(levelFileExists) {}

    // Keeps the order of the file. A broken root gives an empty list, while a broken bundle costs
    // only that bundle.
    std::vector<BundleInfo> Read(std::string_view text) {
        const std::optional<JsonNode> root = JsonNode::Parse(text);
        if (!root) return Fail("not valid JSON");
        const JsonNode bundles = (*root)["bundles"];
        if (!root->IsObject() || !bundles.IsArray())
            return Fail("needs an object with a \"bundles\" list");
        std::vector<BundleInfo> read;
        // Raised for rejected bundles too, so the number in a message is the bundle's place in the
        // file, counted from 1.
        int number = 0;
        for (const JsonNode& bundle : bundles)
            if (std::optional<BundleInfo> info = ReadBundle(bundle, ++number))
                read.push_back(std::move(*info));
        return read;
    }

private:
    std::vector<BundleInfo> Fail(const std::string& problem) {
        Error(problem + "; the game has no levels");
        return {};
    }

    void Error(const std::string& problem) { Logger::LogError(kTag, fileName_ + ": " + problem); }

    std::optional<BundleInfo> ReadBundle(const JsonNode& bundle, int number) {
        const std::string where = "bundle " + std::to_string(number);
        const JsonNode name = bundle["bundleName"];
        const JsonNode packs = bundle["packInfos"];
        if (!bundle.IsObject() || !name.IsString() || !packs.IsArray()) {
            Error(where + " is left out: it needs a \"bundleName\" text and a \"packInfos\" list");
            return std::nullopt;
        }
        BundleInfo info;
        info.bundleName = name.AsString();
        int packNumber = 0;
        for (const JsonNode& pack : packs)
            if (std::optional<PackInfo> read =
                    ReadPack(pack, where + " (\"" + info.bundleName + "\"), pack " +
                                       std::to_string(++packNumber)))
                info.packInfos.push_back(std::move(*read));
        // Reached when the list was empty or when ReadPack rejected each pack in it, so a bundle
        // in the result has at least one pack.
        if (info.packInfos.empty()) {
            Error(where + " (\"" + info.bundleName + "\") is left out: it has no playable pack");
            return std::nullopt;
        }
        return info;
    }

    // The first failed check rejects the pack. Only a bad level file after a good one is treated
    // more mildly: it shortens the pack.
    std::optional<PackInfo> ReadPack(const JsonNode& pack, const std::string& where) {
        const std::optional<std::string> id = JsonFields::NonEmptyText(pack["packId"]);
        if (!pack.IsObject() || !id) {
            Error(where + " is left out: it has no \"packId\" text");
            return std::nullopt;
        }
        const std::string named = "pack \"" + *id + "\"";
        // The id is taken before the other fields are checked, so a pack rejected further down
        // still blocks a later pack with the same id.
        if (!ids_.insert(*id).second) {
            Error(named + " is left out: its id is used by an earlier pack");
            return std::nullopt;
        }
        PackInfo info;
        info.packId = *id;
        std::string problem;
        if (!ReadText(pack, "packName", info.packName, problem) ||
            !ReadText(pack, "packDescription", info.packDescription, problem)) {
            Error(named + " is left out: " + problem);
            return std::nullopt;
        }
        int unlockType = 0;
        if (!ReadNumber(pack, "unlockType", unlockType, problem) ||
            !ReadNumber(pack, "unlockStarsAmount", info.unlockStarsAmount, problem)) {
            Error(named + " is left out: " + problem);
            return std::nullopt;
        }
        info.unlockType = static_cast<PackUnlockType>(unlockType);
        const JsonNode files = pack["levelFiles"];
        if (!files.IsArray()) {
            Error(named + " is left out: \"levelFiles\" must be a list of level files");
            return std::nullopt;
        }
        // The list is cut at the first bad entry, because skipping it would move the later files
        // up one place. With files a, b, a missing c, and d, the pack keeps a and b, and d is not
        // looked at.
        for (const JsonNode& file : files) {
            const std::optional<std::string> path = JsonFields::NonEmptyText(file);
            if (!path || !levelFileExists_(*path)) {
                const std::string missing = path ? "level file \"" + *path + "\" is missing"
                                                 : "level " +
                                                       std::to_string(info.levelFiles.size() + 1) +
                                                       " is not a file path";
                if (info.levelFiles.empty()) {
                    Error(named + " is left out: " + missing);
                    return std::nullopt;
                }
                Error(named + " stops after level " + std::to_string(info.levelFiles.size()) +
                      ": " + missing);
                break;
            }
            info.levelFiles.push_back(LevelFile::FromResource(*path));
        }
        // Only an empty list gets here with no files, since a bad first entry has already returned
        // above.
        if (info.levelFiles.empty()) {
            Error(named + " is left out: it has no level files");
            return std::nullopt;
        }
        return info;
    }

    // An optional text field: missing reads as "".
    static bool ReadText(const JsonNode& pack, const char* key, std::string& out,
                         std::string& problem) {
        // Returns true without touching `out`, which therefore keeps the value the caller gave it.
        const JsonNode value = pack[key];
        if (value.IsNothing()) return true;
        if (!value.IsString()) {
            problem =
                std::string("\"") + key + "\" must be a text, not " + JsonFields::KindName(value);
            return false;
        }
        out = value.AsString();
        return true;
    }

    // An optional whole-number field: missing reads as 0.
    static bool ReadNumber(const JsonNode& pack, const char* key, int& out, std::string& problem) {
        const JsonNode value = pack[key];
        if (value.IsNothing()) return true;
        // A value of another kind and a number without a whole int value both end as nullopt, and
        // so as the same message; `out` is written only on success.
        const std::optional<int> number =
            value.IsNumber() ? JsonFields::WholeNumber(value) : std::nullopt;
        if (!number) {
            problem = std::string("\"") + key + "\" must be a whole number";
            return false;
        }
        out = *number;
        return true;
    }

    const std::string& fileName_;
    const Catalogue::LevelFileCheck& levelFileExists_;
    // Spans all bundles, not one: FindPack looks a pack up by id alone, so an id must be unique in
    // the whole catalogue.
    std::set<std::string> ids_;
};

}  // namespace

// A path that AssetFileExists refuses is not opened; it ends like an unreadable file, with one
// error and an empty list.
std::vector<BundleInfo> Catalogue::Load(const std::string& file) {
    const std::optional<std::string> text =
        AssetFileExists(file) ? Engine::Files::ReadAllText(Engine::Resources::Root() + "/" + file)
                              : std::nullopt;
    if (!text) {
        Logger::LogError(kTag, file + ": cannot be read; the game has no levels");
        return {};
    }
    // The file check is a temporary that lives until this call returns, which covers the reader's
    // reference to it.
    return Read(*text, file, &Catalogue::AssetFileExists);
}

std::vector<BundleInfo> Catalogue::Read(std::string_view text, const std::string& fileName,
                                        const LevelFileCheck& levelFileExists) {
    return CatalogueReader(fileName, levelFileExists).Read(text);
}

bool Catalogue::AssetFileExists(const std::string& path) {
    // The same rule as the resources: nothing that climbs out of the assets folder.
    const std::filesystem::path relative(path);
    if (relative.is_absolute()) return false;
    // Compares whole path components: "packs/../x.json" is refused, while "packs/a..b.json"
    // passes.
    for (const auto& part : relative)
        if (part == "..") return false;
    return Engine::Files::Exists(Engine::Resources::Root() + "/" + path);
}

// The result points into `bundles`, so it holds only while that list and its pack lists stay
// unchanged; null means that no pack has the id.
const PackInfo* Catalogue::FindPack(const std::vector<BundleInfo>& bundles,
                                    const std::string& packId) {
    for (const BundleInfo& bundle : bundles)
        for (const PackInfo& pack : bundle.packInfos)
            if (pack.packId == packId) return &pack;
    return nullptr;
}

}  // namespace Hollowpine::Linkwell
