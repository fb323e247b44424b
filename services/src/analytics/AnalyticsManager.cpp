/*
 * Starts the social and attribution services when the game awakes and again on each return from
 * pause, and keeps two sets of strings in the save file. Awake registers with the SaveManager
 * first, then starts the services, then loads the saved sets. Both service steps do nothing while
 * there is no current AnalyticsSdks, so a later resume gets another chance.
 */
#include "services/analytics/AnalyticsManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Log.h"
#include "framework/SaveManager.h"
#include "platform/analytics/AnalyticsSdks.h"
#include "services/analytics/AnalyticsSettings.h"

namespace Hollowpine::Linkwell {

using Platform::Analytics::AnalyticsSdks;

// Keeps first-insertion order and refuses duplicates, returning false for a value already held.
// Both this and Contains scan the whole vector, so the cost grows with the set.
bool OrderedStringSet::Add(const std::string& value) {
    if (Contains(value)) return false;
    values_.push_back(value);
    return true;
}

bool OrderedStringSet::Contains(const std::string& value) const {
    return std::find(values_.begin(), values_.end(), value) != values_.end();
}

namespace {

JsonArray ToArray(const OrderedStringSet& set) {
    JsonArray array;
    for (const std::string& value : set.Values())
        array.emplace_back(value);
    return array;
}

// Adds to what the set already holds rather than replacing it. Duplicates in the saved array
// collapse, so ["1","2","1"] adds "1" and "2".
void ReadInto(const Platform::JsonNode& node, OrderedStringSet& set) {
    for (const Platform::JsonNode& element : node.AsArray())
        set.Add(element.AsString());
}

}  // namespace

AnalyticsManager::AnalyticsManager()
    : AnalyticsManager(::Linkwell::Analytics::AnalyticsSettings::Load().attributionKey) {}

AnalyticsManager::AnalyticsManager(std::string key) : attributionKey(std::move(key)) {}

void AnalyticsManager::Awake() {
    SingletonComponent::Awake();
    if (SaveManager* saveManager = SaveManager::Instance()) saveManager->Register(*this);
    ActivateSocial();
    ConnectAttribution();
    LoadSave();
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    if (paused) return;
    ActivateSocial();
    ConnectAttribution();
}

JsonObject AnalyticsManager::Save() {
    JsonObject section;
    section.Add(nameJsonKeyStart, ToArray(incrementalLevelsStart));
    section.Add(nameJsonKeyEnd, ToArray(incrementalLevelsEnd));
    return section;
}

// Returns false when there is no SaveManager or no saved section, leaving both sets as they were.
bool AnalyticsManager::LoadSave() {
    SaveManager* saveManager = SaveManager::Instance();
    if (!saveManager) return false;
    Platform::JsonNode section = saveManager->LoadSave(*this);
    if (section.IsNothing()) return false;
    ReadInto(section[nameJsonKeyStart], incrementalLevelsStart);
    ReadInto(section[nameJsonKeyEnd], incrementalLevelsEnd);
    return true;
}

void AnalyticsManager::ConnectAttribution() {
    AnalyticsSdks* sdks = AnalyticsSdks::Current();
    if (!sdks) return;
    try {
        sdks->Attribution(attributionKey).Connect();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[AnalyticsManager] ") + e.what());
    }
}

void AnalyticsManager::ActivateSocial() {
    AnalyticsSdks* sdks = AnalyticsSdks::Current();
    if (!sdks) return;
    auto& social = sdks->Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // When the service is not yet initialized, activation has to wait for the callback. It asks
    // for the current SDKs again instead of capturing the pointer, because they may have been
    // replaced or removed by then.
    social.Init([] {
        if (AnalyticsSdks* current = AnalyticsSdks::Current()) current->Social().ActivateApp();
    });
}

}  // namespace Hollowpine::Linkwell
