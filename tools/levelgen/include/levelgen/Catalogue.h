#pragma once
// The shipped catalogue: a manifest (assets/levels/manifest.json) says per bundle and pack how
// its levels are made; `build` makes them and writes the level files and the catalogue file the
// game reads (assets/catalogue.json).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "levelgen/Batch.h"
#include "solver/Generator.h"

namespace Hollowpine::Linkwell::LevelGen {

struct PackSpec {
    std::string packId;
    std::string packName;
    std::string packDescription;
    int unlockType = 0;  // 0 open from the start, 1 opened by stars
    int unlockStarsAmount = 0;
    int count = 0;
    std::uint64_t seed = 0;
    Levels::GeneratorParams params;
};

struct BundleSpec {
    std::string bundleName;
    std::vector<PackSpec> packs;
};

struct Manifest {
    std::string catalogueFile = "catalogue.json";  // relative to the assets folder
    std::vector<BundleSpec> bundles;
};

// False with a reason naming the place in the file.
bool ParseManifest(const std::string& text, Manifest& out, std::string& error);

// Level file of a pack's level number n (from 1), relative to the assets folder.
std::string LevelFilePath(const std::string& packId, int number);
std::string LevelId(const std::string& packId, int number);

// The catalogue file's text for packs holding `levelCounts[bundle][pack]` levels.
std::string FormatCatalogue(const Manifest& manifest);

struct BuildOptions {
    std::filesystem::path assets;  // the assets folder
    std::string only;              // build just this pack (others are read from disk)
    bool verify = false;           // compare with the files on disk instead of writing
    int threads = 0;
    std::function<void(const PackSpec&, const BatchProgress&)> progress;
    std::function<void(const std::string&)> log;
};

// Generates every pack in manifest order (duplicates across packs are dropped) and writes the
// level files, removes stale numbered files in the packs' folders and writes the catalogue.
// With `verify`, writes nothing and reports every file that would change. Returns problems.
std::vector<std::string> BuildCatalogue(const Manifest& manifest, const BuildOptions& options);

}  // namespace Hollowpine::Linkwell::LevelGen
