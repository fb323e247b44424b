#pragma once
// Keeps every saveable's section in one JSON file, "<data directory>/save.json": one object with
// one member per save id, in registration order, compact, written by
// Utilities::ConvertToJsonString.
//
// Writing happens when the application goes to the background, when the manager is destroyed
// (which includes the end of the application) and when Save() is called. A write never tears
// the file: the text goes to a temporary file of its own beside it, is flushed to disk and
// renamed over the old file, so a crash at any moment leaves either the old save or the new one.
// A failed write leaves the old file as it was and logs an error naming the path.
//
// A saveable that goes away before the manager keeps its place in the file: its last known
// section (what it returned when it unregistered, else what was last written for it, else what
// the file held for it) is written with the others, so a closed screen or a manager torn down
// first never empties the player's file. A saveable registered later under the same id takes
// the section over.
//
// Reading happens once per run, at the first LoadSave that finds the file; later saves do not
// refresh what was read. A file that exists but cannot be read (not JSON, truncated, empty, or
// JSON that is not an object) is first copied aside as "save.json.unreadable-<time>", with one
// warning naming both paths; every saveable then starts from its defaults and the next save
// writes a fresh file without destroying what the player had.

#include <optional>
#include <string>
#include <vector>

#include "engine/WeakRef.h"
#include "framework/ISaveable.h"
#include "framework/SingletonComponent.h"
#include "platform/JsonNode.h"

namespace Hollowpine {

class SaveManager : public SingletonComponent<SaveManager> {
public:
    /// The application's data directory followed by "/save.json".
    std::string SaveFilePath() const;

    /// The registered saveables in registration order (those that have unregistered or whose
    /// component has been destroyed are left out).
    std::vector<ISaveable*> Saveables() const;
    /// Appends the saveable to the registry; no check for duplicates (a duplicate save id makes
    /// every later save fail, leaving the file as it was). A saveable that is a scene component
    /// and is destroyed without unregistering drops out by itself, its section kept as last
    /// known; any other saveable must unregister before it goes.
    void Register(ISaveable& saveable);
    /// Takes the saveable's section now (its Save()) and keeps writing that section in its
    /// place; the saveable is not called again. Saveables call this when they are destroyed.
    void Unregister(ISaveable& saveable);

    /// The saved section of the saveable (LoadSave(saveable.SaveId())).
    Platform::JsonNode LoadSave(const ISaveable& saveable);
    /// The saved section for saveId, or nothing (a node that IsNothing()) when there is no file,
    /// the file could not be read, or it has no member saveId.
    Platform::JsonNode LoadSave(const std::string& saveId);

    /// Writes the file now. Returns true when the file was written; false when nothing was
    /// written (no saveable registered, a duplicate save id, a saveable that failed, or the
    /// write failed), the reason being logged.
    bool Save();

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    struct Entry {
        // Null once the saveable has unregistered.
        ISaveable* saveable = nullptr;
        // Set when the saveable is a scene object: it reads as null once that is destroyed.
        Engine::WeakRef<Engine::Object> life;
        bool tracked = false;
        // The save id and section last seen from the saveable.
        std::string id;
        std::optional<JsonObject> lastSection;
        bool Alive() const { return saveable != nullptr && (!tracked || life.Get() != nullptr); }
    };

    void ReadFile();
    /// What is known of a saveable that is gone; nothing when it never had a section.
    std::optional<JsonObject> LastKnownSection(const Entry& entry) const;

    std::vector<Entry> saveables_;
    std::optional<Platform::JsonNode> loadedSave_;
    // The file was there but could not be read (and was kept aside): it is not read again.
    bool unreadable_ = false;
    // The unreadable file could not be kept aside: it is not overwritten in this run.
    bool keepOldFile_ = false;
};

}  // namespace Hollowpine
