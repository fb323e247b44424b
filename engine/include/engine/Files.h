#pragma once
// Whole-file text reads and writes. Writes never tear a file: the text goes to a temporary file in
// the same folder, is flushed to disk, and is then renamed over the old file.

#include <optional>
#include <string>

namespace Engine::Files {

bool Exists(const std::string& path);
/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadAllText(const std::string& path);
/// Atomic replace. On failure the old file is left as it was, `error` (when given) says why, and
/// the result is false.
bool WriteAllTextAtomic(const std::string& path, const std::string& text,
                        std::string* error = nullptr);
/// Copies an unreadable file aside as "<path>.unreadable-<UTC time>" and returns the copy's path
/// (empty when the copy failed).
std::string KeepAside(const std::string& path);
bool CreateDirectories(const std::string& path);

}  // namespace Engine::Files
