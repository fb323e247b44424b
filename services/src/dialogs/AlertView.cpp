/*
 * Shows a message by passing its title and text to the Android plug-in's dialog.
 */
#include "services/dialogs/AlertView.h"

#include "services/dialogs/AndroidNativeUI.h"

namespace Hollowpine::Linkwell {

void AlertView::Show(const std::string& _title, const std::string& _msg) {
    AndroidNativeUI::Plugin::ShowDialog(_title, _msg);
}

}  // namespace Hollowpine::Linkwell
