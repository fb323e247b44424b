#pragma once
// Per-application integer preferences, kept in "preferences.json" in the data directory and written
// atomically on every change. A file that cannot be read gives the defaults and is kept aside.

#include <string>

namespace Engine {

class Preferences {
public:
    /// Reads the file in `dataDirectory` (the runtime calls this at start-up).
    static void Open(const std::string& dataDirectory);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static std::string FilePath();
};

}  // namespace Engine
