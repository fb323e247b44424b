/*
 * Loads text files from one assets folder by relative path. A path that is absolute or contains
 * ".." is refused, and a missing file or folder is logged: LoadText then returns nullopt and
 * LoadAllText an empty list. Loaded assets carry their name without extension, their path relative
 * to the root and their text.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {
std::string& RootPath() {
    static std::string root = "assets";
    return root;
}

// Refuses paths that climb out of the assets folder.
bool Inside(const std::string& relative) {
    fs::path p(relative);
    if (p.is_absolute()) return false;
    // Compares whole path parts, so "a..b" passes, while "a/../b" is refused although it would
    // stay inside.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

void Resources::SetRoot(const std::string& root) {
    RootPath() = root;
}
const std::string& Resources::Root() {
    return RootPath();
}

std::optional<TextAsset> Resources::LoadText(const std::string& path) {
    if (Inside(path)) {
        fs::path base = fs::path(RootPath()) / path;
        std::vector<fs::path> candidates{base};
        // A name without an extension is tried as written, then with each of these in turn; the
        // first file that can be read wins, so "notes" finds notes.txt before notes.json.
        if (!base.has_extension())
            for (const char* ext : {".txt", ".json", ".csv"})
                candidates.push_back(fs::path(base).concat(ext));
        for (auto& candidate : candidates) {
            if (!Files::Exists(candidate.string())) continue;
            if (auto text = Files::ReadAllText(candidate.string())) {
                return TextAsset{candidate.stem().string(),
                                 fs::relative(candidate, RootPath()).generic_string(), *text};
            }
        }
    }
    Log::Error("[Resources] Text resource not found: " + path);
    return std::nullopt;
}

std::vector<TextAsset> Resources::LoadAllText(const std::string& folder) {
    std::vector<TextAsset> out;
    std::error_code ec;
    fs::path dir = fs::path(RootPath()) / folder;
    if (!Inside(folder) || !fs::is_directory(dir, ec)) {
        Log::Error("[Resources] Resource folder not found: " + folder);
        return out;
    }
    std::vector<fs::path> files;
    // Subfolders are not entered.
    for (auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the result the same from run to run.
    std::sort(files.begin(), files.end());
    // A file that cannot be read is left out without a message.
    for (auto& file : files)
        if (auto text = Files::ReadAllText(file.string()))
            out.push_back(
                {file.stem().string(), fs::relative(file, RootPath()).generic_string(), *text});
    return out;
}

}  // namespace Engine
