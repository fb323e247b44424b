#include "framework/SaveManager.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "framework/Utilities.h"

namespace Hollowpine {

namespace {
const char* const kTag = "[SaveManager] ";
}  // namespace

std::string SaveManager::SaveFilePath() const {
    return Engine::Application::persistentDataPath() + "/save.json";
}

std::vector<ISaveable*> SaveManager::Saveables() const {
    std::vector<ISaveable*> live;
    for (const Entry& entry : saveables_)
        if (entry.Alive()) live.push_back(entry.saveable);
    return live;
}

void SaveManager::Register(ISaveable& saveable) {
    Entry entry;
    entry.saveable = &saveable;
    if (auto* object = dynamic_cast<Engine::Object*>(&saveable)) {
        entry.life = object;
        entry.tracked = true;
    }
    saveables_.push_back(std::move(entry));
}

Platform::JsonNode SaveManager::LoadSave(const ISaveable& saveable) {
    return LoadSave(saveable.SaveId());
}

Platform::JsonNode SaveManager::LoadSave(const std::string& saveId) {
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
        keepOldFile_ = true;
        Engine::Log::Error(std::string(kTag) + "The save file " + path +
                           " could not be read nor copied aside; the game starts from defaults "
                           "and leaves the file as it is");
    }
}

bool SaveManager::Save() {
    if (saveables_.empty()) return false;
    const std::string path = SaveFilePath();
    if (keepOldFile_) {
        Engine::Log::Error(std::string(kTag) + "The save file " + path +
                           " was not written: the unreadable file there could not be kept aside");
        return false;
    }

    JsonObject file;
    for (const Entry& entry : saveables_) {
        if (!entry.Alive()) continue;
        std::string id;
        JsonObject section;
        try {
            id = entry.saveable->SaveId();
            section = entry.saveable->Save();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string(kTag) + "Saving \"" + id + "\" failed (" + e.what() +
                               "); the save file " + path + " was not written");
            return false;
        } catch (...) {
            Engine::Log::Error(std::string(kTag) + "Saving \"" + id + "\" failed; the save file " +
                               path + " was not written");
            return false;
        }
        if (!file.Add(id, std::move(section))) {
            Engine::Log::Error(std::string(kTag) + "Two saveables use the save id \"" + id +
                               "\"; the save file " + path + " was not written");
            return false;
        }
    }

    const std::string text = Utilities::ConvertToJsonString(file, false);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty()) Engine::Files::CreateDirectories(folder);
    std::string error;
    if (!Engine::Files::WriteAllTextAtomic(path, text, &error)) {
        Engine::Log::Error(std::string(kTag) + "Could not write the save file " + path + ": " +
                           error);
        return false;
    }
    return true;
}

void SaveManager::Start() {
    Engine::Log::Info("Save file path: " + SaveFilePath());
}

void SaveManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void SaveManager::OnDestroy() {
    Save();
}

}  // namespace Hollowpine
