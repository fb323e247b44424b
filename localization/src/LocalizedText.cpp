/*
 * Keeps a label in step with the current language. Start() shows the text and subscribes to the
 * shared Localization, whose later notifications run Refresh() again. The subscribed callback
 * holds a plain pointer to the component, so both OnDestroy() and the destructor end the
 * subscription.
 */
#include "localization/LocalizedText.h"

#include <set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "localization/LozalizationService.h"

namespace Hollowpine {

LocalizedText::~LocalizedText() {
    Unsubscribe();
}

std::string LocalizedText::Localize(const std::string& _key, bool _isOnlyFirstLetterInWordUpper) {
    // Done at every lookup, so a text can be translated before any LozalizationService has woken
    // up.
    LozalizationService::UseEngineResources();
    return Localization::Instance().Localize(_key, _isOnlyFirstLetterInWordUpper);
}

std::string LocalizedText::LocalizeOr(const std::string& _key, bool _isOnlyFirstLetterInWordUpper,
                                      const std::string& fallback) {
    try {
        return Localize(_key, _isOnlyFirstLetterInWordUpper);
    } catch (const LocalizationError& error) {
        // Lives for the rest of the run and is shared by all callers. The insert below reports
        // true only for a new entry, such as "German/play", so repeated lookups stay quiet.
        static std::set<std::string> reported;
        if (reported.insert(Localization::Instance().Language() + "/" + _key).second)
            Engine::Log::Error(std::string("[LocalizedText] ") + error.what());
        return fallback;
    }
}

void LocalizedText::Refresh() {
    Engine::Text* label = GetComponent<Engine::Text>();
    if (label == nullptr) {
        Engine::Log::Warning("[LocalizedText] No text element on " + name() + " for " +
                             LocalizationKey);
        return;
    }
    try {
        label->text = Localize(LocalizationKey, isOnlyFirstLetterInWordUpper);
    } catch (const LocalizationError& error) {
        Engine::Log::Error(std::string("[LocalizedText] ") + error.what());
    }
}

void LocalizedText::Start() {
    Refresh();
    // A second Start() must not subscribe again: the first token would be overwritten and could no
    // longer be removed.
    if (subscription == 0) {
        subscription = Localization::Instance().SubscribeLanguageChanged(
            [this](const std::string&) { Refresh(); });
    }
}

void LocalizedText::OnDestroy() {
    Unsubscribe();
}

void LocalizedText::Unsubscribe() {
    if (subscription != 0) {
        Localization::Instance().UnsubscribeLanguageChanged(subscription);
        // Makes the destructor's call do nothing when OnDestroy() has already run.
        subscription = 0;
    }
}

}  // namespace Hollowpine
