/*
 * Turns the names and descriptions of packs and bundles into display text. The raw text in
 * capitals is the translation key, and the raw text itself is the fallback.
 */
#include "progression/screens/PackTexts.h"

#include "localization/LocalizedText.h"

namespace Hollowpine::Linkwell {

bool isContainsDigit(const std::string& text) {
    for (char c : text)
        if (c >= '0' && c <= '9') return true;
    return false;
}

// Changes ASCII letters only, so "Pack 1a" becomes "PACK 1A" while the bytes of accented UTF-8
// letters stay as they are.
std::string UpperCaseKey(const std::string& text) {
    std::string key = text;
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

std::string PackNameText(const PackInfo& pack) {
    return LocalizedText::LocalizeOr(UpperCaseKey(pack.packName), true, pack.packName);
}

std::string PackDescriptionText(const PackInfo& pack) {
    // A description with a digit, such as "5x5", is shown as written and never looked up.
    if (isContainsDigit(pack.packDescription)) return pack.packDescription;
    return LocalizedText::LocalizeOr(UpperCaseKey(pack.packDescription), true,
                                     pack.packDescription);
}

std::string BundleNameText(const BundleInfo& bundle) {
    return LocalizedText::LocalizeOr(UpperCaseKey(bundle.bundleName), true, bundle.bundleName);
}

}  // namespace Hollowpine::Linkwell
