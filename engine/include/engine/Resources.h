#pragma once
// Text resources under the game's assets folder, by path and by folder.

#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct TextAsset {
    std::string name;  // file name without extension
    std::string path;  // path relative to the assets folder, with extension
    std::string text;
};

class Resources {
public:
    /// The folder that holds the assets (set at start-up; tests point it at the repository's
    /// assets).
    static void SetRoot(const std::string& root);
    static const std::string& Root();

    /// A text resource by its path relative to the root, with or without its extension
    /// ("levels/classic/1" finds "levels/classic/1.txt"). Missing: one error line, nothing
    /// returned.
    static std::optional<TextAsset> LoadText(const std::string& path);
    /// Every text file directly inside a folder, sorted by file name. Missing folder: one error
    /// line.
    static std::vector<TextAsset> LoadAllText(const std::string& folder);
};

}  // namespace Engine
