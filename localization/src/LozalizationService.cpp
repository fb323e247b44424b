/*
 * Connects the engine's text resources to the shared Localization and sets the starting language.
 * Awake() must keep its order: source, load, language. Load() ends by choosing English, so the
 * device's language has to be set after it.
 */
#include "localization/LozalizationService.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "localization/SystemLanguage.h"

namespace Hollowpine {
namespace {

bool IsSheetPath(const std::string& path) {
    // On a shorter path size() - 4 would wrap around to a huge number and substr() would throw.
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return extension == ".csv";
}

}  // namespace

LozalizationService::LozalizationService(std::string languageOption)
    : languageOption(std::move(languageOption)) {}

std::vector<TextResource> LozalizationService::SheetsFromResources(const std::string& folder) {
    std::vector<TextResource> sheets;
    for (Engine::TextAsset& asset : Engine::Resources::LoadAllText(folder)) {
        if (IsSheetPath(asset.path)) sheets.push_back({asset.path, std::move(asset.text)});
    }
    return sheets;
}

void LozalizationService::UseEngineResources() {
    Localization& l10n = Localization::Instance();
    if (!l10n.HasSheetSource()) {
        // The folder is read when Load() calls the source, not here. A source set earlier by other
        // code stays in place.
        l10n.SetSheetSource([] { return SheetsFromResources(Localization::kSheetFolder); });
    }
}

void LozalizationService::Awake() {
    UseEngineResources();
    Localization& l10n = Localization::Instance();
    try {
        l10n.Load();
    } catch (const std::exception& error) {
        // A failed load does not end the start-up: the language is still set below and the entries
        // read before the error stay usable.
        Engine::Log::Error(std::string("[LozalizationService] ") + error.what());
    }
    l10n.SetLanguage(DesktopLanguageFromEnvironment(languageOption));
}

}  // namespace Hollowpine
