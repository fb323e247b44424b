#include "localization/LocalizedText.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "localization/LozalizationService.h"

namespace Hollowpine {

LocalizedText::~LocalizedText() {
    Unsubscribe();
}

std::string LocalizedText::Localize(const std::string& _key, bool _isOnlyFirstLetterInWordUpper) {
    LozalizationService::UseEngineResources();
    return Localization::Instance().Localize(_key, _isOnlyFirstLetterInWordUpper);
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
        subscription = 0;
    }
}

}  // namespace Hollowpine
