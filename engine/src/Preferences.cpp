/*
 * Keeps integer settings in a map and saves them as one JSON object. Open chooses the folder and
 * loads the file; after that, reads come from memory and changes rewrite the whole file
 * atomically. Until Open is called, changes stay in memory only, and Open discards them.
 */
#include "engine/Preferences.h"

#include <climits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace Engine {
namespace {
struct PrefState {
    std::string path;
    std::map<std::string, int> values;
};
PrefState& State() {
    static PrefState s;
    return s;
}

void Write() {
    auto& s = State();
    if (s.path.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : s.values)
        doc[k] = v;
    std::string error;
    // A failed save is only logged; the new value stays in memory.
    if (!Files::WriteAllTextAtomic(s.path, doc.dump(), &error))
        Log::Error("[Preferences] Could not write " + s.path + ": " + error);
}
}  // namespace

void Preferences::Open(const std::string& dataDirectory) {
    auto& s = State();
    s.values.clear();
    s.path = dataDirectory + "/preferences.json";
    if (!Files::Exists(s.path)) return;
    auto text = Files::ReadAllText(s.path);
    // With exceptions switched off, malformed text yields a discarded value, which fails the
    // object check below.
    nlohmann::json doc = nlohmann::json::parse(text ? *text : std::string{}, nullptr, false);
    if (!doc.is_object()) {
        std::string aside = Files::KeepAside(s.path);
        Log::Warning("[Preferences] Unreadable preferences " + s.path + " kept as " + aside +
                     "; starting with defaults");
        return;
    }
    for (auto& [k, v] : doc.items())
        if (v.is_number_integer() && v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX)
            s.values[k] = v.get<int>();
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    auto& values = State().values;
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void Preferences::SetInt(const std::string& key, int value) {
    State().values[key] = value;
    Write();
}

bool Preferences::HasKey(const std::string& key) {
    return State().values.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
    if (State().values.erase(key) > 0) Write();
}

void Preferences::DeleteAll() {
    State().values.clear();
    Write();
}

std::string Preferences::FilePath() {
    return State().path;
}

}  // namespace Engine
