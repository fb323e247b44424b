#pragma once
// Whole-file text reads and writes. Writes never tear a file: the text goes to a temporary file in
// the same folder, is flushed to disk, and is then renamed over the old file. Every write has a
// temporary of its own ("<path>.tmp-<process>-<n>", created exclusively), so two writers of one
// file, even in two processes, never write into each other's half-written text.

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
/// Removes the temporaries that writes left in `folder` when they died half-way (a crash or a
/// kill between creating and renaming). Only safe while no write is running there, which is
/// what holding the folder's lock (FolderLock) ensures. Returns how many were removed.
int RemoveLeftoverTemporaries(const std::string& folder);
bool CreateDirectories(const std::string& path);

}  // namespace Engine::Files
