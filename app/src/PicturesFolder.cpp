/*
 * Chooses a folder for pictures and writes a picture into it under a checked name. SavePicture
 * tests the name first, then asks PicturesFolder, where a source that yields no folder gives way
 * to the next one. The user-dirs text is parsed by PicturesFolderInUserDirs, which reads no file
 * or environment itself and depends only on its two arguments. Nothing is remembered between
 * calls, so each save looks the folder up again.
 */
#include "PicturesFolder.h"

#include <cstdlib>
#include <sstream>

#include "engine/Application.h"
#include "engine/Files.h"

namespace Linkwell {

namespace {

// (The web build has no environment to ask.)
[[maybe_unused]] std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to the empty string counts as unset, so the caller moves on to its next
    // source.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

bool IsAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

std::string InDataFolder() {
    return Engine::Application::persistentDataPath() + "/Pictures";
}

// The list of allowed characters has no '/', so a name cannot lead into another folder, and
// refusing a leading '.' also rules out "." and "..".
bool IsSafeFileName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.size() > 128) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_' || c == '.'))
            return false;
    return true;
}

}  // namespace

std::optional<std::string> PicturesFolderInUserDirs(const std::string& text,
                                                    const std::string& home) {
    std::istringstream lines(text);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(lines, line)) {
        // The key has to start the line, so a commented-out or indented entry is passed over. The
        // first line that matches decides the result: each path below it returns.
        if (line.rfind(key, 0) != 0) continue;
        const size_t end = line.find('"', key.size());
        if (end == std::string::npos) return std::nullopt;
        std::string path = line.substr(key.size(), end - key.size());
        // The file's one form of a relative folder: "$HOME/...".
        if (path.rfind("$HOME", 0) == 0) {
            if (!IsAbsolute(home)) return std::nullopt;
            // Dropping the five characters of "$HOME" keeps the slash: "$HOME/Bilder" with the
            // home "/home/ann" becomes "/home/ann/Bilder".
            path = home + path.substr(5);
        }
        if (!IsAbsolute(path) || path.find("/..") != std::string::npos) return std::nullopt;
        return path;
    }
    return std::nullopt;
}

std::string PicturesFolder() {
#ifdef __EMSCRIPTEN__
    return InDataFolder();
#else
    if (auto dir = Environment("XDG_PICTURES_DIR"); dir && IsAbsolute(*dir)) return *dir;
    const std::optional<std::string> home = Environment("HOME");
    std::optional<std::string> config = Environment("XDG_CONFIG_HOME");
    if (!config || !IsAbsolute(*config)) {
        if (home && IsAbsolute(*home)) config = *home + "/.config";
    }
    // A missing file or a refused entry falls through to the home folder below. With no home, the
    // empty string makes the parser refuse "$HOME/..." entries, while an absolute entry still
    // works.
    if (config)
        if (auto text = Engine::Files::ReadAllText(*config + "/user-dirs.dirs"))
            if (auto dir = PicturesFolderInUserDirs(*text, home.value_or(""))) return *dir;
    if (home && IsAbsolute(*home)) return *home + "/Pictures";
    return InDataFolder();
#endif
}

std::optional<std::string> SavePicture(const std::string& fileName,
                                       const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (!IsSafeFileName(fileName)) {
        error = "'" + fileName + "' is not a picture's name";
        return std::nullopt;
    }
    const std::string folder = PicturesFolder();
    if (!Engine::Files::CreateDirectories(folder)) {
        error = "cannot make the folder " + folder;
        return std::nullopt;
    }
    const std::string path = folder + "/" + fileName;
    // The string is built from the iterator range, so zero bytes in the picture are kept and its
    // length stays exact.
    if (!Engine::Files::WriteAllTextAtomic(path, std::string(bytes.begin(), bytes.end()), &error))
        return std::nullopt;
    return path;
}

}  // namespace Linkwell
