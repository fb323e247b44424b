/*
 * Turns a JSON manifest into level files and the catalogue that lists them. ParseManifest checks
 * the text and fills a Manifest; BuildCatalogue then walks its packs in order, has GenerateBatch
 * make each one, and passes every resulting text to a single local function that either writes it
 * or compares it with the disk. One set of symmetry keys runs through all packs, so a pack's
 * levels depend on the packs before it and reordering the manifest can change them. The catalogue
 * text is derived from the manifest alone, not from the files found.
 */
#include "levelgen/Catalogue.h"

#include <nlohmann/json.hpp>
#include <set>

#include "levelgen/Files.h"
#include "solver/Level.h"

namespace Hollowpine::Linkwell::LevelGen {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A missing key counts as success and leaves the span as it was, so the default in GeneratorParams
// stands. [4, 7] becomes the span 4 to 7, while [4] and [4.0, 7] are refused; whether low exceeds
// high is not looked at here.
bool ReadSpan(const json& obj, const char* key, Levels::Span& span, std::string& error,
              const std::string& where) {
    if (!obj.contains(key)) return true;
    const json& v = obj[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer()) {
        error = where + ": \"" + key + "\" must be [low, high]";
        return false;
    }
    span = {v[0].get<int>(), v[1].get<int>()};
    return true;
}

// Adds the surrounding quotes and escapes what JSON needs escaped, so a pack name may itself hold
// quotes or backslashes.
std::string Quote(const std::string& s) {
    return json(s).dump();
}

}  // namespace

// Pack classic_5x5 and number 3 give levels/classic_5x5/3.txt. The catalogue and the build both
// take their paths from here, which keeps the listed names and the written ones the same.
std::string LevelFilePath(const std::string& packId, int number) {
    return "levels/" + packId + "/" + std::to_string(number) + ".txt";
}

std::string LevelId(const std::string& packId, int number) {
    return packId + "_" + std::to_string(number);
}

// Everything is gathered in a local manifest and moved to the result at the very end, so a failure
// leaves the caller's manifest untouched.
bool ParseManifest(const std::string& text, Manifest& out, std::string& error) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        // Syntax errors and numbers out of range (1e999) alike.
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    Manifest m;
    if (!doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array()) {
        error = "needs an object with \"bundles\"";
        return false;
    }
    if (doc.contains("catalogue")) {
        if (!doc["catalogue"].is_string()) {
            error = "\"catalogue\" must be a file name";
            return false;
        }
        m.catalogueFile = doc["catalogue"].get<std::string>();
    }
    // Declared outside both loops, so an id repeated in another bundle is caught too: both packs
    // would share one folder.
    std::set<std::string> ids;
    // A missing key or a value of the wrong type makes at, get or value throw, and the catch below
    // turns that into a "bad entry" error.
    try {
        for (const json& b : doc["bundles"]) {
            BundleSpec bundle;
            bundle.bundleName = b.at("bundleName").get<std::string>();
            for (const json& p : b.at("packs")) {
                PackSpec pack;
                pack.packId = p.at("packId").get<std::string>();
                const std::string where = "pack \"" + pack.packId + "\"";
                // The id becomes a folder name, and this alphabet has no slash or dot. The empty
                // id needs its own test because the search finds nothing wrong in it.
                if (pack.packId.empty() ||
                    pack.packId.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") !=
                        std::string::npos) {
                    error = where + ": ids use a-z, 0-9 and _ only";
                    return false;
                }
                if (!ids.insert(pack.packId).second) {
                    error = where + ": id used twice";
                    return false;
                }
                pack.packName = p.at("packName").get<std::string>();
                pack.packDescription = p.at("packDescription").get<std::string>();
                pack.unlockType = p.value("unlockType", 0);
                pack.unlockStarsAmount = p.value("unlockStarsAmount", 0);
                pack.count = p.at("count").get<int>();
                pack.seed = p.at("seed").get<std::uint64_t>();
                Levels::GeneratorParams& g = pack.params;
                g.rows = p.at("rows").get<int>();
                g.cols = p.at("cols").get<int>();
                // ReadSpan has already worded the error when it returns false.
                if (!ReadSpan(p, "lines", g.lines, error, where) ||
                    !ReadSpan(p, "blocks", g.blocks, error, where) ||
                    !ReadSpan(p, "holes", g.holes, error, where))
                    return false;
                if (p.contains("mask")) g.mask = p["mask"].get<std::vector<std::string>>();
                // Packs that name no generator were made before there was a second one.
                g.version = p.value("generator", 1);
                g.nodeLimit = p.value("proofLimit", std::uint64_t{0});
                // Called once size, spans, mask, version and limit are all set, since it is given
                // the parameters as a whole; an empty text means no problem.
                const std::string problem = Levels::ParamsProblem(g);
                if (!problem.empty()) {
                    error = where + ": " + problem;
                    return false;
                }
                // A pack is remade byte for byte from its seed: only the pinned versions can.
                if (g.version > 2) {
                    error = where + ": \"generator\" must be 1 or 2 (version 3 follows the " +
                            "search as it gets faster, so its levels for a seed are not pinned)";
                    return false;
                }
                // Levels are numbered from 1 up to the count.
                if (pack.count < 1) {
                    error = where + ": \"count\" must be 1 or more";
                    return false;
                }
                bundle.packs.push_back(std::move(pack));
            }
            m.bundles.push_back(std::move(bundle));
        }
    } catch (const json::exception& e) {
        error = std::string("bad entry: ") + e.what();
        return false;
    }
    out = std::move(m);
    return true;
}

// The text is put together by hand with fixed key order and indentation, so one manifest gives the
// same bytes each time. Verifying compares whole files, so a change of spacing here makes a
// shipped catalogue count as different.
std::string FormatCatalogue(const Manifest& manifest) {
    std::string s = "{\n  \"bundles\": [\n";
    for (size_t b = 0; b < manifest.bundles.size(); ++b) {
        const BundleSpec& bundle = manifest.bundles[b];
        s += "    {\n      \"bundleName\": " + Quote(bundle.bundleName) +
             ",\n      \"packInfos\": [\n";
        for (size_t p = 0; p < bundle.packs.size(); ++p) {
            const PackSpec& pack = bundle.packs[p];
            s += "        {\n";
            s += "          \"packId\": " + Quote(pack.packId) + ",\n";
            s += "          \"packName\": " + Quote(pack.packName) + ",\n";
            s += "          \"packDescription\": " + Quote(pack.packDescription) + ",\n";
            s += "          \"unlockType\": " + std::to_string(pack.unlockType) + ",\n";
            s += "          \"unlockStarsAmount\": " + std::to_string(pack.unlockStarsAmount) +
                 ",\n";
            s += "          \"levelFiles\": [\n";
            // Commas go between entries and not after the last: with a count of 3, files 1 and 2
            // get one and file 3 does not.
            for (int n = 1; n <= pack.count; ++n)
                s += "            " + Quote(LevelFilePath(pack.packId, n)) +
                     (n < pack.count ? ",\n" : "\n");
            s += "          ]\n        }";
            s += p + 1 < bundle.packs.size() ? ",\n" : "\n";
        }
        s += "      ]\n    }";
        s += b + 1 < manifest.bundles.size() ? ",\n" : "\n";
    }
    s += "  ]\n}\n";
    return s;
}

std::vector<std::string> BuildCatalogue(const Manifest& manifest, const BuildOptions& options) {
    std::vector<std::string> problems;
    auto log = [&](const std::string& line) {
        if (options.log) options.log(line);
    };
    // Writes or, when verifying, compares one file.
    auto emit = [&](const fs::path& file, const std::string& content) {
        if (options.verify) {
            std::string existing;
            if (!ReadFile(file, existing))
                problems.push_back(file.string() + ": missing");
            else if (existing != content)
                problems.push_back(file.string() + ": differs from what the manifest makes");
            return;
        }
        std::string error;
        std::string existing;
        // A file that already holds this text is not written again, so a repeated build leaves its
        // modification time alone.
        if (ReadFile(file, existing) && existing == content) return;
        if (!WriteFileAtomic(file, content, error)) problems.push_back(error);
    };

    // True from the start when all packs are built. Otherwise it turns true at the named pack and
    // so also tells packs before it from packs after it: with packs a, b, c and only b wanted, a
    // is read for its keys, b is made and c is skipped.
    bool found = options.only.empty();
    std::set<std::string> seen;
    for (const BundleSpec& bundle : manifest.bundles)
        for (const PackSpec& pack : bundle.packs) {
            const fs::path dir = options.assets / "levels" / pack.packId;
            if (!options.only.empty() && pack.packId != options.only) {
                // Packs after the one rebuilt cannot change it; packs before it are not rebuilt,
                // but their shipped levels count against duplicates as in a whole build.
                if (found) continue;
                for (int n = 1; n <= pack.count; ++n) {
                    Levels::Level level;
                    std::string error;
                    if (Levels::ReadLevelFile(options.assets / LevelFilePath(pack.packId, n), level,
                                              error))
                        seen.insert(Levels::SymmetryKey(level));
                }
                continue;
            }
            found = true;
            BatchOptions batch;
            batch.count = pack.count;
            batch.seed = pack.seed;
            batch.threads = options.threads;
            // Capturing by reference works because GenerateBatch makes these calls on this thread,
            // before it returns.
            if (options.progress)
                batch.progress = [&](const BatchProgress& p) { options.progress(pack, p); };
            const BatchResult result = GenerateBatch(pack.params, batch, seen);
            // A pack that fell short writes no level files and removes none; the packs after it
            // are still built.
            if (!result.complete) {
                problems.push_back("pack " + pack.packId + ": only " +
                                   std::to_string(result.levels.size()) + " of " +
                                   std::to_string(pack.count) + " levels after " +
                                   std::to_string(result.attempts) + " candidates");
                continue;
            }
            char line[160];
            std::snprintf(line, sizeof line, "%s: %d levels from %llu candidates in %.1f s",
                          pack.packId.c_str(), pack.count,
                          static_cast<unsigned long long>(result.attempts), result.seconds);
            log(line);
            for (int n = 1; n <= pack.count; ++n) {
                // The batch comes sorted easiest first, so number 1 is the easiest. The id can be
                // set only now, because a level's number is its place after sorting.
                Levels::Level level = result.levels[static_cast<size_t>(n - 1)].level;
                level.id = LevelId(pack.packId, n);
                emit(options.assets / LevelFilePath(pack.packId, n), Levels::FormatLevel(level));
            }
            // Numbered files beyond the pack's count are left from an earlier, larger build.
            std::error_code ec;
            // With an error code a missing folder is simply not a directory instead of an
            // exception, as when verifying before a first build.
            if (fs::is_directory(dir, ec))
                for (const auto& entry : fs::directory_iterator(dir, ec)) {
                    const std::string stem = entry.path().stem().string();
                    // At most nine digits and nothing else keeps the conversions below from
                    // throwing. With a count of 20, 21.txt and 0.txt are stale, while 20.txt,
                    // notes.txt and 21.bak are left alone.
                    if (entry.path().extension() != ".txt" || stem.empty() || stem.size() > 9 ||
                        stem.find_first_not_of("0123456789") != std::string::npos)
                        continue;
                    if (std::stoll(stem) >= 1 && std::stoll(stem) <= pack.count) continue;
                    if (options.verify)
                        problems.push_back(entry.path().string() + ": not made by the manifest");
                    else
                        fs::remove(entry.path(), ec);
                }
        }
    // Returning before the catalogue is emitted means a mistyped pack name changes nothing on
    // disk.
    if (!found) {
        problems.push_back("no pack \"" + options.only + "\" in the manifest");
        return problems;
    }
    // Lists all packs even when just one was rebuilt.
    emit(options.assets / manifest.catalogueFile, FormatCatalogue(manifest));
    return problems;
}

}  // namespace Hollowpine::Linkwell::LevelGen
