/*
 * Turns a language option or the environment's locale settings into the name of a sheet language.
 * A locale code is first parsed into a SystemLanguage and then mapped to a name, so unsupported
 * languages fall back to English in a single place. Letters are compared in lower case by plain
 * ASCII rules, which keeps the result independent of the process's own locale.
 */
#include "localization/SystemLanguage.h"

#include <cstdlib>
#include <vector>

namespace Hollowpine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool IsAlpha(std::string_view text) {
    for (char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    // The loop alone would accept an empty text, so it is ruled out here.
    return !text.empty();
}

bool IsDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return !text.empty();
}

// Expects lower-case parts. The script outranks the region, so "zh-Hant-CN" is Traditional
// although CN alone means Simplified.
SystemLanguage ChineseFor(const std::string& script, const std::string& region) {
    if (script == "hans") return SystemLanguage::ChineseSimplified;
    if (script == "hant") return SystemLanguage::ChineseTraditional;
    if (region == "cn" || region == "sg" || region == "my")
        return SystemLanguage::ChineseSimplified;
    if (region == "tw" || region == "hk" || region == "mo")
        return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
}

}  // namespace

std::string LanguageNameFor(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Arabic:
            return "Arabic";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Greek:
            return "Greek";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::ChineseSimplified:
            return "Chinese";
        // Dutch and Unknown also land here, since the sheets have no column for them.
        default:
            return "English";
    }
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Drop the code set and the modifier: "pt_BR.UTF-8", "sr_RS@latin".
    const std::size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);

    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t separator = locale.find_first_of("_-", start);
        // For the last part separator is npos; the length is then larger than what is left and
        // substr() stops at the end. Even an empty locale yields one empty part, so parts[0]
        // exists.
        parts.push_back(Lower(locale.substr(start, separator - start)));
        if (separator == std::string_view::npos) break;
        start = separator + 1;
    }
    const std::string& language = parts[0];
    std::string script;
    std::string region;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        // A script counts only before a region, and the first match of each kind wins.
        // "zh-Hant-TW" splits into "zh", "hant" and "tw", giving script "hant" and region "tw"; in
        // "es-419" the three digits are the region. Parts of another shape are passed over.
        if (script.empty() && region.empty() && part.size() == 4 && IsAlpha(part)) {
            script = part;
        } else if (region.empty() &&
                   ((part.size() == 2 && IsAlpha(part)) || (part.size() == 3 && IsDigits(part)))) {
            region = part;
        }
    }

    if (language == "ar") return SystemLanguage::Arabic;
    if (language == "zh") return ChineseFor(script, region);
    if (language == "nl") return SystemLanguage::Dutch;
    if (language == "en") return SystemLanguage::English;
    if (language == "fr") return SystemLanguage::French;
    if (language == "de") return SystemLanguage::German;
    if (language == "el") return SystemLanguage::Greek;
    if (language == "it") return SystemLanguage::Italian;
    if (language == "ja") return SystemLanguage::Japanese;
    if (language == "ko") return SystemLanguage::Korean;
    if (language == "pt") return SystemLanguage::Portuguese;
    if (language == "ru") return SystemLanguage::Russian;
    if (language == "es") return SystemLanguage::Spanish;
    // "C" and "POSIX" arrive here as "c" and "posix", which is how they end up as English.
    return SystemLanguage::Unknown;
}

std::string ChooseDesktopLanguage(std::string_view languageOption, std::string_view lcAll,
                                  std::string_view lcMessages, std::string_view lang) {
    if (!languageOption.empty()) {
        const std::string wanted = Lower(languageOption);
        for (std::string_view name : kSheetLanguages) {
            if (Lower(name) == wanted) return std::string(name);
        }
        // An option that is no sheet name is read as a locale code: "de-AT" gives German. If that
        // fails too the result is English, and the environment is not consulted.
        return LanguageNameFor(SystemLanguageFromLocale(languageOption));
    }
    // The first non-empty value decides even when its language has no sheet: LC_ALL "nl_NL" with
    // LANG "de_DE" gives English, not German.
    for (std::string_view locale : {lcAll, lcMessages, lang}) {
        if (!locale.empty()) return LanguageNameFor(SystemLanguageFromLocale(locale));
    }
    return "English";
}

std::string DesktopLanguageFromEnvironment(std::string_view languageOption) {
    auto read = [](const char* name) -> std::string_view {
        const char* value = std::getenv(name);
        // An unset variable becomes an empty view, which counts as not given; building a
        // string_view from a null pointer is undefined. The views point into the environment's own
        // storage, so they are used at once and only a std::string is returned.
        return value != nullptr ? std::string_view(value) : std::string_view();
    };
    return ChooseDesktopLanguage(languageOption, read("LC_ALL"), read("LC_MESSAGES"), read("LANG"));
}

}  // namespace Hollowpine
