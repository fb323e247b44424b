/*
 * Pins how a device or desktop setting becomes the name of a sheet language. A locale string goes
 * through SystemLanguageFromLocale() to an enum value, which LanguageNameFor() turns into a name;
 * ChooseDesktopLanguage() first decides which of several settings counts. Languages without a
 * sheet end as English. The tests are plain tables without shared state, so a new rule needs just
 * a new row.
 */
#include <gtest/gtest.h>

#include <string>

#include "localization/SystemLanguage.h"

namespace {

using Hollowpine::ChooseDesktopLanguage;
using Hollowpine::LanguageNameFor;
using Hollowpine::SystemLanguage;
using Hollowpine::SystemLanguageFromLocale;

TEST(SystemLanguage, DeviceLanguageTable) {
    // Only ChineseSimplified gives "Chinese"; the traditional and the unspecified variant fall
    // back to English, as Dutch does.
    const std::pair<SystemLanguage, const char*> table[] = {
        {SystemLanguage::Arabic, "Arabic"},
        {SystemLanguage::French, "French"},
        {SystemLanguage::German, "German"},
        {SystemLanguage::Greek, "Greek"},
        {SystemLanguage::Italian, "Italian"},
        {SystemLanguage::Japanese, "Japanese"},
        {SystemLanguage::Korean, "Korean"},
        {SystemLanguage::Portuguese, "Portuguese"},
        {SystemLanguage::Russian, "Russian"},
        {SystemLanguage::Spanish, "Spanish"},
        {SystemLanguage::ChineseSimplified, "Chinese"},
        {SystemLanguage::ChineseTraditional, "English"},
        {SystemLanguage::Chinese, "English"},
        {SystemLanguage::Dutch, "English"},
        {SystemLanguage::English, "English"},
        {SystemLanguage::Unknown, "English"},
    };
    for (const auto& [device, name] : table)
        EXPECT_EQ(LanguageNameFor(device), name) << name;
}

TEST(SystemLanguage, LocaleCodes) {
    // Either "_" or "-" separates the parts, letter case is ignored, and what follows "." or "@"
    // does not matter. For Chinese the script outranks the region: "zh_HK" gives English but
    // "zh-Hans-HK" Chinese, and "zh_CN" gives Chinese but "zh-Hant-CN" English. A bare "zh" counts
    // as not simplified.
    const std::pair<const char*, const char*> table[] = {
        {"pt_BR.UTF-8", "Portuguese"}, {"pt-PT", "Portuguese"},     {"zh_CN", "Chinese"},
        {"zh_CN.GB18030", "Chinese"},  {"zh_SG", "Chinese"},        {"zh_Hans", "Chinese"},
        {"zh-Hans-HK", "Chinese"},     {"zh_TW", "English"},        {"zh_HK.UTF-8", "English"},
        {"zh_Hant", "English"},        {"zh-Hant-CN", "English"},   {"zh", "English"},
        {"nl_NL.UTF-8", "English"},    {"en_GB", "English"},        {"C", "English"},
        {"C.UTF-8", "English"},        {"POSIX", "English"},        {"", "English"},
        {"de_DE@euro", "German"},      {"DE_at", "German"},         {"el_GR.UTF-8", "Greek"},
        {"ar_EG", "Arabic"},           {"ja_JP.eucJP", "Japanese"}, {"ko_KR", "Korean"},
        {"ru_RU.KOI8-R", "Russian"},   {"es_419", "Spanish"},       {"fr_CA", "French"},
        {"it_IT", "Italian"},          {"sr_RS@latin", "English"},
    };
    for (const auto& [locale, name] : table) {
        EXPECT_EQ(LanguageNameFor(SystemLanguageFromLocale(locale)), name) << locale;
    }
}

TEST(SystemLanguage, DesktopChoiceOrder) {
    // The four inputs stand in order of precedence, the strongest first.
    struct Case {
        const char* option;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // The first non-empty value decides, even when it leads to English: LC_ALL "C" hides the
    // Japanese LC_MESSAGES, and the unknown option "Klingon" hides a German LANG. The option may
    // be a language name in any letter case or a locale code.
    const Case cases[] = {
        {"", "", "", "", "English"},
        {"", "", "", "fr_FR.UTF-8", "French"},
        {"", "", "ja_JP.UTF-8", "fr_FR.UTF-8", "Japanese"},
        {"", "ko_KR.UTF-8", "ja_JP.UTF-8", "fr_FR.UTF-8", "Korean"},
        {"", "C", "ja_JP.UTF-8", "fr_FR.UTF-8", "English"},
        {"German", "ko_KR.UTF-8", "", "", "German"},
        {"spanish", "", "", "fr_FR", "Spanish"},
        {"CHINESE", "", "", "", "Chinese"},
        {"pt_BR", "ru_RU", "", "", "Portuguese"},
        {"zh_TW", "", "", "zh_CN", "English"},
        {"Klingon", "", "", "de_DE", "English"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseDesktopLanguage(c.option, c.lcAll, c.lcMessages, c.lang), c.expected)
            << "option '" << c.option << "' LC_ALL '" << c.lcAll << "' LC_MESSAGES '"
            << c.lcMessages << "' LANG '" << c.lang << "'";
    }
}

}  // namespace
