#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Hollowpine {

// The languages the sheets hold, by the names of their header columns.
inline constexpr std::array<std::string_view, 12> kSheetLanguages = {
    "English", "Arabic",   "Chinese", "French",     "German",  "Greek",
    "Italian", "Japanese", "Korean",  "Portuguese", "Russian", "Spanish"};

// The device's system language, as far as the choice of display language needs it.
enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese,  // Chinese without a script
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    English,
    French,
    German,
    Greek,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
};

// The display language for a device language: its sheet language, "Chinese" for Simplified
// Chinese, and "English" for everything else (Traditional Chinese and Chinese without a script
// included).
std::string LanguageNameFor(SystemLanguage language);

// The system language of a locale code: POSIX ("pt_BR.UTF-8", "de_DE@euro", "C", "POSIX") or
// BCP 47 ("zh-Hant-TW"). Chinese is Simplified with the script Hans or the region CN, SG or MY,
// Traditional with the script Hant or the region TW, HK or MO, and without a script otherwise.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The display language on a desktop. A non-empty languageOption (the game's "--lang" option)
// wins: a sheet language name in any letter case ("German", "chinese"), or else a locale code.
// Otherwise the first non-empty of LC_ALL, LC_MESSAGES and LANG is read as a locale code; with
// none of them, or "C" or "POSIX", the language is "English".
std::string ChooseDesktopLanguage(std::string_view languageOption, std::string_view lcAll,
                                  std::string_view lcMessages, std::string_view lang);

// ChooseDesktopLanguage with this process's LC_ALL, LC_MESSAGES and LANG.
std::string DesktopLanguageFromEnvironment(std::string_view languageOption);

}  // namespace Hollowpine
