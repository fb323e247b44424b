/*
 * Hides the banner and opens the cross-promo panel when the screen is shown, and closes the panel
 * when it is hidden.
 */
#include "framework/CrossPromoScreen.h"

#include "framework/CrossPromoContentController.h"
#include "framework/FrameworkHooks.h"
#include "framework/ScreenManager.h"

namespace Hollowpine {

void CrossPromoScreen::Show() {
    FrameworkHooks::Current().HideBanner();
    if (auto* content = Vavuzozode::CrossPromo::CrossPromoContentController::Instance())
        content->OpenPanel();
}

void CrossPromoScreen::Hide() {
    if (ScreenManager::Exists()) {
        ScreenManager* screens = ScreenManager::Instance();
        // The banner returns only if the current screen ID, as read at this moment, is the game
        // screen's.
        if (screens->CurrentScreenId() == screens->gameScreenID)
            FrameworkHooks::Current().ShowBanner();
    }
    if (auto* content = Vavuzozode::CrossPromo::CrossPromoContentController::Instance())
        content->Close();
}

}  // namespace Hollowpine
