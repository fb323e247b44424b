// The "game" section of the save file: writing it from the progress and reading it back.

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "JsonFields.h"
#include "framework/Logger.h"
#include "framework/SaveManager.h"
#include "progression/GameProgress.h"

namespace Hollowpine::Linkwell {

namespace {

using Platform::JsonNode;

const char* const kTag = "GameManager";

void Warn(const std::string& message) {
    Logger::LogWarning(kTag, "Saved progress: " + message);
}

// The callers count entries from 1 and raise the count before their checks, so the number matches
// the place in the file even after earlier entries were skipped.
void WarnSkipped(const char* key, int entry, const std::string& why) {
    Warn("entry " + std::to_string(entry) + " of \"" + key + "\" is skipped: " + why +
         "; the rest is kept");
}

// The list under key; a missing one reads as empty, and so does anything else, with a warning.
JsonNode List(const JsonNode& section, const char* key) {
    const JsonNode list = section[key];
    if (list.IsNothing() || list.IsArray()) return list;
    Warn(std::string("\"") + key + "\" is " + JsonFields::KindName(list) +
         ", not a list; it reads as empty");
    return JsonNode();
}

// A whole number under key; a missing one reads as 0, and so does anything else, with a warning.
int Counter(const JsonNode& section, const char* key) {
    const JsonNode value = section[key];
    if (value.IsNothing()) return 0;
    // WholeNumber also reads decimal text, so a counter stored as "12" gives 12 without a warning.
    if (std::optional<int> number = JsonFields::WholeNumber(value)) return *number;
    Warn(std::string("\"") + key + "\" is not a whole number; it reads as 0");
    return 0;
}

// The "pack_id" of one entry of a per-pack list, or none (with a warning) when the entry has
// none or names a pack already read.
template <class Map>
std::optional<std::string> PackIdOf(const JsonNode& element, const Map& read, const char* key,
                                    int entry) {
    // An element that is not an object takes the same path as an object without an id, so one
    // warning serves both.
    const std::optional<std::string> id =
        element.IsObject() ? JsonFields::NonEmptyText(element["pack_id"]) : std::nullopt;
    if (!id) {
        WarnSkipped(key, entry, "it has no \"pack_id\" text");
        return std::nullopt;
    }
    // The map holds only entries that passed all their checks. When the first entry of a pack was
    // skipped for a bad value, a later entry of the same pack can still be taken.
    if (read.Contains(*id)) {
        WarnSkipped(key, entry, "pack \"" + *id + "\" is listed before");
        return std::nullopt;
    }
    return id;
}

// Entries {"pack_id", valueKey: whole number of at least `minimum`}.
OrderedMap<std::string, int> LoadPackNumbers(const JsonNode& list, const char* key,
                                             const char* valueKey, int minimum) {
    OrderedMap<std::string, int> read;
    int entry = 0;
    for (const JsonNode& element : list) {
        ++entry;
        const std::optional<std::string> id = PackIdOf(element, read, key, entry);
        if (!id) continue;
        const std::optional<int> value = JsonFields::WholeNumber(element[valueKey]);
        // With a minimum of 0 a stored -1 is skipped; with the lowest int as minimum every whole
        // number passes.
        if (!value || *value < minimum) {
            WarnSkipped(key, entry,
                        "\"" + std::string(valueKey) + "\" of pack \"" + *id + "\" does not read");
            continue;
        }
        read.Add(*id, *value);
    }
    return read;
}

// Index 0 with status 1 and index 3 with status 0 become "0_1_3_0". The separator goes before
// every index but the first, because DecodeLevelStatuses would count the empty piece after a
// trailing one as bad.
std::string EncodeLevelStatuses(const GameProgress::LevelStatuses& statuses) {
    std::string text;
    for (const auto& [index, status] : statuses) {
        if (!text.empty()) text += '_';
        text += std::to_string(index);
        text += '_';
        text += std::to_string(status);
    }
    return text;
}

// The count serves the warning only; the levels that read are kept whatever it is.
struct DecodedStatuses {
    GameProgress::LevelStatuses statuses;
    int bad = 0;  // pairs that did not read, a lone last piece, levels given twice
};

// "index_status_index_status...": pairs of a level index (0 or more) and a status (0 or 1).
DecodedStatuses DecodeLevelStatuses(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('_', start);
        // For the last piece end is npos, and substr cuts the oversized length at the end of the
        // text. The loop breaks after the push, so that piece is kept. An empty text gives one
        // empty piece, and so one bad pair.
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    DecodedStatuses decoded;
    // Pieces are paired by position. "0_1_5_2_0" gives (0, 1), (5, 2) and a lone 0: the first pair
    // is kept, status 2 and the lone piece are refused, and bad ends at 2.
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        const std::optional<int> index = JsonFields::ParseWholeNumber(pieces[i]);
        const std::optional<int> status =
            i + 1 < pieces.size() ? JsonFields::ParseWholeNumber(pieces[i + 1]) : std::nullopt;
        if (!index || *index < 0 || !status ||
            (*status != GameProgress::StatusCompleted &&
             *status != GameProgress::StatusStarEarned)) {
            ++decoded.bad;
            continue;
        }
        if (int* stored = decoded.statuses.Find(*index)) {
            // Given twice: a status never goes down.
            *stored = std::max(*stored, *status);
            // "3_0_3_1" keeps level 3 with status 1 and still counts one bad part, so the repeat
            // shows up in the warning.
            ++decoded.bad;
            continue;
        }
        decoded.statuses.Add(*index, *status);
    }
    return decoded;
}

}  // namespace

// LoadSave looks these keys up by name. Renaming one on this side alone makes its part read as
// empty or 0 at the next load.
JsonObject GameProgress::Save() {
    JsonObject section;
    section.Add("num_stars_earned", SaveNumStarsEarned());
    section.Add("last_completed", SaveLastCompleteLevels());
    section.Add("level_statuses", SaveLevelStatuses());
    section.Add("level_save_datas", SaveLevelDatas());
    section.Add("star_amount", starAmount_);
    // The ids are written as plain texts, not as objects with a "pack_id" like the other per-pack
    // lists; LoadSave expects that form.
    JsonArray ads;
    for (const std::string& id : adsUnlockedPacks_)
        ads.emplace_back(id);
    section.Add("ads_unlocked_packs", std::move(ads));
    section.Add("hint_amount", hintAmount_);
    section.Add("num_levels_till_ad", numLevelsTillAd_);
    return section;
}

JsonArray GameProgress::SaveNumStarsEarned() const {
    JsonArray list;
    // The inner key repeats the name of the list in the section; LoadNumStarsEarned passes the
    // same text for both.
    for (const auto& [id, stars] : packNumStarsEarned)
        list.emplace_back(JsonObject{{"pack_id", id}, {"num_stars_earned", stars}});
    return list;
}

JsonArray GameProgress::SaveLastCompleteLevels() const {
    JsonArray list;
    // The value is an index counted from 0, not a number of levels: 4 means five levels to
    // GetNumCompletedLevels.
    for (const auto& [id, last] : packLastCompletedLevel)
        list.emplace_back(JsonObject{{"pack_id", id}, {"last_completed_level", last}});
    return list;
}

JsonArray GameProgress::SaveLevelStatuses() const {
    JsonArray list;
    for (const auto& [id, statuses] : packLevelStatuses)
        list.emplace_back(
            JsonObject{{"pack_id", id}, {"level_statuses", EncodeLevelStatuses(statuses)}});
    return list;
}

JsonArray GameProgress::SaveLevelDatas() const {
    JsonArray list;
    for (const auto& [id, data] : levelSaveDatas) {
        // The pointer is used unchecked, so the map must hold no null. GetOrCreateLevelSaveData
        // and LoadLevelSaveDatas both store a finished object.
        JsonObject saved = data->Save();
        // The map key travels beside the snapshot's own fields, and LoadLevelSaveDatas takes it
        // back from "id".
        saved.Add("id", id);
        list.emplace_back(std::move(saved));
    }
    return list;
}

bool GameProgress::LoadSave() {
    SaveManager* saveManager = SaveManager::Instance();
    // Without a save manager the second half is not evaluated: the result is false and the
    // progress stays as it was.
    return saveManager != nullptr && LoadSave(saveManager->LoadSave(*this));
}

bool GameProgress::LoadSave(const JsonNode& section) {
    // No section at all is an ordinary case and gives no warning. Both early returns leave every
    // field untouched, which false tells the caller.
    if (section.IsNothing()) return false;
    if (!section.IsObject()) {
        Warn("the section is " + JsonFields::KindName(section) +
             ", not an object; the game starts as for a new player");
        return false;
    }
    // Read whole into new containers, then taken over: nothing half-read stays behind.
    PackNumbers numStars = LoadNumStarsEarned(List(section, "num_stars_earned"));
    PackNumbers lastCompleted = LoadLastCompleteLevels(List(section, "last_completed"));
    PackStatuses statuses = LoadLevelStatuses(List(section, "level_statuses"));
    LevelSaveDatas snapshots = LoadLevelSaveDatas(List(section, "level_save_datas"));

    // A pack's furthest level is at least its highest completed one, so a skipped or damaged
    // "last_completed" entry does not lock levels the player has completed.
    for (const auto& [id, levels] : statuses) {
        // With statuses for levels 0, 1 and 6, a stored 4 is raised to 6, while a stored 9 stays
        // 9. A pack missing from lastCompleted is added with 6.
        int highest = -1;
        for (const auto& [index, status] : levels)
            highest = std::max(highest, index);
        if (int* last = lastCompleted.Find(id))
            *last = std::max(*last, highest);
        else
            lastCompleted.Add(id, highest);
    }

    std::vector<std::string> ads;
    int entry = 0;
    // UnlockPack keeps this list free of repeats, and the load holds to the same rule; the order
    // of the file is kept.
    for (const JsonNode& element : List(section, "ads_unlocked_packs")) {
        ++entry;
        const std::optional<std::string> id = JsonFields::NonEmptyText(element);
        if (!id)
            WarnSkipped("ads_unlocked_packs", entry, "it is not a pack id");
        else if (std::find(ads.begin(), ads.end(), *id) != ads.end())
            WarnSkipped("ads_unlocked_packs", entry, "pack \"" + *id + "\" is listed before");
        else
            ads.push_back(*id);
    }

    packNumStarsEarned = std::move(numStars);
    packLastCompletedLevel = std::move(lastCompleted);
    packLevelStatuses = std::move(statuses);
    levelSaveDatas = std::move(snapshots);
    starAmount_ = Counter(section, "star_amount");
    adsUnlockedPacks_ = std::move(ads);
    // Going through the setter lets the hint listener hear the loaded amount. The containers and
    // the star amount are already in place when it is called.
    SetHintAmount(Counter(section, "hint_amount"));
    numLevelsTillAd_ = Counter(section, "num_levels_till_ad");
    return true;
}

// The lowest int as minimum switches the range check off, so any whole number is taken as a star
// count.
GameProgress::PackNumbers GameProgress::LoadNumStarsEarned(const JsonNode& list) {
    return LoadPackNumbers(list, "num_stars_earned", "num_stars_earned",
                           std::numeric_limits<int>::min());
}

// The minimum is 0 because a pack with nothing completed has no entry at all; LastCompletedLevel
// gives -1 for it.
GameProgress::PackNumbers GameProgress::LoadLastCompleteLevels(const JsonNode& list) {
    return LoadPackNumbers(list, "last_completed", "last_completed_level", 0);
}

GameProgress::PackStatuses GameProgress::LoadLevelStatuses(const JsonNode& list) {
    PackStatuses read;
    int entry = 0;
    for (const JsonNode& element : list) {
        ++entry;
        const std::optional<std::string> id = PackIdOf(element, read, "level_statuses", entry);
        if (!id) continue;
        const JsonNode text = element["level_statuses"];
        if (!text.IsString()) {
            WarnSkipped("level_statuses", entry,
                        "\"level_statuses\" of pack \"" + *id + "\" is not a text");
            continue;
        }
        DecodedStatuses decoded = DecodeLevelStatuses(text.AsString());
        // A pack without a readable level is left out, so each pack in the result has at least one
        // status. LoadSave relies on this: an empty pack would leave its highest index at -1 and
        // add that as the last completed level.
        if (decoded.statuses.Empty()) {
            WarnSkipped("level_statuses", entry, "no level of pack \"" + *id + "\" reads");
            continue;
        }
        if (decoded.bad > 0)
            Warn("\"level_statuses\" of pack \"" + *id + "\": " + std::to_string(decoded.bad) +
                 " part(s) that do not read are skipped; the " +
                 std::to_string(decoded.statuses.Size()) + " level(s) that read are kept");
        // The move comes last because the warning above still reads the size of the container.
        read.Add(*id, std::move(decoded.statuses));
    }
    return read;
}

GameProgress::LevelSaveDatas GameProgress::LoadLevelSaveDatas(const JsonNode& list) {
    LevelSaveDatas read;
    int entry = 0;
    for (const JsonNode& element : list) {
        ++entry;
        const std::optional<std::string> id =
            element.IsObject() ? JsonFields::NonEmptyText(element["id"]) : std::nullopt;
        if (!id) {
            WarnSkipped("level_save_datas", entry, "it has no \"id\" text");
            continue;
        }
        // The first entry wins. emplace would drop a repeat by itself, but silently; this check
        // exists for the warning.
        if (read.count(*id) != 0) {
            WarnSkipped("level_save_datas", entry, "level \"" + *id + "\" is listed before");
            continue;
        }
        // The whole element is handed over, since SaveLevelDatas put "id" into the same object as
        // the snapshot's fields.
        read.emplace(*id, std::make_shared<LevelSaveData>(LevelSaveData::Load(element)));
    }
    return read;
}

}  // namespace Hollowpine::Linkwell
