/*
 * Keeps the game's state in one JSON file, with a section for each saveable under its save id.
 * LoadSave reads the file when first needed and then answers from memory. Save asks the live
 * saveables for their sections, adds the last known ones of those that are gone, and writes
 * everything together. Unregister takes a final section from a saveable as it leaves, so that
 * later saves can still include it.
 */
#include "framework/SaveManager.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "framework/Utilities.h"

namespace Hollowpine {

namespace {

const char* const kTag = "[SaveManager] ";

// A section as the file held it, in the form saveables give theirs.
JsonValue FromNode(const Platform::JsonNode& node) {
    if (node.IsObject()) {
        JsonObject object;
        for (const auto& [key, child] : node.AsObject())
            if (!child.IsNothing()) object.Add(key, FromNode(child));
        return object;
    }
    if (node.IsArray()) {
        JsonArray array;
        for (const Platform::JsonNode& child : node)
            if (!child.IsNothing()) array.push_back(FromNode(child));
        return array;
    }
    if (node.IsString()) return node.AsString();
    if (node.IsBool()) return node.AsBool();
    return node.AsInt();
}

}  // namespace

std::string SaveManager::SaveFilePath() const {
    return Engine::Application::persistentDataPath() + "/save.json";
}

std::vector<ISaveable*> SaveManager::Saveables() const {
    std::vector<ISaveable*> live;
    // Entries of saveables that are gone stay in the list for the sake of their sections, so they
    // have to be filtered out here.
    for (const Entry& entry : saveables_)
        if (entry.Alive()) live.push_back(entry.saveable);
    return live;
}

void SaveManager::Register(ISaveable& saveable) {
    Entry entry;
    entry.saveable = &saveable;
    entry.id = saveable.SaveId();
    // Only a saveable that is also an Engine::Object can be followed through a reference; for
    // others the cast gives null and life is not set.
    if (auto* object = dynamic_cast<Engine::Object*>(&saveable)) {
        entry.life = object;
        entry.tracked = true;
    }
    // A saveable that went before under this id hands its place over to the new one.
    std::erase_if(saveables_,
                  [&entry](const Entry& old) { return !old.Alive() && old.id == entry.id; });
    saveables_.push_back(std::move(entry));
}

void SaveManager::Unregister(ISaveable& saveable) {
    for (auto it = saveables_.rbegin(); it != saveables_.rend(); ++it) {
        Entry& entry = *it;
        // A later object may get the address of one that is gone, so the address alone is no
        // proof: entries no longer alive are passed over, and the search starts from the newest.
        if (entry.saveable != &saveable || !entry.Alive()) continue;
        try {
            // Held in a local until Save has succeeded, so a throw from either call leaves the
            // entry with its former id and section, which belong together.
            std::string id = saveable.SaveId();
            entry.lastSection = saveable.Save();
            entry.id = std::move(id);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string(kTag) + "Saving \"" + entry.id + "\" failed (" +
                               e.what() + ") as it left; its last known section is kept");
        } catch (...) {
            Engine::Log::Error(std::string(kTag) + "Saving \"" + entry.id +
                               "\" failed as it left; its last known section is kept");
        }
        // The entry itself stays in the list without its saveable; Save finds it there and writes
        // its last known section.
        entry.saveable = nullptr;
        entry.life.Reset();
        return;
    }
}

std::optional<JsonObject> SaveManager::LastKnownSection(const Entry& entry) const {
    // What the saveable gave most recently comes before what the file held when it was read. A
    // section in the file that is not an object counts as none.
    if (entry.lastSection) return entry.lastSection;
    if (loadedSave_) {
        const Platform::JsonNode section = (*loadedSave_)[entry.id];
        if (section.IsObject()) return *FromNode(section).GetIf<JsonObject>();
    }
    return std::nullopt;
}

Platform::JsonNode SaveManager::LoadSave(const ISaveable& saveable) {
    return LoadSave(saveable.SaveId());
}

Platform::JsonNode SaveManager::LoadSave(const std::string& saveId) {
    // unreadable_ keeps a bad file from being read and copied aside again on each call.
    if (!loadedSave_ && !unreadable_) ReadFile();
    if (!loadedSave_) return {};
    return (*loadedSave_)[saveId];
}

void SaveManager::ReadFile() {
    const std::string path = SaveFilePath();
    // No file yet (first run): nothing is remembered, so a later call looks again.
    if (!Engine::Files::Exists(path)) return;

    std::optional<std::string> text = Engine::Files::ReadAllText(path);
    if (text) {
        std::optional<Platform::JsonNode> tree = Platform::JsonNode::Parse(*text);
        // Text that could not be read, does not parse or has a root other than an object ends up
        // in the same handling below.
        if (tree && tree->IsObject()) {
            loadedSave_ = std::move(*tree);
            return;
        }
    }

    // The player's file is there but is not a save we can read: keep a copy before the next
    // save replaces it, and start from defaults.
    unreadable_ = true;
    const std::string aside = Engine::Files::KeepAside(path);
    if (!aside.empty()) {
        Engine::Log::Warning(std::string(kTag) + "The save file " + path +
                             " could not be read; it was kept as " + aside +
                             " and the game starts from defaults");
    } else {
        // From here on Save refuses to write, since writing would replace the only copy of the
        // player's file.
        keepOldFile_ = true;
        Engine::Log::Error(std::string(kTag) + "The save file " + path +
                           " could not be read nor copied aside; the game starts from defaults "
                           "and leaves the file as it is");
    }
}

bool SaveManager::Save() {
    // With nothing registered the result would be an empty object in place of the existing save.
    if (saveables_.empty()) return false;
    const std::string path = SaveFilePath();
    if (keepOldFile_) {
        Engine::Log::Error(std::string(kTag) + "The save file " + path +
                           " was not written: the unreadable file there could not be kept aside");
        return false;
    }

    // Every entry's section, asked of the live saveables now.
    std::vector<std::optional<JsonObject>> sections(saveables_.size());
    for (std::size_t i = 0; i < saveables_.size(); ++i) {
        Entry& entry = saveables_[i];
        if (!entry.Alive()) continue;
        try {
            // Asked again at each save, as the duplicate checks below and the key in the file rely
            // on the current id.
            entry.id = entry.saveable->SaveId();
            sections[i] = entry.saveable->Save();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string(kTag) + "Saving \"" + entry.id + "\" failed (" +
                               e.what() + "); the save file " + path + " was not written");
            // Giving up before anything is written leaves the old file as it was, instead of one
            // that lacks this section.
            return false;
        } catch (...) {
            Engine::Log::Error(std::string(kTag) + "Saving \"" + entry.id +
                               "\" failed; the save file " + path + " was not written");
            return false;
        }
    }
    // Those that are gone give what is known of them, unless their id has been taken over by a
    // live saveable or by one that went later.
    const auto takenOver = [this, &sections](std::size_t gone) {
        for (std::size_t j = 0; j < saveables_.size(); ++j) {
            if (j == gone || saveables_[j].id != saveables_[gone].id) continue;
            // A live saveable takes over even from a lower index, while a gone one does so only if
            // it comes later and has a section to give.
            if (saveables_[j].Alive() || (j > gone && sections[j])) return true;
        }
        return false;
    };
    // Goes from last to first because takenOver looks at the sections of later entries. If entries
    // 0 and 2 are both gone under one id, 2 is filled first; 0 then finds it and stays out. Had 2
    // nothing to give, 0 would be used.
    for (std::size_t i = saveables_.size(); i-- > 0;)
        if (!saveables_[i].Alive() && !takenOver(i)) sections[i] = LastKnownSection(saveables_[i]);

    JsonObject file;
    std::vector<bool> inFile(saveables_.size(), false);
    bool ok = true;
    for (std::size_t i = 0; i < saveables_.size() && ok; ++i) {
        if (!sections[i]) continue;
        // Entries that are gone have given way by now, so an id refused here is shared by two live
        // saveables.
        inFile[i] = file.Add(saveables_[i].id, std::move(*sections[i]));
        ok = inFile[i];
        if (!ok)
            Engine::Log::Error(std::string(kTag) + "Two saveables use the save id \"" +
                               saveables_[i].id + "\"; the save file " + path + " was not written");
    }
    if (ok) {
        const std::string text = Utilities::ConvertToJsonString(file, false);
        const std::string folder = std::filesystem::path(path).parent_path().string();
        if (!folder.empty()) Engine::Files::CreateDirectories(folder);
        std::string error;
        if (!Engine::Files::WriteAllTextAtomic(path, text, &error)) {
            Engine::Log::Error(std::string(kTag) + "Could not write the save file " + path + ": " +
                               error);
            // There is no return here, so the sections already gathered are still remembered below
            // and can be used in a later save if their saveable is gone by then.
            ok = false;
        }
    }
    // What each live saveable gave is its last known section from now on.
    for (std::size_t i = 0; i < saveables_.size(); ++i)
        if (inFile[i] && saveables_[i].Alive())
            saveables_[i].lastSection =
                std::move(*file.Find(saveables_[i].id)->GetIf<JsonObject>());
    return ok;
}

void SaveManager::Start() {
    Engine::Log::Info("Save file path: " + SaveFilePath());
}

void SaveManager::OnApplicationPause(bool paused) {
    // Mobile systems may end a paused app without another call, so the state is written on the way
    // out and not on the return.
    if (paused) Save();
}

void SaveManager::OnDestroy() {
    // Saveables destroyed before this point are written with their last known sections.
    Save();
}

}  // namespace Hollowpine
