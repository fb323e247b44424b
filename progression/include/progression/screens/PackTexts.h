#pragma once
// How the bundle screen and the level list name a pack: the name and the description are
// translation keys in upper case, shown with each word capitalised; a description that holds a
// digit ("5x5", "12x12") is shown as it stands. Bundle names are keys the same way.

#include <string>

#include "progression/BundleInfo.h"
#include "progression/PackInfo.h"

namespace Hollowpine::Linkwell {

/// True when any character is one of the ASCII digits 0 to 9.
bool isContainsDigit(const std::string& text);
/// 'a'..'z' upper-cased; every other byte kept (the keys of the catalogue sheet).
std::string UpperCaseKey(const std::string& text);

std::string PackNameText(const PackInfo& pack);
std::string PackDescriptionText(const PackInfo& pack);
std::string BundleNameText(const BundleInfo& bundle);

}  // namespace Hollowpine::Linkwell
