#pragma once

#include <string>

#include "engine/Component.h"
#include "localization/Localization.h"

namespace Hollowpine {

// A text label that shows the translation of its key and follows language changes. It sits on
// an object with an Engine::Text.
class LocalizedText : public Engine::Component {
public:
    std::string LocalizationKey;
    bool isOnlyFirstLetterInWordUpper = false;

    ~LocalizedText() override;

    // The text of _key in the current language, each word capitalised when the flag is set.
    // Throws LocalizationError when the language or the key is missing.
    static std::string Localize(const std::string& _key, bool _isOnlyFirstLetterInWordUpper);
    // Localize for texts set by code: a missing translation is logged once per language and key,
    // and `fallback` is shown instead, so a screen never loses a label.
    static std::string LocalizeOr(const std::string& _key, bool _isOnlyFirstLetterInWordUpper,
                                  const std::string& fallback);

    // Shows the key's text now; a missing translation is logged and the label stays as it was.
    void Refresh();

    void Start() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    LanguageChangedToken subscription = 0;
};

}  // namespace Hollowpine
