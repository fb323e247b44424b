#include "framework/DisplaySettings.h"

#include "framework/SaveManager.h"

namespace Hollowpine {

void DisplaySettings::Awake() {
    SingletonComponent::Awake();
    SaveManager* saveManager = SaveManager::Instance();
    if (saveManager) saveManager->Register(*this);
    Platform::JsonNode section = saveManager ? saveManager->LoadSave(*this) : Platform::JsonNode();
    // A section from an older game, or a value of another kind, leaves the switch off.
    lineSymbols_ =
        section.IsObject() && section["line_symbols"].IsBool() && section["line_symbols"].AsBool();
}

void DisplaySettings::OnDestroy() {
    if (SaveManager::Exists()) SaveManager::Instance()->Unregister(*this);
}

void DisplaySettings::SetLineSymbols(bool isOn) {
    if (isOn == lineSymbols_) return;
    lineSymbols_ = isOn;
    onLineSymbolsChanged.Invoke(isOn);
}

JsonObject DisplaySettings::Save() {
    JsonObject section;
    section.Add("line_symbols", lineSymbols_);
    return section;
}

}  // namespace Hollowpine
