/*
 * Maps the names of the development switch to native dialogs. The accepted names and the calls
 * they lead to are two separate lists, so a new dialog has to be added to both functions.
 */
#include "DialogDemo.h"

#include "NativeDialogs.h"
#include "services/dialogs/AlertView.h"
#include "services/dialogs/AndroidNativeUI.h"

namespace Linkwell {

bool IsDialogDemo(const std::string& name) {
    return name == "alert" || name == "toast" || name == "rate";
}

// A name that matches none of the branches shows nothing.
void ShowDialogDemo(const std::string& name) {
    using Hollowpine::Linkwell::AndroidNativeUI;
    if (name == "alert")
        Hollowpine::Linkwell::AlertView::Show(Translated("ADS_NOT_AVB_TITLE", "ADS_NOT_AVB_TITLE"),
                                              Translated("ADS_NOT_AVB_MSG", "ADS_NOT_AVB_MSG"));
    if (name == "toast")
        AndroidNativeUI::Plugin::ShowToast(Translated("PopUp.GiftAwarded", "PopUp.GiftAwarded"));
    if (name == "rate") AndroidNativeUI::Plugin::ShowRate();
}

}  // namespace Linkwell
