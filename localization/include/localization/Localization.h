#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "localization/LocalizationError.h"
#include "localization/TextResource.h"
#include "localization/TranslationSheet.h"

namespace Hollowpine {

// Where the sheets come from: every text resource of the "Localization" folder.
using SheetSource = std::function<std::vector<TextResource>()>;

// Token of a language-changed subscription; 0 is never given out.
using LanguageChangedToken = std::uint64_t;

// The game's translated texts: the sheets, the current language with its change notification,
// and lookups by key. Main thread only.
class Localization {
public:
    static constexpr const char* kSheetFolder = "Localization";

    explicit Localization(SheetSource source = {});

    // The one instance the game's texts come from.
    static Localization& Instance();

    void SetSheetSource(SheetSource source);
    bool HasSheetSource() const { return static_cast<bool>(source); }

    // True once a load has been made; a sheet is read once per run and never again.
    bool IsLoaded() const { return loaded; }
    // Reads the sheets of the source. Does nothing once loaded. Afterwards the current language
    // is "English" and the language-changed notification fires. A sheet error stops the load
    // (TranslationSheetError); what was read before it stays.
    void Load();
    void Load(const std::vector<TextResource>& resources);

    // Stores the language and fires the language-changed notification.
    void SetLanguage(const std::string& language);
    const std::string& Language() const { return language; }

    // The callback receives the new language. It may subscribe and unsubscribe (itself or
    // others) while it runs; a callback removed during a notification is not called after.
    LanguageChangedToken SubscribeLanguageChanged(std::function<void(const std::string&)> callback);
    void UnsubscribeLanguageChanged(LanguageChangedToken token);

    // The text of key in the current language. "15", "20" and "30" come back unchanged without
    // a look at the sheet; otherwise the sheet is loaded first if it is not yet. Throws
    // LocalizationError "Language not found: <language>" or "Translation not found: <key>".
    std::string Translate(const std::string& key);
    // Translate, then word capitalisation (see CapitalizeWords) when the flag is set.
    std::string Localize(const std::string& key, bool isOnlyFirstLetterInWordUpper);

    // The ICU locale whose letter-case rules capitalisation follows: the device's culture,
    // by default the process's default locale.
    void SetCultureLocale(std::string locale) { cultureLocale = std::move(locale); }
    const std::string& CultureLocale() const { return cultureLocale; }

    const TranslationSheet& Sheet() const { return sheet; }

private:
    void NotifyLanguageChanged();

    struct Subscriber {
        LanguageChangedToken token;
        std::function<void(const std::string&)> callback;
    };

    SheetSource source;
    TranslationSheet sheet;
    bool loaded = false;
    std::string language = "English";
    std::string cultureLocale;
    std::vector<Subscriber> subscribers;
    LanguageChangedToken nextToken = 1;
};

}  // namespace Hollowpine
