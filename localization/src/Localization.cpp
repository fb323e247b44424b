/*
 * Holds the loaded sheets and the current language, and answers lookups by key from them. The
 * first lookup that needs a sheet triggers Load(), which pulls the texts from the source, sets
 * English and notifies the subscribers through SetLanguage(). Later language changes only switch
 * the table that Translate() searches.
 */
#include "localization/Localization.h"

#include <algorithm>

#include "localization/TextCase.h"

namespace Hollowpine {

Localization::Localization(SheetSource source)
    : source(std::move(source)), cultureLocale(DefaultCultureLocale()) {}

Localization& Localization::Instance() {
    static Localization instance;
    return instance;
}

void Localization::SetSheetSource(SheetSource newSource) {
    source = std::move(newSource);
}

void Localization::Load() {
    if (loaded) return;
    if (!source) {
        // Set even though nothing was read, so later lookups do not try again; they report the
        // language as not found instead.
        loaded = true;
        throw LocalizationError("no source for the translation sheets");
    }
    Load(source());
}

void Localization::Load(const std::vector<TextResource>& resources) {
    if (loaded) return;
    // Set before reading: a retry after a sheet error would meet the entries already stored and
    // fail on them as repeated keys. Subscribers notified below can also translate without
    // starting another load.
    loaded = true;
    for (const TextResource& resource : resources)
        sheet.Read(resource);
    SetLanguage("English");
}

void Localization::SetLanguage(const std::string& newLanguage) {
    language = newLanguage;
    NotifyLanguageChanged();
}

LanguageChangedToken Localization::SubscribeLanguageChanged(
    std::function<void(const std::string&)> callback) {
    const LanguageChangedToken token = nextToken++;
    subscribers.push_back({token, std::move(callback)});
    return token;
}

void Localization::UnsubscribeLanguageChanged(LanguageChangedToken token) {
    // A token that is not in the list, such as 0, removes nothing.
    subscribers.erase(std::remove_if(subscribers.begin(), subscribers.end(),
                                     [token](const Subscriber& s) { return s.token == token; }),
                      subscribers.end());
}

void Localization::NotifyLanguageChanged() {
    // Callbacks may change the list, so go by token over a copy and skip whoever has left.
    std::vector<LanguageChangedToken> tokens;
    tokens.reserve(subscribers.size());
    for (const Subscriber& s : subscribers)
        tokens.push_back(s.token);
    // A callback may itself call SetLanguage(); the copy keeps the string given to the rest of
    // this round unchanged.
    const std::string current = language;
    for (LanguageChangedToken token : tokens) {
        const auto it = std::find_if(subscribers.begin(), subscribers.end(),
                                     [token](const Subscriber& s) { return s.token == token; });
        if (it == subscribers.end() || !it->callback) continue;
        // Subscribing can move the list's storage and unsubscribing can erase this very entry, so
        // a copy is called, which stays alive until it returns.
        auto callback = it->callback;
        callback(current);
    }
}

std::string Localization::Translate(const std::string& key) {
    if (key == "15" || key == "20" || key == "30") return key;
    if (!loaded) Load();
    // Checked apart from the key so that the error tells a missing language from a missing text.
    if (!sheet.HasLanguage(language)) throw LocalizationError("Language not found: " + language);
    const std::string* text = sheet.Find(language, key);
    if (text == nullptr) throw LocalizationError("Translation not found: " + key);
    return *text;
}

std::string Localization::Localize(const std::string& key, bool isOnlyFirstLetterInWordUpper) {
    std::string text = Translate(key);
    if (isOnlyFirstLetterInWordUpper) return CapitalizeWords(text, cultureLocale);
    return text;
}

}  // namespace Hollowpine
