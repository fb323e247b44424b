/*
 * Reads the game settings from a JSON file under the resources root and keeps the built-in
 * defaults wherever the file gives nothing usable. Load judges the file as a whole and returns
 * plain defaults when it cannot be read or is not an object. Read then matches each key against
 * two tables that tie keys to members, and ReadInt or ReadBool checks and stores the value. A bad
 * value costs only its own setting, with a warning.
 */
#include "progression/GameSettings.h"

#include <limits>
#include <optional>

#include "JsonFields.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "framework/Logger.h"

namespace Hollowpine::Linkwell {

namespace {

const char* const kTag = "GameSettings";

// The member pointer lets one ReadInt serve all integer settings, so a further one needs only its
// member and a row in kIntSettings.
struct IntSetting {
    const char* key;
    int GameSettings::*field;
    int minimum;
};

struct BoolSetting {
    const char* key;
    bool GameSettings::*field;
};

// Every int passes a check against this minimum, and ReadInt leaves the range out of its message
// for it.
constexpr int kAnyValue = std::numeric_limits<int>::min();

const IntSetting kIntSettings[] = {
    {"startingHints", &GameSettings::startingHints, 0},
    {"numLevelsForGift", &GameSettings::numLevelsForGift, 1},
    {"numLevelsBetweenAds", &GameSettings::numLevelsBetweenAds, kAnyValue},
    {"startingStars", &GameSettings::startingStars, kAnyValue},
};

const BoolSetting kBoolSettings[] = {
    {"unlockAllPacks", &GameSettings::unlockAllPacks},
    {"unlockAllLevels", &GameSettings::unlockAllLevels},
    {"freeHints", &GameSettings::freeHints},
};

void Warn(const std::string& fileName, const std::string& problem) {
    Logger::LogWarning(kTag, fileName + ": " + problem);
}

void ReadInt(GameSettings& settings, const IntSetting& setting, const Platform::JsonNode& value,
             const std::string& fileName) {
    // WholeNumber would also accept decimal text, so the kind is tested first: 3 is taken and "3"
    // in quotes is refused, unlike in the save file.
    const std::optional<int> number =
        value.IsNumber() ? JsonFields::WholeNumber(value) : std::nullopt;
    if (number && *number >= setting.minimum) {
        settings.*setting.field = *number;
        return;
    }
    const std::string range = setting.minimum == kAnyValue
                                  ? std::string()
                                  : " of " + std::to_string(setting.minimum) + " or more";
    // The value named is that of a new GameSettings, which is also what Read starts from.
    Warn(fileName, std::string("\"") + setting.key + "\" must be a whole number" + range +
                       "; it stays " + std::to_string(GameSettings().*setting.field));
}

void ReadBool(GameSettings& settings, const BoolSetting& setting, const Platform::JsonNode& value,
              const std::string& fileName) {
    // Only a JSON boolean counts; 1 or "true" in quotes leaves the default.
    if (value.IsBool()) {
        settings.*setting.field = value.AsBool();
        return;
    }
    Warn(fileName, std::string("\"") + setting.key + "\" must be true or false; it stays " +
                       (GameSettings().*setting.field ? "true" : "false"));
}

}  // namespace

GameSettings GameSettings::Load(const std::string& file) {
    const std::string path = Engine::Resources::Root() + "/" + file;
    const std::optional<std::string> text = Engine::Files::ReadAllText(path);
    if (!text) {
        Warn(file, "cannot be read; the default settings apply");
        return GameSettings();
    }
    const std::optional<Platform::JsonNode> root = Platform::JsonNode::Parse(*text);
    if (!root || !root->IsObject()) {
        Warn(file, "is not a JSON object; the default settings apply");
        return GameSettings();
    }
    return Read(*root, file);
}

GameSettings GameSettings::Read(const Platform::JsonNode& root, const std::string& fileName) {
    GameSettings settings;
    // The loop follows the keys of the file, not the tables. A setting the file leaves out keeps
    // its default without a warning, while a misspelt key is reported.
    for (const auto& [key, value] : root.AsObject()) {
        bool known = false;
        for (const IntSetting& setting : kIntSettings)
            if (key == setting.key) {
                ReadInt(settings, setting, value, fileName);
                known = true;
            }
        for (const BoolSetting& setting : kBoolSettings)
            if (key == setting.key) {
                ReadBool(settings, setting, value, fileName);
                known = true;
            }
        if (!known) Warn(fileName, "unknown setting \"" + key + "\" is ignored");
    }
    return settings;
}

}  // namespace Hollowpine::Linkwell
