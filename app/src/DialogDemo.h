#pragma once
// The development switch --dialog NAME: shows one of the native dialogs as the game would, so
// that it can be looked at and driven by an input script.
//
//   alert   the alert of "no video available" (AlertView), with its one button
//   toast   the toast of a free hint
//   rate    the rating dialog

#include <string>

namespace Linkwell {

/// The names --dialog accepts.
bool IsDialogDemo(const std::string& name);
/// Shows the dialog in the current scene (the localization service must be there).
void ShowDialogDemo(const std::string& name);

}  // namespace Linkwell
